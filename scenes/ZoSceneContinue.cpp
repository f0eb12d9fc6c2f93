/*
 * Offers to continue or restart an interrupted run and turns the answer into the next scene.
 * OnReturn and OnChosen store mSceneResult before they call Leave(), because OnLeave and
 * ChangeToNext decide by that value alone. A run result fades the music and opens the game scene
 * with this prompt's GameMode; any other result goes back to the main menu.
 */
#include "scenes/ZoSceneContinue.h"

#include <memory>
#include <vector>

#include "core/ZoAudioManager.h"
#include "core/ZoSaveData.h"
#include "engine/Log.h"
#include "input/ZoButtonLabeled.h"
#include "library/Utility/Register.h"
#include "scenes/ZoSceneGameMain.h"

void ZoSceneContinue::OnFirstUpdate() {
  std::vector<GuiUserDataPtr> entries;
  // The first number is cast to Result in OnChosen, so it must match the enum: 2 is Continue, 1 is
  // NewGame. Continue is put first in the list.
  entries.push_back(std::make_shared<ZoButtonLabeled::Data>(2, 20041));
  entries.push_back(std::make_shared<ZoButtonLabeled::Data>(1, 20040));
  const int titleTextId = GameMode == ZoConst::GameMode::Pelmora ? 20102 : 20103;
  SetupMenu("navi/label", titleTextId, std::move(entries));
}

void ZoSceneContinue::OnReturn() {
  mSceneResult = Result::Return;
  Leave();
}

void ZoSceneContinue::OnChosen(int dataIndex) {
  mSceneResult = static_cast<Result>(dataIndex);
  Leave();
}

void ZoSceneContinue::OnLeave() {
  // The music stops only when a run follows; on Return it plays on into the main menu.
  if (mSceneResult == Result::NewGame || mSceneResult == Result::Continue)
    if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Stop(2);
}

void ZoSceneContinue::ChangeToNext() {
  if (mSceneResult == Result::NewGame || mSceneResult == Result::Continue) {
    if (mSceneResult == Result::NewGame) {
      // The file keeps the old run until the first stage of the new one is saved.
      (GameMode == ZoConst::GameMode::Pelmora ? ZoSaveData::IntermitData1() : ZoSaveData::IntermitData2())
          .Initialize();
    }
    auto* next = dynamic_cast<ZoSceneGameMain*>(ChangeScene("ZoSceneGameMain"));
    // Also null when the opened scene has another type. The early return skips the
    // ChangeState(nullptr) at the end, which would clear the state after Reenter().
    if (!next) {
      eng::Log::Error("ZoSceneContinue: cannot open scene 'ZoSceneGameMain'");
      mSceneResult = Result::None;
      Reenter();
      return;
    }
    next->SetRun(GameMode);
  } else {
    ChangeScene("ZoSceneMainMenu");
  }
  mState.ChangeState(nullptr);
}

ZO_REGISTER(ZoSceneContinue) {
  Base<ZoSceneMenu>("ZoSceneMenu");
  Field("NaviSprite", &ZoSceneContinue::NaviSprite);
  Field("GameMode", &ZoSceneContinue::GameMode);
}
