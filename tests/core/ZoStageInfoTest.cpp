/*
 * Feeds small JSON master tables through the parser and the loaders and checks the lists, counts,
 * log lines and error texts that result. Failures come at two levels: Parse refuses malformed rows
 * and hands back a message, while Load refuses duplicate ids and logs one line. The text and
 * design parameter tables are shared instances, whereas each stage table is local to its test.
 */
#include "core/ZoStageInfo.h"

#include <gtest/gtest.h>

#include "core/ZoDesignParams.h"
#include "core/ZoText.h"
#include "engine/Log.h"

namespace {

// For input that has to parse. A failure is reported with the parser's message but does not end
// the test, since ASSERT macros cannot be used in a function that returns a value.
ZospDatabase Parse(const std::string& json) {
  ZospDatabase db;
  std::string error;
  EXPECT_TRUE(ZospDatabase::Parse(json, db, error)) << error;
  return db;
}

TEST(ZoStageInfoTest, RowsLandInTheirListsAndCategoryCounts) {
  // The rows sit on the range edges. stageNo 100 takes list 1's last slot, 99, and 101 gets none.
  // stageNo2 50 takes slot 49 of list 2; 201 to 227 map to list 3 by subtracting 201, so 227 lands
  // in slot 26 and 228 nowhere.
  ZospDatabase db = Parse(R"({"StageMaster": [
    {"uniqueId": 0, "stageNo": 5, "makenai": true},
    {"uniqueId": 12, "stageNo": 7, "stageNo2": 3, "makenai": true, "ouyou": true,
     "titleId": "10012", "commentId": 12012, "secretId": "11012"},
    {"uniqueId": 13, "stageNo": 100, "stageNo2": 50, "omoiyari": true},
    {"uniqueId": 14, "stageNo": 101, "stageNo2": 227},
    {"uniqueId": 15, "stageNo2": 228, "witSa": true},
    {"uniqueId": 16, "stageNo2": 201, "makenai": true, "omoiyari": true, "tokekomu": true},
    {"uniqueId": 17, "stageNo": 7, "oyakume": true}
  ]})");
  ZoStageInfo info;
  ASSERT_TRUE(info.Load(db));

  struct Case {
    int mainId;
    int list1Slot, list2Slot, list3Slot;  // -1: in no slot of that list
    // One bit per flag: makenai 1, omoiyari 2, tokekomu 4, oyakume 8, witSa 16, ouyou 32. Stage 16
    // has the first three, 1 + 2 + 4 = 7.
    int score;
  };
  const Case cases[] = {
      {12, -1, 2, -1, 1 | 32},  // list 1 slot 6 was taken over by stage 17 (a later row wins)
      {13, 99, 49, -1, 2},
      {14, -1, -1, 26, 0},
      {15, -1, -1, -1, 16},
      {16, -1, -1, 0, 7},
      {17, 6, -1, -1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mainId);
    ASSERT_EQ(info.Stages().count(c.mainId), 1u);
    // Slots point at the entries of Stages(), so addresses are compared. Each loop also proves
    // that no other slot holds the stage; with -1 none may.
    const ZoStageInfo::Stage* s = &info.Stages().at(c.mainId);
    EXPECT_EQ(s->Score, c.score);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(info.StageList1()[i] == s, i == c.list1Slot) << "list 1 slot " << i;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(info.StageList2()[i] == s, i == c.list2Slot) << "list 2 slot " << i;
    ASSERT_EQ(info.StageList3().size(), 27u);
    for (int i = 0; i < 27; ++i) EXPECT_EQ(info.StageList3()[i] == s, i == c.list3Slot) << "list 3 slot " << i;
  }
  // The row with id 0 is dropped although its stageNo is in range, and it adds nothing to the
  // counts below.
  EXPECT_EQ(info.Stages().count(0), 0u);
  const ZoStageInfo::Stage& twelve = info.Stages().at(12);
  // Ids may be strings or numbers in the JSON; both arrive as strings.
  EXPECT_EQ(twelve.Title, "10012");
  EXPECT_EQ(twelve.Comment, "12012");
  EXPECT_EQ(twelve.Secret, "11012");
  // Both rows at position 7 count in list 1's categories; stage 12 also counts in list 2's.
  EXPECT_EQ(info.StagesCategory1(), (std::array<int, 6>{1, 1, 0, 1, 0, 1}));
  // Entry n counts the stages with score bit n: stage 12 adds to entries 0 and 5, stage 13 to
  // entry 1. Stage 16 is in list 3 and counts in neither array.
  EXPECT_EQ(info.StagesCategory2(), (std::array<int, 6>{1, 1, 0, 0, 0, 1}));
}

