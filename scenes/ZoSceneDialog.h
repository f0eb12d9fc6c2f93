// The modal yes/no scene: slides a box in, waits for Yes or No, slides out and pops itself without being
// destroyed. The pusher reads DialogResult through GetChildScene and then destroys the dialog's object.
#pragma once
#include <string>
#include <vector>

#include "core/ZoScene.h"
#include "core/ZoStateManager.h"
#include "engine/Math.h"
#include "engine/Object.h"

class GuiButton;
class ZoTweener;

class ZoSceneDialog : public ZoScene {
 public:
  enum class Result { None = -1, No = 0, Yes = 1 };

  int padSelectIndex = 0;        // list position of the button the pad cursor is on
  std::string Message;           // set by the pusher: the question
  std::string SubtitleMessage;   // set by the pusher: subtitle while the dialog is up; "" for none

  Result DialogResult() const { return mDialogResult; }

  // The dialog's own copy of the button-group cursor over [Yes, No].
  void PadSelect(int index, bool immediate);
  void PadSelectNext(int addIndex);
  void PadOnButton();
  void PadSelectInit();

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  int StateEnter();
  int StateMain();
  int StateLeave();
  void OnYes(GuiButton* sender);
  void OnNo(GuiButton* sender);
  void SetButtonsEnabled(bool enabled);
  // Moves the box and fades the dimming sprite over 0.5 s on the frame time.
  void Slide(eng::Vec3 boxFrom, eng::Vec3 boxTo, eng::Color darkFrom, eng::Color darkTo);
  GuiButton* ButtonAt(int index) const;
  // The subtitle overlay while the dialog is up, and what it showed before.
  void ShowSubtitle();
  void RestoreSubtitle();

  std::vector<eng::Ref<GuiButton>> mButtons;
  std::string mSubtitlePrevDisplayedMessage;
  ZoStateManager mState;
  eng::Ref<GuiButton> mButtonYes;
  eng::Ref<GuiButton> mButtonNo;
  eng::ObjectHandle mDialogBox;
  eng::ObjectHandle mDark;
  eng::Ref<ZoTweener> mTweener;
  Result mDialogResult = Result::None;

  static inline const eng::Vec3 mStartPosition{0, -640, -50};
  static inline const eng::Vec3 mEndPosition{0, 0, -50};
};
