// The record view's verdict rules and chart drawing.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/Resources.h"
#include "presentation/SpritePolygon.h"
#include "presentation/SpriteSimple.h"
#include "scenes/ZoIntermitResult.h"
#include "scenes/ZoIntermitResultImage.h"
#include "scenes/ZoRecordView.h"

namespace {

// Gives each test a fresh headless engine, since the views are built in eng::World. The rule tests
// further down call static functions and do without it.
class ZoRecordViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Options o;
    o.headless = true;
    mRunner = std::make_unique<eng::HeadlessRunner>(o);
    ASSERT_TRUE(mRunner->Ok()) << mRunner->Error();
  }
  void TearDown() override { mRunner.reset(); }
  // Builds the least a chart needs: a root with the view and a child with the polygon. The sprite
  // and the mode are set before Init, and tests call SetupScore only afterwards.
  ZoRecordView* NewView(ZoConst::GameMode mode) {
    eng::Object* root = eng::World::Get().CreateObject("view", nullptr);
    eng::Object* poly = eng::World::Get().CreateObject("polygon", root);
    poly->AddComponent<SpritePolygon>();
    ZoRecordView* v = root->AddComponent<ZoRecordView>();
    v->ChartSprite = poly->GetComponent<SpritePolygon>();
    v->SetGameMode(mode);
    v->Init();
    return v;
  }
  std::unique_ptr<eng::HeadlessRunner> mRunner;
};

TEST(ZoRecordViewRules, RankLimits) {
  struct Case {
    float best;
    int rank;
  } cases[] = {
      {0.0f, 0}, {50 / 100.0f, 0}, {0.51f, 1}, {62 / 100.0f, 2}, {0.7f, 2},  // 0.62f widens above 0.62
      {74 / 100.0f, 3}, {86 / 100.0f, 4}, {0.99f, 4}, {100 / 100.0f, 5},
  };
  // 0.5 is exact in binary and stays at rank 0, while 0.51 is already 1. Rank 5 needs the full 1:
  // 0.99 still gives 4.
  for (const Case& c : cases) EXPECT_EQ(ZoRecordView::RankOf(c.best), c.rank) << c.best;
}

TEST(ZoRecordViewRules, PairCombinationAndLevel) {
  const float e = 0.00001f;  // the adjustment SetupScore adds
  struct Case {
    float a, b, c;
    // The text tells which rates share the maximum: 21601 to 21603 for two of them, 21604 to 21606
    // for a single one, 21600 when all are equal, however high. The level falls as the rates rise.
    // The cases fit s as ten times the mean, rounded: 0.1, 0.1 and 0.9 average 0.367, which gives
    // 4.
    int text, level;  // level 0 is "2pRecord_07" and text 21700
  } cases[] = {
      {0.5f, 0.5f, 0.2f, 21601, 4},  // s = 4: "2pRecord_03", 21704
      {1, 1, 1, 21600, 0},           // s = 10
      {0.5f, 0.2f, 0.5f, 21602, 4},
      {0.2f, 0.5f, 0.5f, 21603, 4},
      {0.9f, 0.2f, 0.1f, 21604, 4},
      {0.2f, 0.9f, 0.1f, 21605, 4},
      {0.1f, 0.1f, 0.9f, 21606, 4},  // a = b < c; s = 4
      {0, 0, 0, 21600, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoRecordView::PairComboTextId(c.a + e, c.b + e, c.c + e), c.text) << c.a << " " << c.b << " " << c.c;
    EXPECT_EQ(ZoRecordView::PairLevel(c.a + e, c.b + e, c.c + e), c.level) << c.a << " " << c.b << " " << c.c;
  }
}

TEST_F(ZoRecordViewTest, BestCategoryIsTheFirstOfEqualMaxima) {
  ZoRecordView* v = NewView(ZoConst::GameMode::Pelmora);
  // Entries 1 and 2 tie at 0.75, and the earlier one wins. 0.75 lies just above the limit of 0.74,
  // hence rank 3.
  v->SetupScore({0.4f, 0.75f, 0.75f, 0.2f, 0.1f, 0.3f});
  EXPECT_EQ(v->RecordMaxCategory, 1);
  EXPECT_EQ(v->RecordRank, 3);
  // The same view is scored again, so nothing of the first result may remain.
  v->SetupScore({0, 0, 0, 0, 0, 0});
  EXPECT_EQ(v->RecordMaxCategory, 0);
  EXPECT_EQ(v->RecordRank, 0);
}

