/*
 * Plays a whole run of stages in order, books each outcome and opens the final result.
 * StateIntroduction leads to a loop: StateStageMain plays the stage at mStageIndex, BookStage
 * stores its outcome and moves the index on, StateInterimResult may show a block result, and
 * StateFinalResult goes back to the loop or ends the run. mStageIndex counts from 1, with 0 for a
 * run whose introduction has not been played. Solo runs keep position and results in mIntermit and
 * can be resumed; a pair run keeps its outcomes in the context data. In demo mode the stages
 * repeat without booking.
 */
#include "scenes/ZoSceneGameMain.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/ZoApplication.h"
#include "core/ZoAudioManager.h"
#include "core/ZoDebugPrefs.h"
#include "core/ZoDesignParams.h"
#include "core/ZoText.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "library/PageFlow/AssetLoadUtil.h"
#include "library/Utility/ArrayUtils.h"
#include "library/Utility/CoroutineCommon.h"
#include "library/Utility/Register.h"
#include "scenes/ZoIntermitResultImage.h"
#include "scenes/ZoSceneFinalResult.h"
#include "scenes/ZoSceneUtil.h"
#include "script/runner/ZoGameEngine.h"
#include "script/runner/ZoSubtitleManager.h"

namespace {
// A solo run shows an interim result after each block of this many stages.
constexpr int STAGES_PER_BLOCK = 5;
constexpr float COMMENT_DELAY = 2.5f;      // seconds after the interim script starts
constexpr float COMMENT_FADE = 1.5f;       // seconds
constexpr float SUBTITLE_HIDE_FADE = 0.2f; // seconds
constexpr int INTERIM_IMAGE_PARAM_PELMORA = 299;  // + block number 1..20
constexpr int INTERIM_IMAGE_PARAM_DOLVANI = 399;  // + block number 1..10
// textcheck: 510100-510105, 510110-510115
constexpr int COMMENT_TEXT_ID_PELMORA = 510100;
// The number of successes in the block, 0 to 5, is added to this base or to the one above.
constexpr int COMMENT_TEXT_ID_DOLVANI = 510110;
constexpr int PAUSE_TEXT_ID = 22011;
constexpr int PAUSE_SUBTITLE_ID = 510000;

void HideSubtitle(bool immediate) {
  if (ZoSubtitleManager* subtitles = ZoSubtitleManager::Instance()) subtitles->Hide(immediate, SUBTITLE_HIDE_FADE);
}
}  // namespace

// The cap can only shorten a run: a count of 50 with a cap of 7 gives 7. A negative cap gives 0,
// as does a mode that is not a run.
int ZoSceneGameMain::StageCountOf(ZoConst::GameMode mode, int cap) {
  int count = 0;
  switch (mode) {
    case ZoConst::GameMode::Pelmora: count = ZoConst::StageCountVellu; break;
    case ZoConst::GameMode::Dolvani: count = ZoConst::StageCountDolvani; break;
    case ZoConst::GameMode::PelmoraPair: count = ZoConst::StageCountVelluPair; break;
    default: return 0;
  }
  return std::max(0, std::min(count, cap));
}

// Pads the id with zeros to at least four digits: 37 becomes "0037", and 12345 stays as it is.
std::string ZoSceneGameMain::ScriptName(int mainId) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", mainId);
  return buf;
}

// Takes the cap from the start options. Without the option, or with a value that is rejected, the
// cap already set stays in force.
void ZoSceneGameMain::ReadStageCountCap() {
  const auto& game = eng::CurrentOptions().game;
  auto it = game.find("stage-count-cap");
  if (it == game.end()) return;
  int cap = 0;
  const std::string& text = it->second;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), cap);
  // The whole text must be one number of at least 1. "12x" fails because the parse stops before
  // the end, "0" fails the range test, and a number too large for an int sets ec.
  if (ec != std::errc() || end != text.data() + text.size() || cap < 1) {
    eng::Log::Warning("--stage-count-cap: not a positive number: " + text);
    return;
  }
  ZoDebugPrefs::MainStageCountCap = cap;
}

