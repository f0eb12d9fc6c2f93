/*
 * Plays one script in a loop by moving between small states, each split into numbered steps held
 * in mSequence. StateGameMain starts the script and watches it, StateGameEnd waits and hands back
 * to StateGameMain. The left soft key detours through StateIntermission, which either rejoins the
 * paused play or goes on to StateLeave. OnFrame resumes the runner on every active frame, so
 * mPauseHeld has to be set for the length of that detour.
 */
#include "scenes/ZoSceneGameTest.h"

#include "core/ZoAudioManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "scenes/ZoSceneUtil.h"
#include "script/runner/ZoGameEngine.h"

namespace {
constexpr int PAUSE_TEXT_ID = 22011;
constexpr int PAUSE_SUBTITLE_ID = 510000;
}  // namespace

void ZoSceneGameTest::OnFirstUpdate() {
  // An empty StageName ends the set-up here, with no runner created and no first state chosen.
  if (StageName.empty()) {
    eng::Log::Warning("ZoSceneGameTest: the template names no script (StageName)");
    return;
  }
  ZoGameEngine* engine = ZoGameEngine::Create();
  if (!engine) eng::Log::Error("ZoSceneGameTest: no stage runner (GamePrefabs/ZoGameEngine)");
  mGameEngine = engine;
  mNextState = State(&ZoSceneGameTest::StateGameMain, this);
  mScore = 0;
}

void ZoSceneGameTest::OnFrame() {
  ZoScene::OnFrame();
  ZoGameEngine* engine = mGameEngine.Get();
  // The return comes before UpdateState, so while the scene is suspended the state steps and the
  // wait in StateGameEnd stand still along with the stage.
  if (IsSupend()) {
    if (engine) engine->Pause(true);
    return;
  }
  // The pause asked for this frame (and the dialog that follows) holds until the answer.
  if (engine && !mPauseHeld) engine->Pause(false);
  UpdateState();
}

void ZoSceneGameTest::StateGameMain() {
  ZoGameEngine* engine = mGameEngine.Get();
  switch (mSequence) {
    case 0:
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::Intermit, ZoSoftKeys::Label::None);
      if (engine) engine->StartScript(StageName);
      mSequence = 1;
      break;
    // Reached after a fresh start and again after a "No" in the dialog. Clearing mPauseHeld lets
    // OnFrame resume the runner on later frames again.
    case 1:
      ZoSceneUtil::EnableSoftKeys(true);
      mPauseHeld = false;
      if (engine) engine->Pause(false);
      mSequence = 2;
      break;
    case 2:
      if (ZoSceneUtil::SoftKeyLeftSelected()) {
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_ok");
        ZoSceneUtil::EnableSoftKeys(false);
        mNextState = State(&ZoSceneGameTest::StateIntermission, this);
        // Needed beside Pause(true): without it the next active OnFrame would call Pause(false)
        // and the stage would play on before the answer is handled.
        mPauseHeld = true;
        if (engine) engine->Pause(true);
        ZoSceneUtil::ResetSoftKeys();
      } else if (engine && engine->Running()) {
        // the stage plays
      } else {
        ZoSceneUtil::EnableSoftKeys(false);
        // Reached once the script has stopped, or straight away when there is no runner; the score
        // then stays as it is.
        if (engine) mScore += engine->Result();
        mNextState = State(&ZoSceneGameTest::StateGameEnd, this);
      }
      break;
  }
}

void ZoSceneGameTest::StateIntermission() {
  switch (mSequence) {
    case 0:
      ZoSceneUtil::PushDialog(*this, PAUSE_TEXT_ID, PAUSE_SUBTITLE_ID, "ZoSceneGameTest");
      mSequence = 1;
      break;
    case 1:
      // The first frame after the dialog popped (this scene is disabled while it is up).
      if (ZoSceneUtil::DialogYes(*this)) {
        mNextState = State(&ZoSceneGameTest::StateLeave, this);
      } else {
        mNextState = State(&ZoSceneGameTest::StateGameMain, this);
        // Enters StateGameMain at step 1, past the StartScript of step 0, so the paused play goes
        // on instead of starting over.
        mInitialSequence = 1;
      }
      ZoSceneUtil::CloseDialog(*this);
      break;
  }
}

void ZoSceneGameTest::StateGameEnd() {
  switch (mSequence) {
    case 0:
      mFrameCount = 0;
      mSequence = 1;
      break;
    case 1: {
      // Counts 0 to 29 on 30 passes through this step; the next pass finds 30 and goes on to the
      // replay.
      if (mFrameCount < END_WAIT_FRAMES) {
        ++mFrameCount;
        break;
      }
      ZoGameEngine* engine = mGameEngine.Get();
      ZoCommandManager* manager = engine ? engine->CommandManager() : nullptr;
      if (manager && static_cast<int>(manager->GetVariable("secret")) == 1) eng::Log::Info("Secret!!");
      mNextState = State(&ZoSceneGameTest::StateGameMain, this);
      break;
    }
  }
}

void ZoSceneGameTest::StateLeave() {
  switch (mSequence) {
    case 0:
      ZoSceneUtil::EnableSoftKeys(false);
      ZoSceneUtil::FadeOut();
      mSequence = 1;
      break;
    case 1:
      if (!ZoSceneUtil::FadeFinished()) break;
      if (ZoGameEngine* engine = mGameEngine.Get()) eng::Destroy(engine->GetObject());
      // Both the running and the pending state are emptied, so that StateLeave does not destroy
      // the runner and ask for the scene change a second time.
      mNextState = State();
      mState = State();
      if (!ChangeScene("ZoSceneGameTest")) eng::Log::Error("ZoSceneGameTest: cannot open scene 'ZoSceneGameTest'");
      break;
  }
}

ZO_REGISTER(ZoSceneGameTest) {
  Base<ZoScene>("ZoScene");
  Field("StageName", &ZoSceneGameTest::StageName);
}