TEST_F(ZoRecordViewTest, ChartCornersGrowAndKeepFivePercent) {
  ZoRecordView* v = NewView(ZoConst::GameMode::Pelmora);
  v->SetupScore({0.8f, 0, 1, 0.3f, 0.5f, 0.29f});
  SpritePolygon* poly = v->ChartSprite.Get();
  v->UpdateChart(0.5f);
  // A reference, read again after the second UpdateChart, so it shows the new corners.
  const auto& pts = poly->Vertices();
  // The centre, six corners, and the first corner once more.
  ASSERT_EQ(pts.size(), 8u);
  EXPECT_FLOAT_EQ(pts[0].y, 0);
  // The argument caps the rate and does not scale it: scaling would give 0.4 here.
  EXPECT_NEAR(pts[1].y, 148 * 0.5f, 1e-3);          // rate 0.8 drawn at 0.5
  EXPECT_NEAR(pts[2].x, 128 * 0.05f, 1e-3);         // rate 0 at 5 %
  EXPECT_NEAR(pts[7].y, pts[1].y, 1e-6);            // closes the polygon
  v->UpdateChart(1);
  // The tolerance is smaller than 128 * 0.00001 = 0.00128, so this fails if the small adjustment
  // is left out.
  EXPECT_NEAR(pts[6].x, -128 * (0.29f + 0.00001f), 1e-3);
}

TEST_F(ZoRecordViewTest, PairViewHasThreeCorners) {
  ZoRecordView* v = NewView(ZoConst::GameMode::PelmoraPair);
  EXPECT_EQ(v->ScoreCategoryCount(), 3);
  v->SetupScore({0.5f, 0.5f, 0.2f});
  v->UpdateChart(1);
  // The centre, three corners, and the first corner again.
  EXPECT_EQ(v->ChartSprite.Get()->Vertices().size(), 5u);
}

TEST_F(ZoRecordViewTest, PairViewShowsThePictureOfItsLevel) {
  // The prefab is needed here because NewView builds no picture object.
  auto tpl = eng::Resources::LoadTemplate("GamePrefabs/RecordViewPair");
  ASSERT_NE(tpl, nullptr);
  eng::Object* root = eng::World::Get().Instantiate(*tpl);
  ZoRecordView* v = root->GetComponent<ZoRecordView>();
  ASSERT_NE(v, nullptr);
  v->SetGameMode(ZoConst::GameMode::PelmoraPair);
  v->Init();
  SpriteSimple* picture = root->FindPath("msg/vore")->GetComponent<SpriteSimple>();
  ASSERT_NE(picture, nullptr);
  // Equal rates r give the level 10 r: 0.8 and above the best picture, 0.2 and below the worst.
  const struct {
    float rate;
    const char* name;
  } cases[] = {{1.0f, "2pRecord_07"}, {0.8f, "2pRecord_07"}, {0.7f, "2pRecord_06"}, {0.6f, "2pRecord_05"},
               {0.5f, "2pRecord_04"}, {0.4f, "2pRecord_03"}, {0.3f, "2pRecord_02"}, {0.2f, "2pRecord_01"},
               {0.0f, "2pRecord_01"}};
  for (const auto& c : cases) {
    v->SetupScore({c.rate, c.rate, c.rate});
    const auto expected = eng::Resources::Load<eng::Texture>(std::string("GameTextures/record/") + c.name);
    ASSERT_NE(expected, nullptr) << c.name;
    // Compares the texture handles, so it counts on Load giving the same texture for the same
    // path.
    EXPECT_EQ(picture->Texture, expected) << c.rate;
  }
}

TEST(ZoIntermitResultRules, PicturePathsAndCommentFrame) {
  // Result pictures are numbered from 1, so 3 becomes 04, while GetImagePath uses its number
  // unchanged.
  EXPECT_EQ(ZoIntermitResultImage::GetResultPath(3), "result/result04");
  EXPECT_EQ(ZoIntermitResultImage::GetImagePath(7), "result/intermediateResult07");
  EXPECT_EQ(ZoIntermitResultImage::GetVellitorPath(0), "result/result00");
  EXPECT_EQ(ZoIntermitResultImage::GetVellitorPath(1), "result/result00Boke");
  // The frame is held within 0 to 6: 9 becomes 6 and -2 becomes 0.
  EXPECT_EQ(ZoIntermitResult::FrameOf(9), 6);
  EXPECT_EQ(ZoIntermitResult::FrameOf(-2), 0);
  EXPECT_EQ(ZoIntermitResult::FrameOf(3), 3);
}

}  // namespace
