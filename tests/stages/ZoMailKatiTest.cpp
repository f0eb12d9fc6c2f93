// The keypad click marks: one mark from the start, one more per threshold of "kati" passed, at most one a
// frame, each on the stage's layer; and the New Year mail stage (0048) that counts the taps and judges.
#include <vector>

#include "tests/stages/EffectFixture.h"
#include "tests/stages/StageReplay.h"

namespace {

using stagetest::EffectStage;
using stagetest::ReplayCase;

std::vector<eng::Object*> Marks(eng::Object* effect) {
  std::vector<eng::Object*> marks;
  for (size_t i = 0; effect && i < effect->ChildCount(); ++i) marks.push_back(effect->Child(i));
  return marks;
}

TEST(ZoMailKati, JumpOfTheCountAddsOneMarkAFrameUpToTheMax) {
  EffectStage stage("kati");
  ASSERT_TRUE(stage.Ok());
  ASSERT_TRUE(stage.Until([&] { return stage.Effect() && !Marks(stage.Effect()).empty(); }, 10));
  eng::Object* effect = stage.Effect();
  ASSERT_NE(effect->Layer(), 0) << "the stage is drawn on the trim window's own layer";
  ASSERT_EQ(Marks(effect).size(), 1u);
  ASSERT_TRUE(stage.Frames(3));
  EXPECT_EQ(Marks(effect).size(), 1u) << "no mark before the count passes 3";

  stage.Set("kati", 10);
  std::vector<size_t> counts;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(stage.Frames(1));
    counts.push_back(Marks(effect).size());
  }
  EXPECT_EQ(counts, (std::vector<size_t>{2, 3, 3, 3}));

  // Mark 0 on the object, then (+100, +40) and (0, +80); all drawn by the stage's camera.
  const std::vector<eng::Object*> marks = Marks(effect);
  ASSERT_EQ(marks.size(), 3u);
  const eng::Vec3 at = effect->Position();
  const eng::Vec3 offsets[] = {{0, 0, 0}, {100, 40, 0}, {0, 80, 0}};
  for (size_t i = 0; i < marks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(marks[i]->Position().x, at.x + offsets[i].x, 0.01f);
    EXPECT_NEAR(marks[i]->Position().y, at.y + offsets[i].y, 0.01f);
    EXPECT_EQ(marks[i]->Layer(), effect->Layer());
  }
  stage.Set("kati", 100);
  ASSERT_TRUE(stage.Frames(5));
  EXPECT_EQ(Marks(effect).size(), 3u) << "katiMax marks at most";
}

TEST(ZoMailKati, WithoutATemplateLogsOnceAndMakesNothing) {
  EffectStage stage("kati_bare");
  ASSERT_TRUE(stage.Ok());
  ASSERT_TRUE(stage.Frames(5));
  stage.Set("kati", 10);
  ASSERT_TRUE(stage.Frames(5));
  ASSERT_NE(stage.Effect(), nullptr);
  EXPECT_EQ(stage.Effect()->ChildCount(), 0u);
  EXPECT_EQ(stage.LogCount("E mailkati: no KatiPrefab on 'effect'"), 1);
}

class ZoMailKatiReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoMailKatiReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const stagetest::Outcome out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

// Ten taps by midnight send the mail; nine do not; none at all never starts it.
INSTANTIATE_TEST_SUITE_P(
    Stage, ZoMailKatiReplay,
    ::testing::Values(ReplayCase{"TenTapsSendInTime", "0048", "ZoMailKati_ten.txt", "1", "0"},
                      ReplayCase{"NineTapsAreStillTyping", "0048", "ZoMailKati_nine.txt", "2", "0"},
                      ReplayCase{"NoTapAtAll", "0048", "", "2", "0"}),
    stagetest::CaseName);

}  // namespace