void ZoSceneGameMain::OnFirstUpdate() {
  // Must come before StageCountOf is called below, which reads the cap.
  ReadStageCountCap();
  ZoGameEngine* engine = ZoGameEngine::Create();
  // The runner is made a child of this scene's object, and StateLeave has no step of its own to
  // destroy it.
  if (engine) engine->GetObject()->SetParent(GetObject(), false);
  else eng::Log::Error("ZoSceneGameMain: no stage runner (GamePrefabs/ZoGameEngine)");
  mGameEngine = engine;

  ZoStageInfo* info = ZoApplication::StageInfo();
  mStageList.clear();
  switch (GameMode) {
    case ZoConst::GameMode::Pelmora:
      if (info) mStageList.assign(info->StageList1().begin(), info->StageList1().end());
      mIntermit = &ZoSaveData::IntermitData1();
      break;
    case ZoConst::GameMode::Dolvani:
      if (info) mStageList.assign(info->StageList2().begin(), info->StageList2().end());
      mIntermit = &ZoSaveData::IntermitData2();
      break;
    case ZoConst::GameMode::PelmoraPair:
      // Outcomes of an earlier pair run are dropped, since the final result computes its rates
      // over everything in this map.
      ZoSaveData::ContextData().StageResultPair.clear();
      if (info) mStageList = ChoosePairStages(*info, ZoDebugPrefs::DebugStartStageVelluPair);
      break;
    default:
      eng::Log::Error("ZoSceneGameMain: game mode " + std::to_string(static_cast<int>(GameMode)) + " is not a run");
      break;
  }
  // The list can be shorter than the nominal count, for example when pair categories run out of
  // stages, so the smaller number decides where the run ends.
  mStageCount = std::min(StageCountOf(GameMode, ZoDebugPrefs::MainStageCountCap), static_cast<int>(mStageList.size()));
  // A solo run continues at its saved position: 0 begins with the introduction, 7 goes on with the
  // seventh stage.
  if (SoloRun() && !DemoMode) {
    mStageIndex = mIntermit->StageIndex;
    // A position equal to the count is still valid, as it names the last stage. Position 12 with a
    // cap of 10 is not.
    if (mStageIndex > mStageCount) {
      // Only a smaller stage cap than the saved run's gets here: the run starts afresh.
      eng::Log::Warning("ZoSceneGameMain: saved position " + std::to_string(mStageIndex) + " is beyond the run's " +
                        std::to_string(mStageCount) + " stages; starting a new run");
      mStageIndex = 0;
    }
  }
  mState.ChangeState(&ZoSceneGameMain::StateIntroduction, this);
}

// Picks the stages of a pair run in one of two ways. A startIndex of 0 or more takes consecutive
// slots from there, in list order; a negative one draws at random by category and mixes the
// result. Empty slots are left out in both, so fewer stages than StageCountVelluPair can come
// back.
std::vector<const ZoStageInfo::Stage*> ZoSceneGameMain::ChoosePairStages(const ZoStageInfo& info, int startIndex) {
  using Quarvo::Utility::ArrayUtils;
  std::vector<const ZoStageInfo::Stage*> chosen;
  const auto& all = info.StageList3();
  // An empty slot of the pair list is skipped with one warning line.
  auto emptySlot = [](size_t slot) {
    eng::Log::Warning("ZoSceneGameMain: pair list slot " + std::to_string(slot) + " (stage number " +
                      std::to_string(static_cast<int>(ZoConst::StageNo2RangeVelluPair.x) + static_cast<int>(slot)) +
                      ") is empty, skipped");
  };
  if (startIndex >= 0) {
    if (!all.empty())
      for (size_t i = 0; i < ZoConst::StageCountVelluPair; ++i) {
        // The index wraps at the end of the list: in a list of 12 slots, a start at 10 takes slots
        // 10, 11, 0, 1 and so on.
        const size_t slot = (static_cast<size_t>(startIndex) + i) % all.size();
        if (all[slot]) chosen.push_back(all[slot]);
        else emptySlot(slot);
      }
  } else {
    std::vector<const ZoStageInfo::Stage*> lists[ZoConst::ScoreCategoryPairCount];
    for (size_t slot = 0; slot < all.size(); ++slot) {
      const ZoStageInfo::Stage* s = all[slot];
      if (!s) {
        emptySlot(slot);
        continue;
      }
      // Score is a bit mask, so a stage is entered in the list of each category it carries: Score
      // 6 puts it in lists 1 and 2.
      for (int c = 0; c < ZoConst::ScoreCategoryPairCount; ++c)
        if (s->Score & (1 << c)) lists[c].push_back(s);
    }
    for (int c = 0; c < ZoConst::ScoreCategoryPairCount; ++c)
      if (lists[c].empty())
        eng::Log::Warning("ZoSceneGameMain: pair category " + std::to_string(c) + " has no stages, its draws skipped");
    const std::vector<int> order = ArrayUtils::ArrayShuffle(std::vector<int>{0, 1, 2});
    std::vector<const ZoStageInfo::Stage*> picked;
    for (int j = 0; j < ZoConst::StageCountVelluPair; ++j) {
      // Draws 0 to 2 take the first category of the shuffled order, 3 to 5 the second, and all
      // later ones the third. With the order 2, 0, 1, draw 4 takes category 0.
      auto& list = lists[order[static_cast<size_t>(std::min(j / 3, 2))]];
      if (list.empty()) continue;  // a category without (more) pair stages gives fewer stages
      const ZoStageInfo::Stage* s = ArrayUtils::GetRandomArrayValue(list);
      picked.push_back(s);
      // A stage of several categories is drawn once at most.
      for (auto& l : lists) l.erase(std::remove(l.begin(), l.end(), s), l.end());
    }
    // The draws are grouped by category up to here; the second shuffle mixes them into the playing
    // order.
    chosen = ArrayUtils::ArrayShuffle(picked);
  }
  std::string ids;
  for (const ZoStageInfo::Stage* s : chosen) ids += (ids.empty() ? "" : ", ") + std::to_string(s->MainID);
  eng::Log::Info("target stage lists : " + ids);
  return chosen;
}

