/*
 * Plays a fixed set of ten stages and then a result script, as a chain of states run by mState
 * once per frame. StatePrepare looks up the whole set first, and StateIntroduction and
 * StateStageMain follow only if every stage was found. StateStageMain repeats its steps 0 to 5 for
 * each position, raising mScore and mStageIndex, until StateResult takes over. Each way out sets
 * mSceneResult before changing to StateLeave, which reads it to choose between posting and plain
 * return.
 */
#include "scenes/ZoSceneGameTrial.h"

#include <algorithm>

#include "core/ZoApplication.h"
#include "core/ZoAudioManager.h"
#include "core/ZoDesignParams.h"
#include "core/ZoSaveData.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "scenes/ZoIntermitResult.h"
#include "scenes/ZoSceneGameMain.h"
#include "scenes/ZoSceneUtil.h"
#include "script/runner/ZoGameEngine.h"
#include "script/runner/ZoSubtitleManager.h"

namespace {
constexpr float SUBTITLE_FADE = 0.2f;  // seconds
constexpr int TRIAL_CLEAR_INDEX = 2;   // GameClearCount element of the trial sets
constexpr int CLEAR_COUNT_MAX = 100;
// textcheck: 510100-510106
constexpr int COMMENT_TEXT_ID = 510100;
constexpr int PAUSE_TEXT_ID = 22011;
constexpr int PAUSE_SUBTITLE_ID = 510000;

void HideSubtitle(bool immediate) {
  if (ZoSubtitleManager* subtitles = ZoSubtitleManager::Instance()) subtitles->Hide(immediate, SUBTITLE_FADE);
}
}  // namespace

void ZoSceneGameTrial::OnFirstUpdate() {
  ZoGameEngine* engine = ZoGameEngine::Create();
  if (engine) engine->GetObject()->SetParent(GetObject(), false);
  else eng::Log::Error("ZoSceneGameTrial: no stage runner (GamePrefabs/ZoGameEngine)");
  mGameEngine = engine;
  mScore = 0;
  // Positions count from 1, and CurrentStage subtracts 1 for the array; 0 or a position past
  // mStageCount gives null.
  mStageIndex = 1;
  mState.ChangeState(&ZoSceneGameTrial::StatePrepare, this);
}

void ZoSceneGameTrial::OnFrame() { mState.Execute(); }

const ZoStageInfo::Stage* ZoSceneGameTrial::CurrentStage() const {
  if (mStageIndex < 1 || mStageIndex > mStageCount) return nullptr;
  return mStageList[static_cast<size_t>(mStageIndex - 1)];
}

int ZoSceneGameTrial::StatePrepare() {
  mStageCount = STAGE_COUNT;
  const ZoStageInfo* info = ZoApplication::StageInfo();
  // A set number outside 0 to 2 fails here even if the ids computed from it happen to be in the
  // catalogue.
  bool complete = info != nullptr && Stage >= 0 && Stage < SET_COUNT;
  for (int k = 0; k < STAGE_COUNT; ++k) {
    // The parameter number is built from base, set and position: set 2, k = 3 reads parameter 100
    // + 20 + 3 = 123. The loop does not stop at a missing stage, so one pass logs every bad id of
    // the set.
    const int id = ZoDesignParams::GetParam(STAGE_PARAM_BASE + 10 * Stage + k);
    eng::Log::Info("stage id : " + std::to_string(id));
    const ZoStageInfo::Stage* stage = nullptr;
    if (info) {
      auto it = info->Stages().find(id);
      if (it != info->Stages().end()) stage = &it->second;
    }
    if (!stage) {
      eng::Log::Error("ZoSceneGameTrial: set " + std::to_string(Stage) + " stage " + std::to_string(k) +
                      ": main id " + std::to_string(id) + " is not in the stage catalogue");
      complete = false;
    }
    mStageList[static_cast<size_t>(k)] = stage;
  }
  if (!complete) {
    // A set with a stage outside the catalogue cannot start: back to the main menu.
    mSceneResult = Result::Return;
    mState.ChangeState(&ZoSceneGameTrial::StateLeave, this);
    return 0;
  }
  mState.ChangeState(&ZoSceneGameTrial::StateIntroduction, this);
  return 0;
}

