/*
 * Runs a yes/no box over the scene that pushed it. StateEnter slides the box in with the buttons
 * off, StateMain turns them on, and OnYes or OnNo stores the answer and starts StateLeave, which
 * slides the box out and pops the scene. OnFrame feeds the menu keys to a cursor over mButtons,
 * but only while the buttons are enabled. mTweener links the slides to the states: its reference
 * running empty marks the end of a slide.
 */
#include "scenes/ZoSceneDialog.h"

#include "core/ZoAudioManager.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "input/GuiButton.h"
#include "input/OnScreenButtonHint.h"
#include "input/Q_MenuBtn.h"
#include "input/ZoButtonLabeled.h"
#include "library/Utility/CoroutineCommon.h"
#include "library/Utility/Register.h"
#include "presentation/OverlayCamera.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneUtil.h"
#include "script/motion/ZoTweener.h"
#include "script/runner/ZoSubtitleManager.h"

namespace {
constexpr float SLIDE_SECONDS = 0.5f;
constexpr float SUBTITLE_FADE_SECONDS = 0.2f;
const eng::Color DARK_CLEAR{0, 0, 0, 0};
const eng::Color DARK_DIM{0, 0, 0, 0.5f};

void PlayCursorSound() {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_cursor");
}
}  // namespace

void ZoSceneDialog::OnFirstUpdate() {
  eng::Object* root = GetObject();
  mDialogBox = eng::ObjectHandle(ZoUtil::FindChild(root, "dialogBox"));
  mDark = eng::ObjectHandle(ZoUtil::FindChild(root, "dark"));
  mButtonYes = ZoUtil::GetComponentInChild<GuiButton>(root, "dialogBox/btnYes");
  mButtonNo = ZoUtil::GetComponentInChild<GuiButton>(root, "dialogBox/btnNo");

  ZoUtil::SetLocalizeHorizontalText(root, "dialogBox/btnYes", ZoText::GetTextOfHorizontalLabel(22000));
  ZoUtil::SetLocalizeHorizontalText(root, "dialogBox/btnNo", ZoText::GetTextOfHorizontalLabel(22001));
  // These numbers follow the order of mButtons (Yes 0, No 1), not the Result enum, where Yes is 1
  // and No is 0.
  if (GuiButton* yes = mButtonYes.Get()) yes->SetUserData(std::make_shared<ZoButtonLabeled::Data>(0, 22000));
  if (GuiButton* no = mButtonNo.Get()) no->SetUserData(std::make_shared<ZoButtonLabeled::Data>(1, 22001));

  ZoUtil::SetText(root, "dialogBox/message", Message);

  ShowSubtitle();

  // The buttons stay off during the slide in, which also keeps OnFrame from reading the keys;
  // StateMain turns them on.
  SetButtonsEnabled(false);
  if (GuiButton* yes = mButtonYes.Get()) yes->ButtonSelected.Add([this](GuiButton* b) { OnYes(b); });
  if (GuiButton* no = mButtonNo.Get()) no->ButtonSelected.Add([this](GuiButton* b) { OnNo(b); });

  if (eng::Object* box = mDialogBox.Get()) {
    box->SetLocalPosition(mStartPosition);
    // The box slides over the on-screen buttons; the dimming stays under them.
    OverlayCamera::PutOnLayer(box);
  }
  mState.ChangeState(&ZoSceneDialog::StateEnter, this);
  // The list must be filled before PadSelect, which rejects an index outside it. The order sets
  // the cursor positions: 0 is Yes, the first choice, and 1 is No.
  mButtons.clear();
  mButtons.push_back(mButtonYes);
  mButtons.push_back(mButtonNo);
  PadSelect(0, true);
}

void ZoSceneDialog::OnFrame() {
  // The state runs first, so the frame in which StateMain enables the buttons already accepts
  // keys, and a frame that starts StateLeave by its buttons being switched off no longer does.
  mState.Execute();
  GuiButton* yes = mButtonYes.Get();
  // Yes stands for both buttons, since SetButtonsEnabled switches them together.
  if (!yes || !yes->GuiEnabled) return;
  if (ZoSceneUtil::Take(Q_MenuBtn::ADown_MainMenu)) {
    PadSelectNext(1);
    PlayCursorSound();
  }
  if (ZoSceneUtil::Take(Q_MenuBtn::DDown_MainMenu)) {
    PadSelectNext(-1);
    PlayCursorSound();
  }
  if (ZoSceneUtil::Take(Q_MenuBtn::SpaceDown_MainMenu)) PadOnButton();
}