// The runner is paused and resumed by the stage routine alone (step 3 pauses, step 2 resumes), so it stays
// paused from Yes in the pause dialog until the scene has left.
void ZoSceneGameMain::OnFrame() {
  // The runner made in this frame's first-update pass starts next frame; a script started before that would
  // not yet count as running when the routine polls it.
  if (mFirstFrame) {
    mFirstFrame = false;
    return;
  }
  mState.Execute();
}

// Translates the position, which counts from 1, into a list index. Position 0 and positions past
// the end of the list give null, as does an empty slot.
const ZoStageInfo::Stage* ZoSceneGameMain::CurrentStage() const {
  if (mStageIndex < 1 || mStageIndex > static_cast<int>(mStageList.size())) return nullptr;
  return mStageList[static_cast<size_t>(mStageIndex - 1)];
}

int ZoSceneGameMain::StateIntroduction() {
  ZoGameEngine* engine = mGameEngine.Get();
  switch (mState.Sequence()) {
    case 0:
      // Only a run at position 0 plays the introduction. A resumed run starts no script, so step 1
      // finds the runner idle and goes straight on to the stage.
      if (mStageIndex == 0) {
        ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::None, ZoSoftKeys::Label::None);
        const char* intro = GameMode == ZoConst::GameMode::Pelmora   ? "s003"
                            : GameMode == ZoConst::GameMode::Dolvani ? "s006"
                                                                     : "s008";
        if (engine) engine->StartScript(intro);
        // The saved position is not touched here, so a solo run broken off before its first
        // booking begins with the introduction again.
        mStageIndex = 1;
      }
      mState.SetSequence(1);
      break;
    case 1:
      if (!engine || !engine->Running()) mState.ChangeState(&ZoSceneGameMain::StateStageMain, this);
      break;
  }
  return 0;
}

