/*
 * Checks the percent hit test and the weighted draw. The number of decimal places in a
 * percentage's text sets the range of the draw, so the text form and the place count are tested
 * first, then the hit test built on them. Random results are pinned by seeding the shared
 * generator, or compared with expected shares over many draws.
 */
#include "library/Utility/ProbabilityCalclator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

using Quarvo::Utility::ProbabilityCalclator;

namespace {

struct PlacesCase {
  float percent;
  const char* text;
  int places;
};

// Lets a failing case be shown by its text instead of its raw bytes.
void PrintTo(const PlacesCase& c, std::ostream* os) { *os << c.text; }

class DecimalPlacesTest : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(DecimalPlacesTest, FollowsTheDefaultTextForm) {
  const PlacesCase& c = GetParam();
  EXPECT_EQ(ProbabilityCalclator::TextForm(c.percent), c.text);
  EXPECT_EQ(ProbabilityCalclator::DecimalPlaces(c.percent), c.places);
}

// Places are the characters after the point in the text, exponent included: "1E-05" has no point
// and gives 0, while "1.5E-05" has "5E-05" after it and gives 5.
INSTANTIATE_TEST_SUITE_P(Values, DecimalPlacesTest,
                         ::testing::Values(PlacesCase{30, "30", 0}, PlacesCase{12.5f, "12.5", 1},
                                           PlacesCase{0.25f, "0.25", 2}, PlacesCase{0.1f, "0.1", 1},
                                           PlacesCase{100, "100", 0}, PlacesCase{1e-5f, "1E-05", 0},
                                           PlacesCase{1.5e-5f, "1.5E-05", 5},
                                           PlacesCase{33.33333f, "33.33333", 5}));

// The hit test is one draw in [0, 100 * 10^places), true below percent * 10^places.
TEST(ProbabilityCalclatorTest, PercentHitMatchesTheDrawAgainstTheThreshold) {
  struct Case {
    float percent;
    int range;
    int threshold;
  };
  for (const Case& c : {Case{30, 100, 30}, Case{12.5f, 1000, 125}, Case{0.25f, 10000, 25}}) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
      eng::Random::Seed(seed);
      const int draw = eng::Random::Range(0, c.range);
      // Seeding again with the same value makes the hit test see the draw just taken. For 12.5
      // there is one decimal place, so the draw is from 0 to 999 and hits below 125.
      eng::Random::Seed(seed);
      EXPECT_EQ(ProbabilityCalclator::DetectFromPercent(c.percent), draw < c.threshold)
          << c.percent << " seed " << seed;
    }
  }
}

TEST(ProbabilityCalclatorTest, ZeroNeverHitsAndHundredAlwaysHits) {
  eng::Random::Seed(11);
  for (int i = 0; i < 500; ++i) {
    EXPECT_FALSE(ProbabilityCalclator::DetectFromPercent(0));
    EXPECT_TRUE(ProbabilityCalclator::DetectFromPercent(100));
    // Above 100 the threshold, 250, lies past the whole range of 0 to 99, so every draw hits.
    EXPECT_TRUE(ProbabilityCalclator::DetectFromPercent(250.0f));
  }
}

TEST(ProbabilityCalclatorTest, AllZeroWeightsLogAndFallBackToTheFirstKey) {
  eng::Log::Clear();
  const std::vector<std::pair<std::string, float>> dict = {{"a", 0}, {"b", 0}};
  EXPECT_EQ(ProbabilityCalclator::DetermineFromDict(dict), "a");
  EXPECT_TRUE(eng::Log::Contains("E 抽選ができませんでした"));
}

TEST(ProbabilityCalclatorTest, WeightedDrawSkipsZeroWeightsAndFollowsInsertionOrder) {
  eng::Random::Seed(21);
  eng::Log::Clear();
  // The zero weight comes first on purpose: the lowest possible draw must pass over it and land on
  // x.
  const std::vector<std::pair<char, int>> dict = {{'z', 0}, {'x', 1}, {'y', 3}};
  int x = 0, y = 0;
  for (int i = 0; i < 4000; ++i) {
    const char k = ProbabilityCalclator::DetermineFromDict(dict);
    ASSERT_NE(k, 'z');
    (k == 'x' ? x : y)++;
  }
  // The weights add up to 4, so x expects 1/4. The tolerance is about six standard deviations for
  // 4000 draws.
  EXPECT_NEAR(x / 4000.0, 0.25, 0.04);
  EXPECT_NEAR(y / 4000.0, 0.75, 0.04);
}

}  // namespace
