/*
 * Builds the menu from a template and runs it with the base scene's mNextState and mSequence
 * instead of a state manager. StateEnter starts music and fade, StateMain moves the cursor and
 * records the choice in mResult, and StateLeave fades out and opens the scene that mResult names.
 * EnableEntries ties the cursor to the buttons: only the entry at mCursor accepts a press, so it
 * has to run after every cursor change.
 */
#include "scenes/ZoSceneTopMenu.h"

#include "core/ZoAudioManager.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoButtonGroup.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneUtil.h"

namespace {
constexpr float ENTER_WAIT = 0.3f;        // seconds
constexpr float MAIN_MUSIC_FADE = 3.0f;   // seconds
constexpr float MAIN_SCREEN_FADE = 1.0f;  // seconds
// textcheck: 20000, 20022, 20027
constexpr int ENTRY_TEXT_IDS[ZoSceneTopMenu::ENTRY_COUNT] = {20000, 20022, 20027};

void PlaySound(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}
}  // namespace

void ZoSceneTopMenu::OnFirstUpdate() {
  // A missing template is logged and the scene carries on without a menu. The later lookups all
  // test for null, and the back key still leads to the title.
  eng::Object* menu = TopMenuPrefab ? eng::World::Get().Instantiate(*TopMenuPrefab) : nullptr;
  if (menu) menu->SetParent(GetObject(), false);
  if (!menu) eng::Log::Error("ZoSceneTopMenu: no menu screen template");
  mTopMenu = menu ? menu->Handle() : eng::ObjectHandle();
  mTopMenuButton = eng::Ref<ZoButtonGroup>(menu ? menu->GetComponent<ZoButtonGroup>() : nullptr);
  // Entries with an index outside 0..2 keep their template label, because the index is used
  // directly on the table of text numbers.
  if (ZoButtonGroup* group = mTopMenuButton.Get())
    for (ZoButton* b : group->ChildButtons())
      if (b->Index >= 0 && b->Index < ENTRY_COUNT)
        ZoUtil::SetLocalizeHorizontalText(b->GetObject(), "label",
                                          ZoText::GetTextOfHorizontalLabel(ENTRY_TEXT_IDS[b->Index]));
  ZoButton::EnableButton(menu, false, true);
  EnableEntries(false);
  mNextState = State(&ZoSceneTopMenu::StateEnter, this);
}

void ZoSceneTopMenu::EnableEntries(bool enable) {
  ZoButtonGroup* group = mTopMenuButton.Get();
  if (!group) return;
  // The group itself stays off: it would take the press before its entries.
  for (ZoButton* b : group->ChildButtons()) b->SetEnabled(enable && b->Index == mCursor);
  // Only x is taken from the entry; the cursor keeps the height and depth given by the template.
  // It is moved even when the entries are being switched off, so it already stands in the right
  // place when the menu starts.
  if (ZoButton* under = group->GetChildButton(mCursor))
    if (eng::Object* cursor = mTopMenu.Get() ? mTopMenu.Get()->FindChild("cursor") : nullptr) {
      eng::Vec3 p = cursor->LocalPosition();
      p.x = under->Obj().LocalPosition().x;
      cursor->SetLocalPosition(p);
    }
}

void ZoSceneTopMenu::MoveCursor(int step) {
  // Adding ENTRY_COUNT keeps the left side from going negative, as the remainder of a negative
  // number would be negative too. From entry 0 a step of -1 gives (0 - 1 + 3) % 3 = 2, and from
  // entry 2 a step of 1 gives 6 % 3 = 0.
  mCursor = (mCursor + step + ENTRY_COUNT) % ENTRY_COUNT;
  PlaySound("se_cursor");
  EnableEntries(true);
}

void ZoSceneTopMenu::StateEnter() {
  switch (mSequence) {
    case 0:
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::Return, ZoSoftKeys::Label::None);
      ZoSceneUtil::EnableSoftKeys(false);
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Play("bgm_title", true);
      ZoSceneUtil::FadeIn();
      // The menu accepts input after this wait of 0.3 seconds, whether or not the fade has
      // finished by then.
      BeginWait(ENTER_WAIT);
      mSequence = 1;
      break;
    case 1:
      if (!Waiting()) mNextState = State(&ZoSceneTopMenu::StateMain, this);
      break;
  }
}

