/*
 * Fills the shared menu of ZoSceneMenu with three entries and answers its hooks. OnReturn and
 * OnChosen record the result and call Leave; OnLeave and ChangeToNext then read that result to
 * decide about the music and the next scene.
 */
#include "scenes/ZoSceneTrialMenu.h"

#include <memory>
#include <vector>

#include "core/ZoAudioManager.h"
#include "engine/Log.h"
#include "input/ZoButtonLabeled.h"
#include "library/Utility/Register.h"
#include "scenes/ZoSceneGameTrial.h"

namespace {
constexpr float MUSIC_FADE = 2.0f;  // seconds
}

// The first number of each entry is the data index that OnChosen receives and passes on as the
// stage.
void ZoSceneTrialMenu::OnFirstUpdate() {
  std::vector<GuiUserDataPtr> entries;
  entries.push_back(std::make_shared<ZoButtonLabeled::Data>(0, 20080));
  entries.push_back(std::make_shared<ZoButtonLabeled::Data>(1, 20081));
  entries.push_back(std::make_shared<ZoButtonLabeled::Data>(2, 20082));
  SetupMenu("navi/label", 20104, std::move(entries));
}

void ZoSceneTrialMenu::OnReturn() {
  mSceneResult = Result::Return;
  Leave();
}

// An index outside the trial sets is ignored and the menu stays open. Stage and result are stored
// before Leave, because the leaving hooks depend on them.
void ZoSceneTrialMenu::OnChosen(int dataIndex) {
  if (dataIndex < 0 || dataIndex >= ZoSceneGameTrial::SET_COUNT) return;
  mSelectedStage = dataIndex;
  mSceneResult = Result::Stage;
  Leave();
}

// The music fades out only when a set is about to start; going back to the main menu leaves it
// playing.
void ZoSceneTrialMenu::OnLeave() {
  if (mSceneResult == Result::Stage)
    if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Stop(MUSIC_FADE);
}

void ZoSceneTrialMenu::ChangeToNext() {
  // The state is cleared first, so that the Reenter call on the failure path below is not undone.
  mState.ChangeState(nullptr);
  if (mSceneResult == Result::Stage) {
    // The cast gives null both when no scene was opened and when it has another type. In either
    // case the result is reset and the menu starts again, so the player is not left on a dead
    // screen.
    if (auto* next = dynamic_cast<ZoSceneGameTrial*>(ChangeScene("ZoSceneGameTrial"))) {
      next->Stage = mSelectedStage;
      return;
    }
    eng::Log::Error("ZoSceneTrialMenu: cannot open scene 'ZoSceneGameTrial'");
    mSceneResult = Result::None;
    Reenter();
    return;
  }
  if (!ChangeScene("ZoSceneMainMenu")) eng::Log::Error("ZoSceneTrialMenu: cannot open scene 'ZoSceneMainMenu'");
}

ZO_REGISTER(ZoSceneTrialMenu) { Base<ZoSceneMenu>("ZoSceneMenu"); }