// Step 0 checks the position, step 1 starts the script, step 2 resumes the runner, step 3 polls
// the key and the script, step 4 evaluates the dialog and step 5 books the stage.
int ZoSceneGameMain::StateStageMain() {
  ZoGameEngine* engine = mGameEngine.Get();
  switch (mState.Sequence()) {
    case 0:
      if (!ZoSceneUtil::BeginPosition(*this, CurrentStage(), mStageIndex, "run position", "ZoSceneGameMain")) {
        // A position that cannot be played still goes through booking, where it counts as not
        // succeeded, so the run moves on.
        mStagePlayed = false;
        if (DemoMode) {
          // The sequence stays at 0, so the next frame tries the next position. With 10 stages the
          // index goes from 9 to 10 and then back to 1.
          mStageIndex = mStageIndex >= mStageCount ? 1 : mStageIndex + 1;
          break;
        }
        mState.SetSequence(5);
        break;
      }
      mState.SetSequence(1);
      break;
    case 1: {
      // Labelled only: the runner switches the bar on once its fade-in has ended.
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::Intermit, ZoSoftKeys::Label::None);
      const ZoStageInfo::Stage* stage = CurrentStage();
      eng::Log::Info("stageId : " + std::to_string(stage->MainID));
      if (engine) engine->StartScript(ScriptName(stage->MainID));
      // Without a runner the stage counts as not played, and BookStage then reads no result.
      mStagePlayed = engine != nullptr;
      mState.SetSequence(2);
      break;
    }
    case 2:
      // Passed after each start and after a No in the dialog, so the pause made in step 3 is
      // lifted here.
      if (engine) engine->Pause(false);
      mState.SetSequence(3);
      break;
    case 3:
      // The key comes before the test for the end of the script, so a press in the stage's last
      // frame still opens the dialog.
      if (ZoSceneUtil::SoftKeyLeftSelected()) {
        ZoSceneUtil::ResetSoftKeys();
        ZoSceneUtil::EnableSoftKeys(false);
        if (engine) engine->Pause(true);
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Pause(true);
        ZoSceneUtil::PushDialog(*this, PAUSE_TEXT_ID, PAUSE_SUBTITLE_ID, "ZoSceneGameMain");
        mState.SetSequence(4);
      } else if (engine && engine->Running()) {
        // the stage plays
      } else {
        ZoSceneUtil::EnableSoftKeys(false);
        if (DemoMode) {
          mStageIndex = mStageIndex >= mStageCount ? 1 : mStageIndex + 1;
          mState.SetSequence(0);
        } else {
          mState.SetSequence(5);
        }
      }
      break;
    case 4:
      if (ZoSceneUtil::DialogYes(*this)) {
        // The stage stays paused, and the popped dialog stays with the scene (the menu buttons, not the
        // direction pad), until the scene has left.
        HideSubtitle(true);
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->StopAll();
        // An abandoned stage is not booked. A solo run left during stage 7 still has position 7
        // from the booking of stage 6 and resumes there.
        mState.ChangeState(&ZoSceneGameMain::StateLeave, this);
      } else {
        ZoSceneUtil::CloseDialog(*this);
        ZoSceneUtil::EnableSoftKeys(true);
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Pause(false);
        mState.ChangeState(&ZoSceneGameMain::StateStageMain, this);
        // Entering at step 2 resumes the paused script; an earlier step would start the stage
        // again.
        mState.SetSequence(2);
      }
      break;
    case 5: {
      // Must run before StateInterimResult, which expects mStageIndex to point past the stage just
      // booked.
      BookStage(mStagePlayed);
      mState.ChangeState(&ZoSceneGameMain::StateInterimResult, this);
      break;
    }
  }
  return 0;
}

