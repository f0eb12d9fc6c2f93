/*
 * Builds the stage tables in one pass over the master rows. mStages owns the stages and the run
 * lists point into it, which works because a map never moves its elements. Each load clears
 * everything first, so stage pointers taken earlier become invalid.
 */
#include "core/ZoStageInfo.h"

#include "core/ZoSharedRes.h"
#include "engine/Log.h"

namespace {
int PairFirst() { return static_cast<int>(ZoConst::StageNo2RangeVelluPair.x); }
int PairLast() { return static_cast<int>(ZoConst::StageNo2RangeVelluPair.y); }
}  // namespace

ZoStageInfo::ZoStageInfo() { Clear(); }

void ZoStageInfo::Clear() {
  mStages.clear();
  mStageList1.fill(nullptr);
  mStageList2.fill(nullptr);
  // Both ends of the pair range are included, hence the + 1.
  mStageList3.assign(PairLast() - PairFirst() + 1, nullptr);
  mStagesCategory1.fill(0);
  mStagesCategory2.fill(0);
}

bool ZoStageInfo::Load() {
  const ZospDatabase* db = ZoSharedRes::SceneDatabase();
  return db && Load(*db);
}

bool ZoStageInfo::Load(const ZospDatabase& db) {
  Clear();
  for (const StageMasterEntity& row : db.StageMaster) {
    if (row.uniqueId <= 0) continue;
    Stage s;
    s.MainID = row.uniqueId;
    s.StageNo = row.stageNo;
    s.StageNo2 = row.stageNo2;
    // The order here fixes the category numbers: a row with only makenai and tokekomu set gets 1 +
    // 4 = 5.
    const bool bits[] = {row.makenai, row.omoiyari, row.tokekomu, row.oyakume, row.witSa, row.ouyou};
    for (int i = 0; i < ZoConst::ScoreCategoryCount; ++i)
      if (bits[i]) s.Score |= 1 << i;
    s.Title = row.titleId;
    s.Comment = row.commentId;
    s.Secret = row.secretId;
    auto [it, added] = mStages.emplace(s.MainID, s);
    if (!added) {
      eng::Log::Error("master data: duplicate stage id " + std::to_string(s.MainID) + " in StageMaster");
      // Emptied again so that a failed load never leaves half-filled tables.
      Clear();
      return false;
    }
    const Stage* stage = &it->second;
    // Run positions count from 1 and slots from 0. One stage can sit in the first list by StageNo
    // and in another by StageNo2.
    if (stage->StageNo >= 1 && stage->StageNo <= ZoConst::StageCountVellu) {
      mStageList1[stage->StageNo - 1] = stage;
      for (int i = 0; i < ZoConst::ScoreCategoryCount; ++i)
        if (stage->Score & (1 << i)) ++mStagesCategory1[i];
    }
    if (stage->StageNo2 >= 1 && stage->StageNo2 <= ZoConst::StageCountDolvani) {
      mStageList2[stage->StageNo2 - 1] = stage;
      for (int i = 0; i < ZoConst::ScoreCategoryCount; ++i)
        if (stage->Score & (1 << i)) ++mStagesCategory2[i];
    }
    if (stage->StageNo2 >= PairFirst() && stage->StageNo2 <= PairLast())
      mStageList3[stage->StageNo2 - PairFirst()] = stage;
  }
  return true;
}
