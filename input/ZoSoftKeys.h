// The two-key bar at the bottom edge for back, pause and return. Its keys are never shown in this
// edition (labelling a key deactivates it): the on-screen Esc presses the left key whenever it has a
// label, and the on-screen Space presses it while it reads ReturnAnyButton. Scenes enable the bar while
// they accept the key and test SelectedButtonIndex for 0, clearing it before they act.
#pragma once
#include <array>
#include <string>

#include "engine/Object.h"

class ZoSoftKeys : public eng::Component {
 public:
  enum class Label { None = 0, Return = 1, Intermit = 2, Tweet = 3, Terminate = 4, ReturnAnyButton = 5, End = 6 };
  enum class State { None = 0, Enter = 1, Leave = 2 };  // declared, not used

  eng::ObjectHandle LeftButton;   // button index 0
  eng::ObjectHandle RightButton;  // button index 1

  // The bar, set when it is created.
  static inline eng::Ref<ZoSoftKeys> sInstance;
  // Texts of the labels None .. ReturnAnyButton, filled from the text table when the bar starts.
  static inline std::array<std::string, 6> LabelName{};

  static ZoSoftKeys* Instance() { return sInstance.Get(); }

  void EnableSoftKeys(bool enable) { SetGuiEnabled(enable); }
  void SetLabels(Label left, Label right);
  Label LeftLabel() const { return mLeftLabel; }
  Label RightLabel() const { return mRightLabel; }
  void SetLeftLabel(Label label);
  void SetRightLabel(Label label);
  void ClearSoftKeys() { SetLabels(Label::None, Label::None); }

  // The button group's part that scenes use: the selected key (-1: none; 0: left), its reset and the
  // enabled state of the bar and both keys.
  int SelectedButtonIndex = -1;
  void ResetAllButtons() { SelectedButtonIndex = -1; }
  bool GuiEnabled() const { return mGuiEnabled; }
  void SetGuiEnabled(bool enabled) { mGuiEnabled = enabled; }

  // The text of a label; "" for End.
  static std::string LabelText(Label label);

 protected:
  void OnCreate() override;
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  // Hides the key and writes the label into its glyph-text sprite.
  void SetLabel(eng::Object* key, Label label);
  void PressLeft(const char* line);

  Label mLeftLabel = Label::None;
  Label mRightLabel = Label::None;
  bool mGuiEnabled = true;
};