// Stores the outcome of the current stage and advances mStageIndex. A pair run writes only to the
// context data. A solo run also saves its position after each stage, and after the last one has
// the run judged.
void ZoSceneGameMain::BookStage(bool played) {
  Quarvo::PageFlow::AssetLoadUtil::UnloadAssets();
  ZoGameEngine* engine = mGameEngine.Get();
  // A null manager marks a stage that was not played; the tests below then give no success and no
  // secret.
  ZoCommandManager* manager = played && engine ? engine->CommandManager() : nullptr;
  const ZoStageInfo::Stage* stage = CurrentStage();
  if (!SoloRun()) {
    // The outcome is keyed by MainID, by which the final result finds the stage again. Without a
    // played stage the runner's result is not read.
    if (stage) ZoSaveData::ContextData().StageResultPair[stage->MainID] = played && engine->Result() == 1;
    if (ZoAudioManager* audio = ZoAudioManager::Instance())
      audio->PlayOneShot(manager && manager->GetVariable("result") == 1 ? "se_bell" : "se_cancel");
    ++mStageIndex;
    return;
  }
  // The runner's result that counts as success depends on the mode: 1 for Pelmora, 2 for Dolvani.
  const int success = GameMode == ZoConst::GameMode::Pelmora ? 1 : 2;
  // The saved position already names the next stage, while the result goes into the slot of this
  // one: booking stage 4 stores position 5 and fills slot 3.
  mIntermit->StageIndex = mStageIndex + 1;
  mIntermit->StageResults[static_cast<size_t>(mStageIndex - 1)] = manager && engine->Result() == success;
  if (manager && stage && manager->GetVariable("secret") == 1) {
    ZoStageInfo* info = ZoApplication::StageInfo();
    auto it = info ? info->Stages().find(stage->MainID) : decltype(info->Stages().end()){};
    // A stage that cannot be found gets number 0, which the range test below turns into a warning.
    // Valid numbers count from 1, so number 7 sets flag 6.
    const int n = info && it != info->Stages().end() ? it->second.StageNo : 0;
    ZoSaveData::Record& record = ZoSaveData::RecordData();
    if (n < 1 || n > static_cast<int>(record.SecretFlags.size())) {
      eng::Log::Warning("ZoSceneGameMain: secret of stage " + std::to_string(stage->MainID) +
                        " without a main-run stage number");
    } else if (!record.SecretFlags[static_cast<size_t>(n - 1)]) {
      record.SecretFlags[static_cast<size_t>(n - 1)] = true;
      ZoSaveData::Instance().Save(ZoSaveData::DataKind::Record);
    }
  }
  ++mStageIndex;
  // The run is judged before saving, because JudgeResult puts the saved position back to 0 and
  // updates the record. Saving first would keep a position past the last stage.
  if (mStageIndex > mStageCount) {
    if (ZoStageInfo* info = ZoApplication::StageInfo())
      JudgeResult(GameMode, *mIntermit, ZoSaveData::RecordData(), ZoSaveData::ContextData(), *info);
    ZoSaveData::Instance().Save(IntermitKind());
    ZoSaveData::Instance().Save(ZoSaveData::DataKind::Record);
  } else {
    ZoSaveData::Instance().Save(IntermitKind());
  }
}

// Turns the results of a finished run into the Recent scores and updates best, worst and clear
// count. With a recent sum of 50, a maximum of 80 and a minimum of 40, a new sum of 85 replaces
// the maximum, leaves the minimum and counts as better than last time.
void ZoSceneGameMain::JudgeResult(ZoConst::GameMode gameMode, ZoSaveData::Intermit& intermit,
                                  ZoSaveData::Record& record, ZoSaveData::Context& context,
                                  const ZoStageInfo& stages) {
  using RT = ZoConst::RecordType;
  const int mode = static_cast<int>(gameMode);
  // Must be read before SetScoresByResults overwrites the Recent scores, or the comparison with
  // the last run would compare the new sum with itself.
  const int old = record.GetScoreSum(mode, RT::Recent);
  record.SetScoresByResults(mode, RT::Recent, intermit.StageResults, stages);
  const int max = record.GetScoreSum(mode, RT::Maximum);
  const int min = record.GetScoreSum(mode, RT::Minimum);
  const int now = record.GetScoreSum(mode, RT::Recent);
  const int count = record.GameClearCount[static_cast<size_t>(mode)];
  // Sums are compared, but the scores of all categories are copied. On a tie the newer scores are
  // taken, and a first clear sets both maximum and minimum, whatever they held.
  if (now >= max || count == 0) record.GetScores(mode, RT::Maximum) = record.GetScores(mode, RT::Recent);
  if (min >= now || count == 0) record.GetScores(mode, RT::Minimum) = record.GetScores(mode, RT::Recent);
  context.RecordBetterThanLast = old < now;
  context.RecordPerfect = record.GetScoreSumInPercent(mode, RT::Recent) == 100;
  // The count stops at 100, so it cannot overflow its 8 bits.
  record.GameClearCount[static_cast<size_t>(mode)] = static_cast<uint8_t>(std::min(count + 1, 100));
  // Position 0 makes the next start a new run. Only the saved position is reset; the scene's own
  // mStageIndex stays past the end, which StateFinalResult relies on.
  intermit.StageIndex = 0;
}