int ZoSceneDialog::StateEnter() {
  switch (mState.Sequence()) {
    case 0:
      Slide(mStartPosition, mEndPosition, DARK_CLEAR, DARK_DIM);
      mState.SetSequence(1);
      break;
    case 1:
      // The tweener destroys itself when it is done, so an empty reference means the slide has
      // ended. Without a box no tweener is made for it and the state moves on at once.
      if (!mTweener.Get()) mState.ChangeState(&ZoSceneDialog::StateMain, this);
      break;
  }
  return 0;
}

int ZoSceneDialog::StateMain() {
  if (mState.Sequence() == 0) {
    SetButtonsEnabled(true);
    mState.SetSequence(1);
  }
  return 0;
}

int ZoSceneDialog::StateLeave() {
  switch (mState.Sequence()) {
    case 0: {
      SetButtonsEnabled(false);
      // No: the screen below gets its on-screen buttons back while the box slides away. Yes leaves them as
      // they are: the screen below acts on it (a run that quits keeps the menu buttons while it leaves).
      if (DialogResult() != Result::Yes)
        if (OnScreenButtonHint* hint = GetComponent<OnScreenButtonHint>()) hint->SetEnabled(false);
      eng::Object* box = mDialogBox.Get();
      // The box leaves from where it stands. The fallback position has no effect, because Slide
      // skips a missing box.
      Slide(box ? box->LocalPosition() : mEndPosition, mStartPosition, DARK_DIM, DARK_CLEAR);
      RestoreSubtitle();
      mState.SetSequence(1);
      break;
    }
    case 1:
      if (!mTweener.Get()) PopScene(false);
      break;
  }
  return 0;
}

void ZoSceneDialog::OnYes(GuiButton*) {
  // The answer must be stored before the state changes: StateLeave reads it to decide about the
  // on-screen buttons.
  mDialogResult = Result::Yes;
  mState.ChangeState(&ZoSceneDialog::StateLeave, this);
}

void ZoSceneDialog::OnNo(GuiButton*) {
  mDialogResult = Result::No;
  mState.ChangeState(&ZoSceneDialog::StateLeave, this);
}

void ZoSceneDialog::SetButtonsEnabled(bool enabled) {
  if (GuiButton* yes = mButtonYes.Get()) yes->GuiEnabled = enabled;
  if (GuiButton* no = mButtonNo.Get()) no->GuiEnabled = enabled;
}

void ZoSceneDialog::Slide(eng::Vec3 boxFrom, eng::Vec3 boxTo, eng::Color darkFrom, eng::Color darkTo) {
  if (eng::Object* box = mDialogBox.Get()) {
    // A tweener still at work is removed first, so that two of them never move the box at once.
    if (ZoTweener* old = mTweener.Get()) eng::Destroy(old);
    ZoTweener* t = box->AddComponent<ZoTweener>();
    t->Duration = SLIDE_SECONDS;
    t->ScaleFactor = 0.01f;
    t->IgnoreZ = true;
    t->AutoDestroy = true;
    t->UseFlag = ZoTweener::UseStart;
    t->TweenPosition(boxFrom, boxTo);
    t->StartTween(0);
    // Only the box's tweener is remembered. The dimming runs for the same SLIDE_SECONDS, so the
    // states wait for this one alone.
    mTweener = t;
  }
  if (eng::Object* dark = mDark.Get()) {
    // No reference is kept to the dimming's tweener, so old ones are found on the object itself.
    for (ZoTweener* old : dark->GetComponents<ZoTweener>()) eng::Destroy(old);
    ZoTweener* t = dark->AddComponent<ZoTweener>();
    t->Duration = SLIDE_SECONDS;
    t->AutoDestroy = true;
    t->UseFlag = ZoTweener::UseStart;
    t->TweenColor(darkFrom, darkTo);
    t->StartTween(0);
  }
}

