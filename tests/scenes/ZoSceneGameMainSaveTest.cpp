// A capped Pelmora run played in process on the fixed-outcome test stages: "intermit1.save" and
// "record.save" byte by byte right after every stage is booked and after the judging.
#include "core/ZoApplication.h"
#include "scenes/ZoSceneGameMain.h"
#include "tests/scenes/RunInProcess.h"

namespace scenetest {
namespace {

using RT = ZoConst::RecordType;

// Test stages 1..5 end at once with these outcomes; stage 1 also finds its secret.
constexpr bool SUCCESS[5] = {true, false, true, true, false};

class ZoSceneGameMainSaveTest : public InProcessTest {
 protected:
  // The category hits of the successful positions among the first `count` of the catalogue's run.
  static ZoSaveData::ScoreRow RowOf(int count) {
    ZoSaveData::ScoreRow row{};
    const ZoStageInfo* info = ZoApplication::StageInfo();
    for (int i = 0; i < count; ++i) {
      if (!SUCCESS[i] || !info || !info->StageList1()[static_cast<size_t>(i)]) continue;
      const int mask = info->StageList1()[static_cast<size_t>(i)]->Score;
      for (int c = 0; c < ZoConst::ScoreCategoryCount; ++c)
        if (mask & (1 << c)) ++row[static_cast<size_t>(c)];
    }
    return row;
  }
  static int Sum(const ZoSaveData::ScoreRow& row) {
    int s = 0;
    for (uint8_t v : row) s += v;
    return s;
  }
  // Plays the capped run to the final result, checking both files after every booking.
  void PlayAndCheckEachStage(ZoSaveData::Intermit intermit, const ZoSaveData::Record& before,
                             const ZoSaveData::Record& judged) {
    Boot("ZoSceneGameMain", 5, {MainRunFixture()});
    Step();
    const int saved = Count("I Intermit Data Saved.");
    ZoSaveData::Record record = before;
    for (int k = 1; k <= 5; ++k) {
      SCOPED_TRACE("after stage " + std::to_string(k));
      ASSERT_TRUE(StepUntilLine("I Intermit Data Saved.", saved + k));
      intermit.StageResults[static_cast<size_t>(k - 1)] = SUCCESS[k - 1];
      intermit.StageIndex = k < 5 ? k + 1 : 0;  // the judging resets the position
      if (k == 1) record.SecretFlags[0] = true;
      if (k == 5) record = judged;
      EXPECT_EQ(Bytes(Data() / "intermit1.save"), ZoSaveData::EncodeIntermit(intermit));
      EXPECT_EQ(Bytes(Data() / "record.save"), ZoSaveData::EncodeRecord(record));
    }
    EXPECT_TRUE(StepUntilLine("I audio play one shot:se_graph"));  // the final result follows
    EXPECT_EQ(Count("I Intermit Data Saved."), saved + 5);         // nothing more after the judging
  }
};

TEST_F(ZoSceneGameMainSaveTest, FirstClearCopiesTheRecentRowBothWays) {
  Boot("ZoSceneGameMain", 5, {MainRunFixture()});  // loads the catalogue for RowOf
  const ZoSaveData::ScoreRow row = RowOf(5);
  mRunner.reset();
  ASSERT_GT(Sum(row), 0);

  ZoSaveData::Record judged;
  judged.SecretFlags[0] = true;
  judged.GetScores(0, RT::Recent) = judged.GetScores(0, RT::Maximum) = judged.GetScores(0, RT::Minimum) = row;
  judged.GameClearCount[0] = 1;
  PlayAndCheckEachStage({}, {}, judged);
}

TEST_F(ZoSceneGameMainSaveTest, LaterClearKeepsBetterRowsAndTheCountStopsAt100) {
  Boot("ZoSceneGameMain", 5, {MainRunFixture()});
  const ZoSaveData::ScoreRow row = RowOf(5);
  mRunner.reset();

  // A hundred clears; the best run above this one, the worst below it, the last one equal to it.
  ZoSaveData::Record before;
  before.GameClearCount = {100, 7, 3};
  before.GetScores(0, RT::Maximum) = {9, 9, 9, 9, 9, 9};
  before.GetScores(0, RT::Minimum) = {0, 0, 0, 0, 0, 0};
  before.GetScores(0, RT::Recent) = row;
  before.GetScores(1, RT::Recent) = {1, 2, 3, 4, 5, 6};  // the other mode is left alone
  before.SecretFlags[40] = true;
  before.ExtraScores[1] = 1234;
  WriteBytes(Data() / "record.save", ZoSaveData::EncodeRecord(before));

  ZoSaveData::Record judged = before;
  judged.SecretFlags[0] = true;
  PlayAndCheckEachStage({}, before, judged);
  EXPECT_FALSE(ZoSaveData::ContextData().RecordBetterThanLast);  // equal sums are not better
  EXPECT_FALSE(ZoSaveData::ContextData().RecordPerfect);
}

TEST_F(ZoSceneGameMainSaveTest, NewBestAndNewWorstReplaceTheirRows) {
  Boot("ZoSceneGameMain", 5, {MainRunFixture()});
  const ZoSaveData::ScoreRow row = RowOf(5);
  mRunner.reset();
  ASSERT_GT(Sum(row), 1);

  // Best and worst both below and above this run's sum: with max <= new the best row is replaced, and
  // with min >= new the worst row too.
  ZoSaveData::Record before;
  before.GameClearCount[0] = 4;
  before.GetScores(0, RT::Maximum) = {1, 0, 0, 0, 0, 0};
  before.GetScores(0, RT::Minimum) = {9, 9, 9, 9, 9, 9};
  before.GetScores(0, RT::Recent) = {1, 0, 0, 0, 0, 0};
  WriteBytes(Data() / "record.save", ZoSaveData::EncodeRecord(before));

  ZoSaveData::Record judged = before;
  judged.SecretFlags[0] = true;
  judged.GetScores(0, RT::Recent) = judged.GetScores(0, RT::Maximum) = judged.GetScores(0, RT::Minimum) = row;
  judged.GameClearCount[0] = 5;
  PlayAndCheckEachStage({}, before, judged);
  EXPECT_TRUE(ZoSaveData::ContextData().RecordBetterThanLast);
}

TEST_F(ZoSceneGameMainSaveTest, SecretFoundBeforeIsNotSavedAgain) {
  ZoSaveData::Record before;
  before.SecretFlags[0] = true;
  WriteBytes(Data() / "record.save", ZoSaveData::EncodeRecord(before));
  Boot("ZoSceneGameMain", 5, {MainRunFixture()});
  ASSERT_TRUE(StepUntilLine("I audio play one shot:se_graph"));
  EXPECT_EQ(Count("I Record Data Saved."), 1);  // the judging only
}

}  // namespace
}  // namespace scenetest
