// The two-key bar at the bottom edge for back, pause and return: a button group of a left key (button
// index 0) and a right key. Its keys are never shown in this edition (labelling a key deactivates it):
// the on-screen Esc presses the left key whenever it has a label, and the on-screen Space presses it
// while it reads ReturnAnyButton. Scenes enable the bar while they accept the key and test
// SelectedButtonIndex() for 0, clearing it (ResetAllButtons) before they act.
#pragma once
#include <array>
#include <string>

#include "input/GuiButtonGroup.h"
#include "input/ZoButtonLabeled.h"

class ZoSoftKeys : public GuiButtonGroup {
 public:
  enum class Label { None = 0, Return = 1, Intermit = 2, Tweet = 3, Terminate = 4, ReturnAnyButton = 5, End = 6 };
  enum class State { None = 0, Enter = 1, Leave = 2 };  // declared, not used

  eng::Ref<ZoButtonLabeled> LeftButton;   // button index 0
  eng::Ref<ZoButtonLabeled> RightButton;

  // The bar, set when it is created.
  static inline eng::Ref<ZoSoftKeys> sInstance;
  // Texts of the labels None .. ReturnAnyButton, filled from the text table when the bar starts.
  static inline std::array<std::string, 6> LabelName{};

  static ZoSoftKeys* Instance() { return sInstance.Get(); }

  // The bar and both keys.
  void EnableSoftKeys(bool enable) { SetGuiEnabled(enable); }
  void SetLabels(Label left, Label right);
  Label LeftLabel() const { return mLeftLabel; }
  Label RightLabel() const { return mRightLabel; }
  void SetLeftLabel(Label label);
  void SetRightLabel(Label label);
  void ClearSoftKeys() { SetLabels(Label::None, Label::None); }

  // The text of a label; "" for End.
  static std::string LabelText(Label label);

  // In place of the group's creation hook: the group's initial-button list is not used.
  void OnCreate() override;

 protected:
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  // Hides the key and writes the label into its glyph-text sprite.
  void SetLabel(ZoButtonLabeled* key, Label label);
  void PressLeft(const char* line);

  Label mLeftLabel = Label::None;
  Label mRightLabel = Label::None;
};
