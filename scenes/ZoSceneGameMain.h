// A whole run of stages: Pelmora (100 stages in catalogue order), Dolvani (50, the opposite outcome counts)
// or the pair run (10 drawn pair stages). For each stage: the stage-number card, the stage script on the
// scene's stage runner, the pause dialog behind the on-screen Esc, and the booking into the mode's resume
// record (saved after every stage); the interim comment after every fifth stage; the judging into the
// record after the last one, then the final result.
#pragma once
#include <string>
#include <vector>

#include "core/ZoConst.h"
#include "core/ZoSaveData.h"
#include "core/ZoScene.h"
#include "core/ZoStageInfo.h"
#include "core/ZoStateManager.h"
#include "engine/Object.h"

class ZoGameEngine;

class ZoSceneGameMain : public ZoScene {
 public:
  ZoConst::GameMode GameMode = ZoConst::GameMode::Pelmora;  // set by the caller
  bool DemoMode = false;  // loop the run's stages without booking anything

  // The hand-over from the scene that opened this one, before its first update.
  void SetRun(ZoConst::GameMode mode, bool demoMode = false) {
    GameMode = mode;
    DemoMode = demoMode;
  }

  int StageIndex() const { return mStageIndex; }
  int StageCount() const { return mStageCount; }
  const std::vector<const ZoStageInfo::Stage*>& StageList() const { return mStageList; }
  ZoGameEngine* GameEngine() const { return mGameEngine.Get(); }

  // The stage count of a run of `mode` with at most `cap` stages.
  static int StageCountOf(ZoConst::GameMode mode, int cap);
  // The script name of a main id: four digits ("0012").
  static std::string ScriptName(int mainId);
  // Judges a finished solo run into the record (recent, maximum and minimum rows, clear count) and resets
  // the resume position; saves nothing.
  static void JudgeResult(ZoConst::GameMode mode, ZoSaveData::Intermit& intermit, ZoSaveData::Record& record,
                          ZoSaveData::Context& context, const ZoStageInfo& stages);
  // The pair run's stages: ten from `startIndex` on in the pair list, or (startIndex < 0) drawn from the three
  // pair categories (three, three and four, in a shuffled category order), each stage once. Empty slots of the
  // list and empty categories are skipped, each with one warning line. Logs "target stage lists : ...".
  static std::vector<const ZoStageInfo::Stage*> ChoosePairStages(const ZoStageInfo& info, int startIndex);
  // Takes MainStageCountCap from "--stage-count-cap N" when given.
  static void ReadStageCountCap();

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  int StateIntroduction();
  int StateStageMain();
  int StateInterimResult();
  int StateFinalResult();
  int StateLeave();

  bool SoloRun() const { return GameMode == ZoConst::GameMode::Pelmora || GameMode == ZoConst::GameMode::Dolvani; }
  ZoSaveData::DataKind IntermitKind() const {
    return GameMode == ZoConst::GameMode::Pelmora ? ZoSaveData::DataKind::Intermit1 : ZoSaveData::DataKind::Intermit2;
  }
  // The current stage, or null for an empty position.
  const ZoStageInfo::Stage* CurrentStage() const;
  // Books the current stage (step 5): success bit, secret, next position, judging or resume file.
  void BookStage(bool played);

  ZoStateManager mState;
  eng::Ref<ZoGameEngine> mGameEngine;
  std::vector<const ZoStageInfo::Stage*> mStageList;
  ZoSaveData::Intermit* mIntermit = nullptr;  // into the save data's single instance, which outlives scenes
  int mStageIndex = 0;
  int mStageCount = 0;
  bool mStagePlayed = false;
  bool mFirstFrame = true;  // the current position ran its script (false: skipped)
};
