/*
 * Drives the settings scene through states run once per OnFrame. OnFirstUpdate finds the buttons,
 * hooks their handlers and shows the stored preferences with input off; StateEnter leads to
 * StateMain, which turns input on. The volume and wobble handlers write straight into the shared
 * preferences in memory, and StateLeave puts them on disk. The two other menu rows switch to
 * StateHowToPlay or StateInitData, which either come back to the menu or end the scene. Each of
 * these states turns input off in its first step.
 */
#include "scenes/ZoSceneSettings.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoDesignParams.h"
#include "core/ZoSaveData.h"
#include "core/ZoText.h"
#include "engine/World.h"
#include "input/GuiButton.h"
#include "input/GuiButtonGroup.h"
#include "input/Q_MenuBtn.h"
#include "input/ZoButtonLabeled.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneUtil.h"
#include "script/runner/ZoGameEngine.h"

namespace {
constexpr float TITLE_RUBY_OFFSET = 10;
constexpr int VOLUME_PARAM_BASE = 10;  // design parameters 10..15: percent of volume steps 0..5
constexpr int MENU_HOW_TO_PLAY = 2;
constexpr int MENU_INIT_DATA = 3;
constexpr float RESET_FADE_SECONDS = 2;
constexpr float RESET_MUSIC_FADE_SECONDS = 1;
constexpr int ERASE_TEXT_ID = 22012;
constexpr int ERASE_SUBTITLE_ID = 510001;

void PlayCursorSound() {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_cursor");
}

// A null button is skipped, so callers can pass whatever the child lookup gave them. The state is
// set before Refresh so that the redraw sees the new value.
void SetStateAndRedraw(GuiButton* button, GuiButton::ButtonState state) {
  if (!button) return;
  button->State = state;
  button->Refresh();
}

// The row and switch labels of the template come from the text table.
void SetRowLabels(eng::Object* root) {
  ZoUtil::SetText(root, "buttonGroup/btn0/label", ZoText::GetText(20030));
  ZoUtil::SetText(root, "buttonGroup/btn1/label", ZoText::GetText(20031));
  ZoUtil::SetText(root, "buttonGroup/btn1/vol0", ZoText::GetText(20034));
  ZoUtil::SetText(root, "buttonGroup/btn1/vol1", ZoText::GetText(20035));
}
}  // namespace

// With six steps the result lies in 0..5: a stored 9 becomes 5 and -3 becomes 0. VolumeOfStep and
// LoadSettings rely on this to stay inside their arrays.
int ZoSceneSettings::ClampVolumeStep(int step) { return std::clamp(step, 0, ZoConst::VolumeStepCount - 1); }

void ZoSceneSettings::OnFirstUpdate() {
  eng::Object* root = GetObject();
  ZoUtil::SetMenuTitleText(root, "navi/label", 20101, TITLE_RUBY_OFFSET);
  SetRowLabels(root);
  if (auto* btn2 = ZoUtil::GetComponentInChild<GuiButton>(root, "buttonGroup/btn2"))
    btn2->SetUserData(std::make_shared<ZoButtonLabeled::Data>(2, 20032));
  if (auto* btn3 = ZoUtil::GetComponentInChild<GuiButton>(root, "buttonGroup/btn3"))
    btn3->SetUserData(std::make_shared<ZoButtonLabeled::Data>(3, 20033));

  mButtonGroup = ZoUtil::GetComponentInChild<GuiButtonGroup>(root, "buttonGroup");
  if (GuiButtonGroup* group = mButtonGroup.Get())
    group->ButtonSelected.Add([this](GuiButtonGroup* g) { OnMenuSelected(g); });
  // The loop index is the volume step. A button missing from the template leaves an empty
  // reference in its slot, so the remaining buttons still match their steps.
  for (int i = 0; i < ZoConst::VolumeStepCount; ++i) {
    GuiButton* b = ZoUtil::GetComponentInChild<GuiButton>(root, "buttonGroup/btn0/vol" + std::to_string(i));
    mVolButton[static_cast<size_t>(i)] = b;
    if (b) b->StateChanged.Add([this](GuiButton* sender) { OnVolumeChanged(sender); });
  }
  for (int i = 0; i < YuragiButtonCount; ++i) {
    GuiButton* b = ZoUtil::GetComponentInChild<GuiButton>(root, "buttonGroup/btn1/vol" + std::to_string(i));
    mYuragiButton[static_cast<size_t>(i)] = b;
    if (b) b->StateChanged.Add([this](GuiButton* sender) { OnYuragiChanged(sender); });
  }

  // Input stays off until the first step of StateMain, so nothing can be chosen while the scene is
  // still entering.
  SetGuiEnabled(false);
  // Turns percent into a factor, so a parameter of 80 is stored as 0.8. VolumeOfStep reads this
  // table, so it has to be filled before a volume button can be pressed.
  for (int i = 0; i < ZoConst::VolumeStepCount; ++i)
    mVolumeTable[static_cast<size_t>(i)] = static_cast<float>(ZoDesignParams::GetParam(VOLUME_PARAM_BASE + i)) / 100.0f;
  LoadSettings();

  // Without an engine the reference stays empty; the scene still works and StateHowToPlay just
  // passes through its script step.
  if (ZoGameEngine* engine = ZoGameEngine::Create()) {
    engine->GetObject()->SetParent(root, true);
    mGameEngine = engine;
  }
  mState.ChangeState(&ZoSceneSettings::StateEnter, this);
  if (GuiButtonGroup* group = mButtonGroup.Get()) group->PadSelectInit(0);
}

