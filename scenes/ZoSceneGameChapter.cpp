/*
 * Plays the stage named by StageId, then leaves for its comment page or the chapter menu.
 * OnFirstUpdate creates the runner, and OnFrame resumes it and executes the current state.
 * StateStageMain starts the script, polls it, handles the pause dialog and sets mSceneResult, from
 * which StateLeave picks the next scene. Because OnFrame resumes the runner on each frame, a pause
 * lasts only while mPauseHeld is set.
 */
#include "scenes/ZoSceneGameChapter.h"

#include "core/ZoApplication.h"
#include "core/ZoAudioManager.h"
#include "core/ZoSaveData.h"
#include "core/ZoStageInfo.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "scenes/ZoSceneComment.h"
#include "scenes/ZoSceneGameMain.h"
#include "scenes/ZoSceneUtil.h"
#include "script/runner/ZoGameEngine.h"
#include "script/runner/ZoSubtitleManager.h"

namespace {
constexpr float SUBTITLE_FADE = 0.2f;  // seconds
constexpr int PAUSE_TEXT_ID = 22011;
constexpr int PAUSE_SUBTITLE_ID = 510000;
}  // namespace

void ZoSceneGameChapter::OnFirstUpdate() {
  ZoGameEngine* engine = ZoGameEngine::Create();
  if (!engine) eng::Log::Error("ZoSceneGameChapter: no stage runner (GamePrefabs/ZoGameEngine)");
  mGameEngine = engine;
  mState.ChangeState(&ZoSceneGameChapter::StateStageMain, this);
}

// The pause of the dialog holds from the question to a No, and after a Yes until the scene has left.
void ZoSceneGameChapter::OnFrame() {
  // Runs before the state, so a pause made by the state is not undone in the same frame; on later
  // frames mPauseHeld prevents it.
  if (ZoGameEngine* engine = mGameEngine.Get(); engine && !mPauseHeld) engine->Pause(false);
  mState.Execute();
}

int ZoSceneGameChapter::StateStageMain() {
  ZoGameEngine* engine = mGameEngine.Get();
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::Intermit, ZoSoftKeys::Label::None);
      if (engine) engine->StartScript(ZoSceneGameMain::ScriptName(StageId));
      mState.SetSequence(1);
      break;
    case 1:
      // One frame passes between starting or resuming the script and the first test of Running.
      mState.SetSequence(2);
      break;
    case 2:
      // The key is tested before the end of the script, so a press in the frame in which the stage
      // ends still opens the dialog.
      if (ZoSceneUtil::SoftKeyLeftSelected()) {
        ZoSceneUtil::ResetSoftKeys();
        ZoSceneUtil::EnableSoftKeys(false);
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Pause(true);
        if (engine) engine->Pause(true);
        mPauseHeld = true;
        ZoSceneUtil::PushDialog(*this, PAUSE_TEXT_ID, PAUSE_SUBTITLE_ID, "ZoSceneGameChapter");
        mState.SetSequence(3);
      } else if (engine && engine->Running()) {
        // the stage plays
      } else {
        ZoSceneUtil::EnableSoftKeys(false);
        mSceneResult = Result::Clear;
        BookSecret();
        // The runner has already faded the screen out.
        mState.ChangeState(&ZoSceneGameChapter::StateLeave, this);
        // Set after ChangeState so that StateLeave begins at step 1 and no second fade-out is
        // started.
        mState.SetSequence(1);
      }
      break;
    case 3:
      if (ZoSceneUtil::DialogYes(*this)) {
        if (ZoSubtitleManager* subtitles = ZoSubtitleManager::Instance()) subtitles->Hide(true, SUBTITLE_FADE);
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->StopAll();
        // The popped dialog stays with the scene (the menu buttons, not the direction pad) until it has left.
        mSceneResult = Result::Return;
        mState.ChangeState(&ZoSceneGameChapter::StateLeave, this);
      } else {
        ZoSceneUtil::CloseDialog(*this);
        mState.ChangeState(&ZoSceneGameChapter::StateStageMain, this);
        // Step 0 would start the script again from its beginning, so the routine is entered one
        // step later.
        mState.SetSequence(1);
        ZoSceneUtil::EnableSoftKeys(true);
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Pause(false);
        mPauseHeld = false;
        if (engine) engine->Pause(false);
      }
      break;
  }
  return 0;
}

// Marks the stage's secret as found if the script left its variable "secret" at 1. It must run
// before StateLeave destroys the runner, because it reads the variable from the runner's command
// manager.
void ZoSceneGameChapter::BookSecret() {
  ZoGameEngine* engine = mGameEngine.Get();
  ZoCommandManager* manager = engine ? engine->CommandManager() : nullptr;
  if (!manager || manager->GetVariable("secret") != 1) return;
  const ZoStageInfo* info = ZoApplication::StageInfo();
  if (!info) return;
  const auto it = info->Stages().find(StageId);
  if (it == info->Stages().end()) return;
  // StageNo counts from 1 and the flags from 0: stage number 7 belongs to flag 6.
  const int n = it->second.StageNo;
  ZoSaveData::Record& record = ZoSaveData::RecordData();
  if (n < 1 || n > static_cast<int>(record.SecretFlags.size())) {
    eng::Log::Warning("ZoSceneGameChapter: secret of stage " + std::to_string(StageId) +
                      " without a main-run stage number");
    return;
  }
  // A flag that is already set needs no further write of the record file.
  if (record.SecretFlags[static_cast<size_t>(n - 1)]) return;
  record.SecretFlags[static_cast<size_t>(n - 1)] = true;
  ZoSaveData::Instance().Save(ZoSaveData::DataKind::Record);
}

int ZoSceneGameChapter::StateLeave() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::EnableSoftKeys(false);
      ZoSceneUtil::FadeOut();
      mState.SetSequence(1);
      break;
    case 1: {
      if (!ZoSceneUtil::FadeFinished()) break;
      // The runner is not made a child of the scene, so it is destroyed by hand, and only once the
      // fade has finished.
      if (ZoGameEngine* engine = mGameEngine.Get()) eng::Destroy(engine->GetObject());
      mState.ChangeState(nullptr);
      if (mSceneResult == Result::Clear) {
        // The comment page needs the StageId to know which stage was played. The break keeps the
        // change to the menu below from following a successful one.
        if (auto* next = dynamic_cast<ZoSceneComment*>(ChangeScene("ZoSceneComment"))) {
          next->StageId = StageId;
          break;
        }
        eng::Log::Error("ZoSceneGameChapter: cannot open scene 'ZoSceneComment'");
      }
      if (!ChangeScene("ZoSceneChapterMenu"))
        eng::Log::Error("ZoSceneGameChapter: cannot open scene 'ZoSceneChapterMenu'");
      break;
    }
  }
  return 0;
}

ZO_REGISTER(ZoSceneGameChapter) {
  Base<ZoScene>("ZoScene");
  Field("StageId", &ZoSceneGameChapter::StageId);
}
