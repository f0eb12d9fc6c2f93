// The pair run's stage draw on small catalogues: empty slots of the pair list and empty pair categories are
// skipped with one warning line each, and a stage of several categories is drawn once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/ZoStageInfo.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "scenes/ZoSceneGameMain.h"

namespace {

ZospDatabase Parse(const std::string& json) {
  ZospDatabase db;
  std::string error;
  EXPECT_TRUE(ZospDatabase::Parse(json, db, error)) << error;
  return db;
}

int Warnings(const std::string& start) {
  int n = 0;
  for (const std::string& l : eng::Log::Lines())
    if (l.rfind("W " + start, 0) == 0) ++n;
  return n;
}

class ZoScenePairDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    eng::Log::Clear();
  }
  void TearDown() override { eng::Log::SetEcho(true); }
};

TEST_F(ZoScenePairDrawTest, StartIndexSkipsEmptySlots) {
  // Pair numbers 201, 202 and 205: slots 2 and 3 are empty, and so is every slot after 4.
  ZospDatabase db = Parse(R"({"StageMaster": [
    {"uniqueId": 501, "stageNo2": 201, "makenai": true},
    {"uniqueId": 502, "stageNo2": 202, "omoiyari": true},
    {"uniqueId": 505, "stageNo2": 205, "tokekomu": true}
  ]})");
  ZoStageInfo info;
  ASSERT_TRUE(info.Load(db));
  struct Case {
    int start;
    std::vector<int> ids;
  };
  const Case cases[] = {{0, {501, 502, 505}}, {1, {502, 505}}, {4, {505}}, {20, {501, 502}}};
  for (const Case& c : cases) {
    eng::Log::Clear();
    std::vector<int> ids;
    for (const ZoStageInfo::Stage* s : ZoSceneGameMain::ChoosePairStages(info, c.start)) {
      ASSERT_NE(s, nullptr) << "start " << c.start;
      ids.push_back(s->MainID);
    }
    EXPECT_EQ(ids, c.ids) << "start " << c.start;
    EXPECT_EQ(Warnings("ZoSceneGameMain: pair list slot "), 10 - static_cast<int>(c.ids.size())) << "start " << c.start;
  }
  eng::Log::Clear();
  ZoSceneGameMain::ChoosePairStages(info, 0);
  EXPECT_EQ(Warnings("ZoSceneGameMain: pair list slot 2 (stage number 203) is empty, skipped"), 1);
}

TEST_F(ZoScenePairDrawTest, EmptyCategoryIsSkippedWithOneWarning) {
  // Only the first category has stages: its three draws are taken, the other two categories give none.
  ZospDatabase db = Parse(R"({"StageMaster": [
    {"uniqueId": 501, "stageNo2": 201, "makenai": true},
    {"uniqueId": 502, "stageNo2": 202, "makenai": true},
    {"uniqueId": 503, "stageNo2": 203, "makenai": true},
    {"uniqueId": 504, "stageNo2": 204, "makenai": true},
    {"uniqueId": 505, "stageNo2": 205, "makenai": true}
  ]})");
  ZoStageInfo info;
  ASSERT_TRUE(info.Load(db));
  for (uint64_t seed = 0; seed < 6; ++seed) {
    eng::Random::Seed(seed);
    eng::Log::Clear();
    const auto chosen = ZoSceneGameMain::ChoosePairStages(info, -1);
    EXPECT_EQ(Warnings("ZoSceneGameMain: pair category 1 has no stages"), 1);
    EXPECT_EQ(Warnings("ZoSceneGameMain: pair category 2 has no stages"), 1);
    EXPECT_EQ(Warnings("ZoSceneGameMain: pair category 0"), 0);
    // Draws 0-2, 3-5 and 6-9 each come from one category; the first category's may be any of them.
    EXPECT_GE(chosen.size(), 3u) << "seed " << seed;
    EXPECT_LE(chosen.size(), 4u) << "seed " << seed;
    std::set<const ZoStageInfo::Stage*> distinct(chosen.begin(), chosen.end());
    EXPECT_EQ(distinct.size(), chosen.size());
    EXPECT_EQ(distinct.count(nullptr), 0u);
  }
  ZoStageInfo empty;
  eng::Log::Clear();
  EXPECT_TRUE(ZoSceneGameMain::ChoosePairStages(empty, -1).empty());
  EXPECT_EQ(Warnings("ZoSceneGameMain: pair category "), 3);
  EXPECT_TRUE(ZoSceneGameMain::ChoosePairStages(empty, 3).empty());
}

TEST_F(ZoScenePairDrawTest, StageOfSeveralCategoriesIsDrawnOnce) {
  // Four stages, each in all three categories: ten draws would take some twice if a drawn stage stayed
  // in the other categories' lists.
  ZospDatabase db = Parse(R"({"StageMaster": [
    {"uniqueId": 501, "stageNo2": 201, "makenai": true, "omoiyari": true, "tokekomu": true},
    {"uniqueId": 502, "stageNo2": 202, "makenai": true, "omoiyari": true, "tokekomu": true},
    {"uniqueId": 503, "stageNo2": 203, "makenai": true, "omoiyari": true, "tokekomu": true},
    {"uniqueId": 504, "stageNo2": 204, "makenai": true, "omoiyari": true, "tokekomu": true}
  ]})");
  ZoStageInfo info;
  ASSERT_TRUE(info.Load(db));
  for (uint64_t seed = 0; seed < 6; ++seed) {
    eng::Random::Seed(seed);
    const auto chosen = ZoSceneGameMain::ChoosePairStages(info, -1);
    std::set<const ZoStageInfo::Stage*> distinct(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen.size(), 4u) << "seed " << seed;
    EXPECT_EQ(distinct.size(), chosen.size()) << "seed " << seed;
  }
}

}  // namespace