GuiButton* ZoSceneDialog::ButtonAt(int index) const {
  if (index < 0 || index >= static_cast<int>(mButtons.size())) return nullptr;
  return mButtons[static_cast<size_t>(index)].Get();
}

void ZoSceneDialog::PadSelect(int index, bool immediate) {
  if (index < 0 || index >= static_cast<int>(mButtons.size())) {
    eng::Log::Error("PadSelect(). index out of bounds. index = " + std::to_string(index));
    return;
  }
  if (index != padSelectIndex)
    if (GuiButton* old = ButtonAt(padSelectIndex)) old->ChangeState(GuiButton::ButtonState::Up);
  if (GuiButton* b = ButtonAt(index)) {
    if (immediate) {
      // The immediate path sets the state directly instead of through ChangeState and redraws one
      // frame later. The callback holds a Ref rather than a plain pointer because the button may
      // be gone by then.
      b->State = GuiButton::ButtonState::Down;
      eng::Ref<GuiButton> ref(b);
      Quarvo::Utility::CoroutineCommon::CallWaitForOneFrame(this, [ref] {
        if (GuiButton* button = ref.Get()) button->Refresh();
      });
    } else {
      b->ChangeState(GuiButton::ButtonState::Down);
    }
  }
  padSelectIndex = index;
}

void ZoSceneDialog::PadSelectNext(int addIndex) {
  const int count = static_cast<int>(mButtons.size());
  if (count == 0) return;
  // The cursor wraps at both ends. With two buttons, +1 from No gives 2 % 2 = 0, which is Yes; -1
  // from Yes gives -1 % 2 = -1, as the remainder keeps the sign in C++, and adding 2 makes it 1,
  // which is No.
  int n = (padSelectIndex + addIndex) % count;
  if (n < 0) n += count;
  // The old button is released before the new one is pressed, so a list with a single button ends
  // in Down.
  if (GuiButton* old = ButtonAt(padSelectIndex)) old->ChangeState(GuiButton::ButtonState::Up);
  if (GuiButton* b = ButtonAt(n)) b->ChangeState(GuiButton::ButtonState::Down);
  padSelectIndex = n;
}

void ZoSceneDialog::PadOnButton() {
  GuiButton* b = ButtonAt(padSelectIndex);
  if (!b) {
    eng::Log::Error("PadOnButton(). index out of bounds. index = " + std::to_string(padSelectIndex));
    return;
  }
  // The cursor only selects the button; the answer is stored by the ButtonSelected handlers added
  // in OnFirstUpdate, the same way as for a direct press.
  b->ChangeState(GuiButton::ButtonState::Selected);
}

void ZoSceneDialog::PadSelectInit() {
  if (!mButtons.empty()) PadSelect(0, true);
}

void ZoSceneDialog::ShowSubtitle() {
  // An empty message leaves the overlay alone, and RestoreSubtitle makes the same test, so neither
  // touches a subtitle the dialog did not replace.
  if (SubtitleMessage.empty()) return;
  ZoSubtitleManager* subtitle = ZoSubtitleManager::Instance();
  if (!subtitle) return;
  // Must come before Show: it fetches the text on display, which RestoreSubtitle needs later.
  subtitle->IsShow(mSubtitlePrevDisplayedMessage);
  subtitle->Show(SubtitleMessage, false, SUBTITLE_FADE_SECONDS);
}

void ZoSceneDialog::RestoreSubtitle() {
  if (SubtitleMessage.empty()) return;
  ZoSubtitleManager* subtitle = ZoSubtitleManager::Instance();
  if (!subtitle) return;
  // An empty saved text means nothing was on display before, so the overlay is hidden instead of
  // showing an empty line.
  if (mSubtitlePrevDisplayedMessage.empty())
    subtitle->Hide(false, SUBTITLE_FADE_SECONDS);
  else
    subtitle->Show(mSubtitlePrevDisplayedMessage, false, SUBTITLE_FADE_SECONDS);
}

ZO_REGISTER(ZoSceneDialog) {
  Base<ZoScene>("ZoScene");
  Field("padSelectIndex", &ZoSceneDialog::padSelectIndex);
  Field("Message", &ZoSceneDialog::Message);
  Field("SubtitleMessage", &ZoSceneDialog::SubtitleMessage);
}