int ZoSceneGameMain::StateInterimResult() {
  ZoGameEngine* engine = mGameEngine.Get();
  switch (mState.Sequence()) {
    case 0:
      // BookStage has already moved the index on, so the remainder is 1 right after a full block:
      // after stage 5 the index is 6, after stage 10 it is 11.
      if (SoloRun() && mStageIndex % STAGES_PER_BLOCK == 1) {
        int s = 0;
        // These are the result slots of the block just finished. With the index at 11 they are 5
        // to 9, the results of stages 6 to 10.
        for (int i = mStageIndex - 6; i <= mStageIndex - 2; ++i)
          if (i >= 0 && mIntermit->StageResults[static_cast<size_t>(i)]) ++s;
        // The block number counts from 1: index 11 gives block 2, logged as chapter 1. Its image
        // parameter is 301 for Pelmora and 401 for Dolvani.
        const int b = (mStageIndex - 1) / STAGES_PER_BLOCK;
        eng::Log::Info("chapter:" + std::to_string(b - 1));
        eng::Log::Info("chapter score:" + std::to_string(s));
        const bool pelmora = GameMode == ZoConst::GameMode::Pelmora;
        const int p = ZoDesignParams::GetParam((pelmora ? INTERIM_IMAGE_PARAM_PELMORA : INTERIM_IMAGE_PARAM_DOLVANI) + b);
        ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::None, ZoSoftKeys::Label::None);
        // The image's values are static, so they are handed over before the script is started.
        ZoIntermitResultImage::GameMode = static_cast<int>(GameMode);
        ZoIntermitResultImage::ResultIndex = s;
        ZoIntermitResultImage::ImageIndex = p;
        if (engine) engine->StartScript("s004");
        const int textId = (pelmora ? COMMENT_TEXT_ID_PELMORA : COMMENT_TEXT_ID_DOLVANI) + s;
        // The callback runs later, so it holds a Ref and looks the runner up again then. If the
        // runner is gone or idle by that time, no comment is shown.
        eng::Ref<ZoGameEngine> runner = mGameEngine;
        Quarvo::Utility::CoroutineCommon::CallWaitForSeconds(COMMENT_DELAY, this, [runner, textId] {
          ZoGameEngine* e = runner.Get();
          if (!e || !e->Running()) return;
          if (ZoSubtitleManager* subtitles = ZoSubtitleManager::Instance())
            subtitles->Show(ZoText::GetTextOfHorizontalLabel(textId), false, COMMENT_FADE);
        });
      }
      // Also reached when no block has ended. No script was started in that case, so step 1 finds
      // the runner idle and goes on.
      mState.SetSequence(1);
      break;
    case 1:
      if (!engine || !engine->Running()) {
        HideSubtitle(false);
        mState.ChangeState(&ZoSceneGameMain::StateFinalResult, this);
      }
      break;
  }
  return 0;
}

int ZoSceneGameMain::StateFinalResult() {
  // The run is over once the index has passed the last stage: with 10 stages, at 11.
  if (mStageIndex > mStageCount) {
    ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::None, ZoSoftKeys::Label::None);
    // Copied first so that nothing is read from this scene after the change to the next one.
    const ZoConst::GameMode mode = GameMode;
    mState.ChangeState(nullptr);
    if (auto* next = dynamic_cast<ZoSceneFinalResult*>(ChangeScene("ZoSceneFinalResult"))) next->GameMode = mode;
    else eng::Log::Error("ZoSceneGameMain: scene template 'GameScenes/ZoSceneFinalResult' not found");
  } else {
    // Back to step 0 of the stage routine, which checks the position BookStage has moved to.
    mState.ChangeState(&ZoSceneGameMain::StateStageMain, this);
  }
  return 0;
}

// Entered only after a Yes in the pause dialog; a finished run leaves through StateFinalResult
// instead.
int ZoSceneGameMain::StateLeave() {
  switch (mState.Sequence()) {
    case 0:
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->StopAll();
      ZoSceneUtil::EnableSoftKeys(false);
      ZoSceneUtil::FadeOut();
      mState.SetSequence(1);
      break;
    case 1:
      if (ZoSceneUtil::FadeFinished()) {
        // Clearing the state keeps the scene change from being asked for again on a later frame.
        mState.ChangeState(nullptr);
        if (!ChangeScene("ZoSceneMainMenu"))
          eng::Log::Error("ZoSceneGameMain: scene template 'GameScenes/ZoSceneMainMenu' not found");
      }
      break;
  }
  return 0;
}

ZO_REGISTER(ZoSceneGameMain) {
  Base<ZoScene>("ZoScene");
  Field("GameMode", &ZoSceneGameMain::GameMode);
  Field("DemoMode", &ZoSceneGameMain::DemoMode);
}
