/*
 * Checks the easing curves as plain functions, through the lookup by type and as played over
 * frames. The curve tests need no engine; the playing test starts routines on a component and
 * steps a headless runner, collecting the reported values in a vector. Those values are then
 * compared with the same curve functions.
 */
#include "library/Utility/EasingUtils.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/World.h"

namespace {
using Quarvo::Utility::EasingUtils;
using Quarvo::Utility::Routine;
using E = EasingUtils::EaseType;

TEST(EasingUtilsTest, CurvesAtTheirEndsAndKnownPoints) {
  for (int t = 0; t <= 32; ++t) {
    const auto type = static_cast<E>(t);
    // The exponential curves miss their ends by a small step, for example 2^-10 = 0.0009765625 at
    // 0 for EaseInExpo; the table below holds their exact values.
    if (type == E::InExpo || type == E::OutExpo || type == E::InOutExpo) continue;
    SCOPED_TRACE(t);
    EXPECT_NEAR(EasingUtils::EasingFunction(type)(0), 0, 1e-6);
    EXPECT_NEAR(EasingUtils::EasingFunction(type)(1), 1, 1e-6);
  }
  // Linear clamps 1.5 to 1 while Clerp lets it through. EaseInOutQuint at 0.25 is 16 x 0.25^5 =
  // 0.015625.
  struct Case {
    float (*f)(float);
    float v, want;
  } cases[] = {
      {EasingUtils::Linear, 1.5f, 1},           {EasingUtils::Clerp, 1.5f, 1.5f},
      {EasingUtils::Spring, 0, 0},              {EasingUtils::Spring, 1, 1},
      {EasingUtils::EaseInExpo, 0, 0.0009765625f}, {EasingUtils::EaseOutExpo, 1, 0.9990234375f},
      {EasingUtils::EaseInOutExpo, 0, 0.00048828125f}, {EasingUtils::EaseInOutExpo, 1, 0.99951171875f},
      {EasingUtils::EaseInOutSine, 0.5f, 0.5f}, {EasingUtils::EaseOutBounce, 0.5f, 0.765625f},
      {EasingUtils::EaseInBack, 0.5f, -0.0876975f}, {EasingUtils::EaseInQuad, 0.5f, 0.25f},
      {EasingUtils::EaseOutCubic, 0.5f, 0.875f}, {EasingUtils::EaseInOutQuint, 0.25f, 0.015625f},
      {EasingUtils::EaseOutCirc, 0.5f, 0.8660254f}, {EasingUtils::EaseInBounce, 0.5f, 0.234375f},
      {EasingUtils::EaseOutBounce, 0.95f, 0.9845312f}, {EasingUtils::EaseOutElastic, 0.5f, 1.015625f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.f(c.v), c.want, 1e-5) << c.v;
  EXPECT_GT(EasingUtils::EaseOutBack(0.7f), 1.0f);  // overshoots before settling
}

TEST(EasingUtilsTest, LookupIsCachedAndFallsBackToLinear) {
  // Comparing addresses shows that both calls return the same stored function.
  EXPECT_EQ(&EasingUtils::EasingFunction(E::OutBounce), &EasingUtils::EasingFunction(E::OutBounce));
  // 40 lies beyond the types 0 to 32 looped over above.
  const auto& other = EasingUtils::EasingFunction(static_cast<E>(40));
  EXPECT_EQ(other(0.25f), 0.25f);
  EXPECT_EQ(other(2), 1);
}

// An empty component, there to own the routines.
class Host : public eng::Component {};

TEST(EasingUtilsTest, PlayReportsEveryFrameAndEndsOnTheCurvesEnd) {
  eng::HeadlessRunner runner{eng::Options{}};
  ASSERT_TRUE(runner.Ok());
  Host* host = eng::World::Get().CreateObject("host")->AddComponent<Host>();
  runner.Step();
  std::vector<float> seen;
  // The callback holds seen by reference, so the vector must outlive the routine.
  Routine::Start(*host, EasingUtils::PlayEasing(1, E::OutQuad, [&seen](float v) { seen.push_back(v); }));
  for (int i = 0; i < 70; ++i) runner.Step();
  EXPECT_NEAR(static_cast<double>(seen.size()), 60, 1);
  EXPECT_NEAR(seen.front(), EasingUtils::EaseOutQuad(1.0f / 60), 1e-6);  // already one frame on
  EXPECT_EQ(seen.back(), EasingUtils::EaseOutQuad(1));
  std::vector<float> none;
  // A duration of zero ends without a single report.
  Routine::Start(*host, EasingUtils::PlayLinearEasing(0, [&none](float v) { none.push_back(v); }));
  runner.Step();
  EXPECT_TRUE(none.empty());
}
}  // namespace
