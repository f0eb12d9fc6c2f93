// The stage catalogue: every stage by main id and the stage lists of the Pelmora, Dolvani and pair runs.
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/ZoConst.h"
#include "core/ZospDatabase.h"

class ZoStageInfo {
 public:
  struct Stage {
    int MainID = 0;
    int StageNo = 0;
    int StageNo2 = 0;
    int Score = 0;  // bit i: counts for score category i (pair stages: bits 0..2 are the pair categories)
    std::string Title;
    std::string Comment;
    std::string Secret;
  };

  ZoStageInfo();
  ZoStageInfo(const ZoStageInfo&) = delete;  // the lists point into mStages
  ZoStageInfo& operator=(const ZoStageInfo&) = delete;

  // Builds every table from the master data of ZoSharedRes; false (logged) when it is missing or holds
  // a duplicate main id.
  bool Load();
  bool Load(const ZospDatabase& db);

  // Empty slots are null. Callers must not change the tables.
  const std::map<int, Stage>& Stages() const { return mStages; }
  const std::array<const Stage*, ZoConst::StageCountVellu>& StageList1() const { return mStageList1; }
  const std::array<const Stage*, ZoConst::StageCountDolvani>& StageList2() const { return mStageList2; }
  const std::vector<const Stage*>& StageList3() const { return mStageList3; }
  const std::array<int, ZoConst::ScoreCategoryCount>& StagesCategory1() const { return mStagesCategory1; }
  const std::array<int, ZoConst::ScoreCategoryCount>& StagesCategory2() const { return mStagesCategory2; }

 private:
  void Clear();

  std::map<int, Stage> mStages;
  std::array<const Stage*, ZoConst::StageCountVellu> mStageList1{};
  std::array<const Stage*, ZoConst::StageCountDolvani> mStageList2{};
  std::vector<const Stage*> mStageList3;
  std::array<int, ZoConst::ScoreCategoryCount> mStagesCategory1{};
  std::array<int, ZoConst::ScoreCategoryCount> mStagesCategory2{};
};