int ZoSceneGameTrial::StateIntroduction() {
  ZoGameEngine* engine = mGameEngine.Get();
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::None, ZoSoftKeys::Label::None);
      if (engine) engine->StartScript("s003");
      mState.SetSequence(1);
      break;
    case 1:
      // Without a runner the introduction is passed over instead of holding the scene here.
      if (!engine || !engine->Running()) mState.ChangeState(&ZoSceneGameTrial::StateStageMain, this);
      break;
  }
  return 0;
}

int ZoSceneGameTrial::StateStageMain() {
  ZoGameEngine* engine = mGameEngine.Get();
  switch (mState.Sequence()) {
    case 0:
      // A position that cannot begin jumps to step 5 with mStagePlayed false, so it is neither
      // scored nor checked for a secret, but the index still moves on.
      if (!ZoSceneUtil::BeginPosition(*this, CurrentStage(), mStageIndex, "set position", "ZoSceneGameTrial")) {
        mStagePlayed = false;
        mState.SetSequence(5);
        break;
      }
      mState.SetSequence(1);
      break;
    case 1: {
      // Labelled only: the runner switches the bar on once its fade-in has ended.
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::Intermit, ZoSoftKeys::Label::None);
      const ZoStageInfo::Stage* stage = CurrentStage();
      // The stage is not null here: StatePrepare lets only a full list through, and step 5 leaves
      // this state once the index passes the count.
      eng::Log::Info("stageId : " + std::to_string(stage->MainID));
      if (engine) engine->StartScript(ZoSceneGameMain::ScriptName(stage->MainID));
      // With no runner each position counts as not played, so the run still reaches StateResult,
      // with a score of 0.
      mStagePlayed = engine != nullptr;
      mState.SetSequence(2);
      break;
    }
    // Shared by a new stage and by the return from the pause dialog; in both cases the runner is
    // released before step 3 starts watching it.
    case 2:
      if (engine) engine->Pause(false);
      mState.SetSequence(3);
      break;
    case 3:
      if (ZoSceneUtil::SoftKeyLeftSelected()) {
        ZoSceneUtil::ResetSoftKeys();
        ZoSceneUtil::EnableSoftKeys(false);
        // The scene leaves the music alone here (the runner's own pause still holds the script's tracks).
        if (engine) engine->Pause(true);
        ZoSceneUtil::PushDialog(*this, PAUSE_TEXT_ID, PAUSE_SUBTITLE_ID, "ZoSceneGameTrial");
        mState.SetSequence(4);
      } else if (engine && engine->Running()) {
        // the stage plays
      } else {
        ZoSceneUtil::EnableSoftKeys(false);
        mState.SetSequence(5);
      }
      break;
    case 4:
      if (ZoSceneUtil::DialogYes(*this)) {
        // The popped dialog stays with the scene (the menu buttons, not the direction pad) until it has left.
        HideSubtitle(true);
        // The runner's pause left the stage's tracks paused; a later resume elsewhere must not bring them back.
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->StopAll();
        mSceneResult = Result::Return;
        mState.ChangeState(&ZoSceneGameTrial::StateLeave, this);
      } else {
        ZoSceneUtil::CloseDialog(*this);
        // Step 3 switched the keys off before the dialog and step 2 does not touch them, so they
        // must come back on here.
        ZoSceneUtil::EnableSoftKeys(true);
        mState.ChangeState(&ZoSceneGameTrial::StateStageMain, this);
        // Has to follow ChangeState, since a newly entered state begins at step 0. Starting there
        // would begin the position again and restart its script; step 2 only resumes it.
        mState.SetSequence(2);
      }
      break;
    case 5: {
      const ZoStageInfo::Stage* stage = CurrentStage();
      if (mStagePlayed && engine) {
        // Only a result of exactly 1 adds a point, so mScore is the number of successes, 0 to 10.
        // The secret below is checked separately and is booked even when the stage was not won.
        if (engine->Result() == 1) ++mScore;
        ZoCommandManager* manager = engine->CommandManager();
        if (manager && stage && manager->GetVariable("secret") == 1) BookSecret(*stage);
      }
      ++mStageIndex;
      // After the tenth stage the index becomes 11, which is above the count of 10, and the run
      // ends; from then on CurrentStage gives null.
      if (mStageIndex > mStageCount) mState.ChangeState(&ZoSceneGameTrial::StateResult, this);
      else mState.SetSequence(0);
      break;
    }
  }
  return 0;
}