TEST(ZoStageInfoTest, DuplicateIdsFailWithOneLineNamingTheId) {
  eng::Log::SetEcho(false);
  struct Case {
    const char* json;
    const char* line;
    int which;  // 0 stages, 1 texts, 2 design parameters
  };
  const Case cases[] = {
      {R"({"StageMaster": [{"uniqueId": 4}, {"uniqueId": 4}]})",
       "E master data: duplicate stage id 4 in StageMaster", 0},
      {R"({"TextMaster1": [{"id": 20000, "text": []}], "TextMaster3": [{"id": 20000, "text": []}]})",
       "E master data: duplicate text id 20000 in TextMaster3", 1},
      {R"({"DesignParamMaster": [{"id": 10, "value": 1}, {"id": 10, "value": 2}]})",
       "E master data: duplicate design parameter id 10 in DesignParamMaster", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The whole log is compared below, so lines from the previous case must go first.
    eng::Log::Clear();
    ZospDatabase db = Parse(c.json);
    ZoStageInfo info;
    // Text ids are unique across the tables, not just within one: 20000 in TextMaster1 clashes
    // with 20000 in TextMaster3.
    bool ok = c.which == 0 ? info.Load(db) : c.which == 1 ? ZoText::Instance().Load(db) : ZoDesignParams::Instance().Load(db);
    EXPECT_FALSE(ok);
    EXPECT_EQ(eng::Log::Lines(), std::vector<std::string>{c.line});
  }
  eng::Log::SetEcho(true);
}

TEST(ZoStageInfoTest, MalformedMasterDataIsRefusedWithTheRowNamed) {
  // Rows and array entries are numbered from 0. Both DesignParamMaster rows lack a value, and only
  // the first is named.
  const std::pair<const char*, const char*> cases[] = {
      {"{", "not a JSON object"},
      {R"({"StageMaster": [{"uniqueId": "x"}]})", "StageMaster row 0: 'uniqueId' is not an integer"},
      {R"({"DesignParamMaster": [{"id": 1}, {"id": 2, "param": 3}]})",
       "DesignParamMaster row 0: 'value' missing or not an integer"},
      {R"({"TextMaster2": [{"id": 1, "text": ["a", 2]}]})", "TextMaster2 row 0: 'text' entry 1 is not a string"},
  };
  for (const auto& [json, message] : cases) {
    ZospDatabase db;
    std::string error;
    EXPECT_FALSE(ZospDatabase::Parse(json, db, error));
    EXPECT_EQ(error, message);
  }
}

TEST(ZoDesignParamsTest, AbsentIdGivesZero) {
  ZospDatabase db = Parse(R"({"DesignParamMaster": [{"id": 13, "value": 60}, {"id": 500, "value": -2}]})");
  ASSERT_TRUE(ZoDesignParams::Instance().Load(db));
  EXPECT_EQ(ZoDesignParams::GetParam(13), 60);
  EXPECT_EQ(ZoDesignParams::GetParam(500), -2);
  // A caller cannot tell an absent id from a stored 0.
  EXPECT_EQ(ZoDesignParams::GetParam(14), 0);
}

}  // namespace