void ZoSceneSettings::OnFrame() {
  // The state runs before the keys are read, so a state that switches the group off in this call
  // also blocks the cursor and Space keys of the same frame.
  mState.Execute();
  GuiButtonGroup* group = mButtonGroup.Get();
  if (!group || !group->GuiEnabled) return;
  if (ZoSceneUtil::Take(Q_MenuBtn::ADown_MainMenu)) {
    group->PadSelectNext(1);
    PlayCursorSound();
  }
  if (ZoSceneUtil::Take(Q_MenuBtn::DDown_MainMenu)) {
    group->PadSelectNext(-1);
    PlayCursorSound();
  }
  if (ZoSceneUtil::Take(Q_MenuBtn::SpaceDown_MainMenu)) group->PadOnButton();
}

void ZoSceneSettings::SetGuiEnabled(bool enabled) {
  if (GuiButtonGroup* group = mButtonGroup.Get()) group->GuiEnabled = enabled;
  for (GuiButton* b : GetObject()->GetComponentsInChildren<GuiButton>(true)) b->GuiEnabled = enabled;
}

// Only shows the stored values; the master volume is not touched here. A stored volume of 3 lights
// buttons 0 to 3 and leaves 4 and 5 up. The clamped step is used for display alone and is not
// written back.
void ZoSceneSettings::LoadSettings() {
  const ZoSaveData::Preferences& prefs = ZoSaveData::PrefsData();
  const int volume = ClampVolumeStep(prefs.SoundVolume);
  for (int i = 0; i < ZoConst::VolumeStepCount; ++i)
    SetStateAndRedraw(mVolButton[static_cast<size_t>(i)].Get(),
                      i <= volume ? GuiButton::ButtonState::Selected : GuiButton::ButtonState::Up);
  // Slot 1 is the "on" button and slot 0 the "off" button, the same mapping OnYuragiChanged uses
  // when it stores the choice.
  SetStateAndRedraw(mYuragiButton[prefs.YuragiEnabled ? 1 : 0].Get(), GuiButton::ButtonState::Selected);
}

// Reacts to the change to Down alone. The Selected and Up states that this handler gives the other
// buttons would be turned away by the same test, so it cannot set itself off in a loop.
void ZoSceneSettings::OnVolumeChanged(GuiButton* button) {
  if (!button || button->State != GuiButton::ButtonState::Down) return;
  int index = -1;
  for (int i = 0; i < ZoConst::VolumeStepCount; ++i)
    if (mVolButton[static_cast<size_t>(i)].Get() == button) index = i;
  if (index < 0) return;
  // Pressing step 2 lights buttons 0 and 1 and raises 3 to 5. The pressed button is left out,
  // since its own state is already changing.
  for (int i = 0; i < ZoConst::VolumeStepCount; ++i) {
    if (i < index) SetStateAndRedraw(mVolButton[static_cast<size_t>(i)].Get(), GuiButton::ButtonState::Selected);
    if (i > index) SetStateAndRedraw(mVolButton[static_cast<size_t>(i)].Get(), GuiButton::ButtonState::Up);
  }
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->SetMasterVolume(VolumeOfStep(index));
  // This changes the preferences in memory only; StateLeave writes them to the file.
  ZoSaveData::PrefsData().SoundVolume = index;
}

void ZoSceneSettings::OnYuragiChanged(GuiButton* button) {
  if (!button || button->State != GuiButton::ButtonState::Down) return;
  int index = -1;
  for (int i = 0; i < YuragiButtonCount; ++i)
    if (mYuragiButton[static_cast<size_t>(i)].Get() == button) index = i;
  if (index < 0) return;
  // With exactly two buttons, 1 - index is the other one: pressing button 1 raises button 0 and
  // stores true. A third button would break this arithmetic.
  SetStateAndRedraw(mYuragiButton[static_cast<size_t>(1 - index)].Get(), GuiButton::ButtonState::Up);
  ZoSaveData::PrefsData().YuragiEnabled = index == 1;
}

// Only rows 2 and 3 start something. Rows 0 and 1 hold the volume and wobble buttons, which have
// their own handlers, and a null group gives -1, which matches no row.
void ZoSceneSettings::OnMenuSelected(GuiButtonGroup* group) {
  const int index = group ? group->SelectedButtonIndex() : -1;
  if (index == MENU_HOW_TO_PLAY) mState.ChangeState(&ZoSceneSettings::StateHowToPlay, this);
  else if (index == MENU_INIT_DATA) mState.ChangeState(&ZoSceneSettings::StateInitData, this);
}