void ZoSceneGameTrial::BookSecret(const ZoStageInfo::Stage& stage) {
  ZoSaveData::Record& record = ZoSaveData::RecordData();
  // StageNo counts from 1 and the flags from 0, so stage 1 uses flag 0. Numbers outside the flag
  // array are logged and dropped.
  const int n = stage.StageNo;
  if (n < 1 || n > static_cast<int>(record.SecretFlags.size())) {
    eng::Log::Warning("ZoSceneGameTrial: secret of stage " + std::to_string(stage.MainID) +
                      " without a main-run stage number");
    return;
  }
  // A secret that is already booked returns early, which spares a write of the record file.
  if (record.SecretFlags[static_cast<size_t>(n - 1)]) return;
  record.SecretFlags[static_cast<size_t>(n - 1)] = true;
  ZoSaveData::Instance().Save(ZoSaveData::DataKind::Record);
}

int ZoSceneGameTrial::StateResult() {
  ZoGameEngine* engine = mGameEngine.Get();
  switch (mState.Sequence()) {
    case 0: {
      // In memory only: the count reaches "record.save" with the next save of that file.
      auto& count = ZoSaveData::RecordData().GameClearCount[TRIAL_CLEAR_INDEX];
      // The sum is worked out as int and capped before it is narrowed to a byte: 99 becomes 100,
      // and 100 stays 100.
      count = static_cast<uint8_t>(std::min(count + 1, CLEAR_COUNT_MAX));
      // The score picks the parameter, and its value picks the text: a score of 7 reads parameter
      // 507, and a value of 3 there shows text 510103. The ZoIntermitResult fields are filled
      // before "s007" starts.
      const int c = ZoDesignParams::GetParam(COMMENT_PARAM_BASE + mScore);
      ZoIntermitResult::Comment = c;
      ZoIntermitResult::Score = mScore;
      ZoIntermitResult::StageCount = mStageCount;
      if (ZoSubtitleManager* subtitles = ZoSubtitleManager::Instance())
        subtitles->Show(ZoText::GetTextOfHorizontalLabel(COMMENT_TEXT_ID + c), false, SUBTITLE_FADE);
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::Return, ZoSoftKeys::Label::None);
      ZoSceneUtil::EnableSoftKeys(true);
      if (engine) engine->StartScript("s007");
      mState.SetSequence(1);
      break;
    }
    case 1: {
      ZoSoftKeys* keys = ZoSoftKeys::Instance();
      // Without a soft key bar this stays at -1, and the state then ends only when the script
      // does.
      const int selected = keys ? keys->SelectedButtonIndex() : -1;
      if (selected < 0) {
        if (!engine || !engine->Running()) {
          // The script ended with its own fade-out: no second one.
          mSceneResult = Result::Return;
          mState.ChangeState(&ZoSceneGameTrial::StateLeave, this);
          // Set after ChangeState so that StateLeave begins at step 1 instead of step 0.
          mState.SetSequence(1);
        }
      } else {
        // Button 0 returns to the menu; any other index asks for the post.
        mSceneResult = selected == 0 ? Result::Return : Result::Tweet;
        ZoSceneUtil::ResetSoftKeys();
        mState.ChangeState(&ZoSceneGameTrial::StateLeave, this);
      }
      break;
    }
  }
  return 0;
}

int ZoSceneGameTrial::StateLeave() {
  // Called on every frame until the leaving steps report that they are done; the code below then
  // runs once, because the state is cleared before the scene change is requested.
  if (!ZoSceneUtil::StepLeave(mState)) return 0;
  HideSubtitle(false);
  mState.ChangeState(nullptr);
  ZoSceneUtil::PostOrChange(
      *this, mSceneResult == Result::Tweet,
      [this] {
        const int clears = ZoSaveData::RecordData().GameClearCount[TRIAL_CLEAR_INDEX];
        // A full score is tested first, so ten out of ten gives 1 even on the first clear.
        // Otherwise the first clear gives 0 and later ones 2. StateResult has already raised the
        // count, so a first clear reads as 1 here, not 0.
        const int comment = mScore == STAGE_COUNT ? 1 : clears == 1 ? 0 : 2;
        return ZoText::BuildTwitterMessage(2, 0, 0, ZoDesignParams::GetParam(COMMENT_PARAM_BASE + mScore),
                                           comment);
      },
      "ZoSceneMainMenu", "ZoSceneGameTrial");
  return 0;
}

ZO_REGISTER(ZoSceneGameTrial) {
  Base<ZoScene>("ZoScene");
  Field("Stage", &ZoSceneGameTrial::Stage);
}