void ZoSceneTopMenu::StateMain() {
  ZoButtonGroup* group = mTopMenuButton.Get();
  switch (mSequence) {
    case 0:
      EnableEntries(true);
      ZoSceneUtil::EnableSoftKeys(true);
      mSequence = 1;
      break;
    case 1: {
      const bool a = Q_InGamebtnController::Q_Held(Q_InGamebtnController::Q_Type::A);
      const bool d = Q_InGamebtnController::Q_Held(Q_InGamebtnController::Q_Type::D);
      // Only the change from released to held moves the cursor, so holding a key moves it by one
      // entry. The held flags are updated on every pass, before the selection is looked at.
      const bool moveLeft = a && !mHeldA;
      const bool moveRight = d && !mHeldD;
      mHeldA = a;
      mHeldD = d;
      const int selected = group ? group->SelectedButtonIndex() : -1;
      // A chosen entry takes priority over the back key and the cursor, which are looked at only
      // when nothing is selected. A and D pressed in the same frame cancel each other out.
      if (selected < 0) {
        if (ZoSceneUtil::SoftKeyLeftSelected()) {
          PlaySound("se_ok");
          ZoSceneUtil::ResetSoftKeys();
          mResult = Result::Return;
          mNextState = State(&ZoSceneTopMenu::StateLeave, this);
        } else if (moveLeft != moveRight) {
          MoveCursor(moveLeft ? -1 : 1);
        }
        break;
      }
      PlaySound("se_ok");
      switch (selected) {
        case 0:
          mResult = Result::GameMain;
          // Only the main game stops the music. Its three-second fade is longer than the
          // one-second screen fade used for the same choice in StateLeave.
          if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Stop(MAIN_MUSIC_FADE);
          break;
        case 1: mResult = Result::GameExtra; break;
        default: mResult = Result::Option; break;
      }
      eng::Log::Info("top menu: entry " + std::to_string(selected));
      mNextState = State(&ZoSceneTopMenu::StateLeave, this);
      break;
    }
  }
}

// Input goes off first, so mResult can no longer change during the fade. The menu is destroyed
// only once the screen is dark.
void ZoSceneTopMenu::StateLeave() {
  switch (mSequence) {
    case 0:
      EnableEntries(false);
      ZoSceneUtil::EnableSoftKeys(false);
      if (mResult == Result::GameMain) ZoSceneUtil::FadeOut(MAIN_SCREEN_FADE);
      else ZoSceneUtil::FadeOut();
      mSequence = 1;
      break;
    case 1:
      if (ZoSceneUtil::FadeFinished()) mSequence = 2;
      break;
    case 2: {
      if (ZoSoftKeys* keys = ZoSoftKeys::Instance()) keys->ClearSoftKeys();
      if (eng::Object* menu = mTopMenu.Get()) eng::Destroy(menu);
      mTopMenu = {};
      // The empty state keeps the leaving steps from running again after the scene change has been
      // requested.
      mNextState = State();
      const Result result = mResult;
      if (result == Result::None) {
        PopScene();
        break;
      }
      if (result == Result::Return) {
        if (!ChangeScene("ZoSceneTitle")) eng::Log::Error("ZoSceneTopMenu: cannot open scene 'ZoSceneTitle'");
        break;
      }
      // Return and None are already handled above, so only the three entries remain and the last
      // branch can only mean the options.
      const auto& prefab = result == Result::GameMain ? GameMainScene
                           : result == Result::GameExtra ? GameExtraScene
                                                         : OptionScene;
      // Results of entries are numbered one above their index, so GameExtra, 2, is reported as
      // entry 1.
      if (!ChangeScene(prefab)) eng::Log::Error("ZoSceneTopMenu: cannot open the scene template of entry " +
                                                std::to_string(static_cast<int>(result) - 1));
      break;
    }
  }
}

ZO_REGISTER(ZoSceneTopMenu) {
  Base<ZoScene>("ZoScene");
  Field("TopMenuPrefab", &ZoSceneTopMenu::TopMenuPrefab);
  Field("GameMainScene", &ZoSceneTopMenu::GameMainScene);
  Field("GameExtraScene", &ZoSceneTopMenu::GameExtraScene);
  Field("OptionScene", &ZoSceneTopMenu::OptionScene);
}