// Serves both the first entry and the return from the explanation script, which has cleared the
// soft key labels that are passed again here.
int ZoSceneSettings::StateEnter() {
  if (ZoSceneUtil::StepEnter(mState, ZoSoftKeys::Label::Return, ZoSoftKeys::Label::None))
    mState.ChangeState(&ZoSceneSettings::StateMain, this);
  return 0;
}

// Step 0 turns input on here rather than in StateEnter because a declined erase dialog comes
// straight back to this state. Step 1 watches the back key alone; the menu rows leave through
// OnMenuSelected.
int ZoSceneSettings::StateMain() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::EnableSoftKeys(true);
      SetGuiEnabled(true);
      mState.SetSequence(1);
      break;
    case 1:
      if (ZoSceneUtil::SoftKeyLeftSelected()) {
        ZoSceneUtil::ResetSoftKeys();
        mState.ChangeState(&ZoSceneSettings::StateLeave, this);
      }
      break;
  }
  return 0;
}

// Input goes off before the fade starts, so the preferences saved in this step cannot be changed
// by a late press.
int ZoSceneSettings::StateLeave() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::EnableSoftKeys(false);
      SetGuiEnabled(false);
      ZoSceneUtil::FadeOut();
      ZoSaveData::Instance().Save(ZoSaveData::DataKind::Preferences);
      mState.SetSequence(1);
      break;
    case 1:
      if (ZoSceneUtil::FadeFinished()) {
        ChangeScene("ZoSceneMainMenu");
        if (ZoGameEngine* engine = mGameEngine.Get()) eng::Destroy(engine->GetObject());
        // With no state left, Execute has nothing to run and the scene change is not requested a
        // second time.
        mState.ChangeState(nullptr);
      }
      break;
  }
  return 0;
}

void ZoSceneSettings::SetChildrenActive(const char* path, bool active) {
  if (eng::Object* obj = ZoUtil::FindChild(GetObject(), path)) ZoUtil::SetActiveWithChildren(obj, active);
}

// Fades out, hides the menu, plays the script and brings the menu back. It ends in StateEnter, not
// StateMain, because the screen was faded out and the labels were removed.
int ZoSceneSettings::StateHowToPlay() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::EnableSoftKeys(false);
      SetGuiEnabled(false);
      ZoSceneUtil::FadeOut();
      mState.SetSequence(1);
      break;
    case 1:
      // The rows are hidden only after the fade has finished, so the player does not see them
      // vanish.
      if (!ZoSceneUtil::FadeFinished()) break;
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::None, ZoSoftKeys::Label::None);
      SetChildrenActive("buttonGroup", false);
      SetChildrenActive("navi", false);
      if (ZoGameEngine* engine = mGameEngine.Get()) engine->StartScript("s003");
      mState.SetSequence(2);
      break;
    // A missing engine counts as a finished script, so the menu comes back instead of waiting
    // forever.
    case 2: {
      ZoGameEngine* engine = mGameEngine.Get();
      if (engine && engine->Running()) break;
      // Every row comes back: the cursor steps over all of them.
      SetChildrenActive("buttonGroup", true);
      SetChildrenActive("navi", true);
      mState.ChangeState(&ZoSceneSettings::StateEnter, this);
      break;
    }
  }
  return 0;
}

// Asks first, then erases. Any answer but yes goes to StateMain, whose first step turns the input
// back on.
int ZoSceneSettings::StateInitData() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::EnableSoftKeys(false);
      SetGuiEnabled(false);
      ZoSceneUtil::PushDialog(*this, ERASE_TEXT_ID, ERASE_SUBTITLE_ID, "ZoSceneSettings");
      mState.SetSequence(1);
      break;
    case 1:
      // Runs on the frame after the dialog popped (this scene is disabled while it is up).
      if (ZoSceneUtil::TakeDialogYes(*this))
        mState.SetSequence(2);
      else
        mState.ChangeState(&ZoSceneSettings::StateMain, this);
      break;
    case 2:
      // Initialize has to come before SaveAll, so that the files receive the defaults and not the
      // old data.
      ZoSaveData::Instance().Initialize();
      ZoSaveData::Instance().SaveAll();
      ZoSceneUtil::FadeOut(RESET_FADE_SECONDS);
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Stop(RESET_MUSIC_FADE_SECONDS);
      mState.SetSequence(3);
      break;
    case 3:
      if (!ZoSceneUtil::FadeFinished()) break;
      // Erasing also reset the stored volume step, so the audible volume must follow it. This
      // waits for the two-second screen fade, by which time the one-second music fade is over and
      // the jump is not heard in the music.
      if (ZoAudioManager* audio = ZoAudioManager::Instance())
        audio->SetMasterVolume(VolumeOfStep(ZoSaveData::PrefsData().SoundVolume));
      ChangeScene("ZoSceneTitle");
      if (ZoGameEngine* engine = mGameEngine.Get()) eng::Destroy(engine->GetObject());
      mState.ChangeState(nullptr);
      break;
  }
  return 0;
}

ZO_REGISTER(ZoSceneSettings) { Base<ZoScene>("ZoScene"); }
