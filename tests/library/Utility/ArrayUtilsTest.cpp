/*
 * Checks the weighted index choice, the shuffle and the random element pick by seeding the
 * engine's random generator. Frequencies are compared for the weighted choice, and for the shuffle
 * the exact sequence of draws. The generator is global, so a test that depends on its numbers
 * seeds it first.
 */
#include "library/Utility/ArrayUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/Random.h"

using Quarvo::Utility::ArrayUtils;

namespace {

struct IndexCase {
  std::vector<int> weights;
  std::map<int, double> expectedShare;  // index -> share of draws
};

void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << "weights";
  for (int w : c.weights) *os << " " << w;
}

class GetRandomIndexTest : public ::testing::TestWithParam<IndexCase> {};

// The expected shares add up to 1, so an index that is never drawn also fails the test: its share
// would turn up as an excess on another index.
TEST_P(GetRandomIndexTest, ReturnsOnlyWeightedIndicesInProportion) {
  const IndexCase& c = GetParam();
  eng::Random::Seed(7);
  constexpr int N = 4000;
  std::map<int, int> seen;
  for (int i = 0; i < N; ++i) ++seen[ArrayUtils::GetRandomIndex(c.weights)];
  for (auto& [index, count] : seen) {
    ASSERT_TRUE(c.expectedShare.count(index)) << "unexpected index " << index;
    // With 4000 draws the standard error of a share is at most about 0.008, so 0.05 leaves ample
    // room.
    EXPECT_NEAR(count / double(N), c.expectedShare.at(index), 0.05) << "index " << index;
  }
}

// Entries of weight zero are never chosen, and an empty or all-zero list gives -1. Weights 1 and 3
// add up to 4, which gives shares of 0.25 and 0.75.
INSTANTIATE_TEST_SUITE_P(Tables, GetRandomIndexTest,
                         ::testing::Values(IndexCase{{0, 5, 0, 5}, {{1, 0.5}, {3, 0.5}}},
                                           IndexCase{{}, {{-1, 1.0}}}, IndexCase{{0, 0}, {{-1, 1.0}}},
                                           IndexCase{{3}, {{0, 1.0}}},
                                           IndexCase{{1, 3}, {{0, 0.25}, {1, 0.75}}}));

TEST(ArrayUtilsTest, WeightSumBeyondThirtyTwoBitsIsRefused) {
  // Each weight fits in a signed 32-bit integer, but their sum of 4000000000 exceeds its maximum
  // of 2147483647.
  EXPECT_EQ(ArrayUtils::GetRandomIndex({2000000000, 2000000000}), -1);
}

// The shuffle draws n-1 numbers with upper bounds n, n-1, ..., 2 (a Fisher-Yates from the end).
TEST(ArrayUtilsTest, ShuffleDrawsOncePerStepWithShrinkingBounds) {
  const std::vector<std::string> original = {"a", "b", "c", "d", "e"};
  for (uint64_t seed : {1u, 2u, 3u, 99u}) {
    eng::Random::Seed(seed);
    std::vector<int> js;
    // The same draws are made by hand first. The upper bound is exclusive: bound 5 picks the
    // partner for index 4, and bound 2 the one for index 1.
    for (int bound = 5; bound >= 2; --bound) js.push_back(eng::Random::Range(0, bound));
    // Serves as a marker: the number after the shuffle can match it only if the shuffle used up
    // just as many draws, four for five elements.
    const int after = eng::Random::Range(0, 1000000);

    std::vector<std::string> expected = original;
    for (int i = 4, k = 0; i >= 1; --i, ++k) std::swap(expected[i], expected[js[k]]);

    eng::Random::Seed(seed);
    const std::vector<std::string> arg = original;
    const std::vector<std::string> shuffled = ArrayUtils::ArrayShuffle(arg);
    EXPECT_EQ(arg, original);
    EXPECT_EQ(shuffled, expected);
    EXPECT_EQ(eng::Random::Range(0, 1000000), after) << "draw count differs";
  }
}

TEST(ArrayUtilsTest, ShortArraysAreCopiedWithoutDraws) {
  for (const std::vector<int>& arr : {std::vector<int>{}, std::vector<int>{42}}) {
    eng::Random::Seed(5);
    // The same marker as in the shuffle test: an unchanged next number shows that nothing was
    // drawn.
    const int next = eng::Random::Range(0, 1000000);
    eng::Random::Seed(5);
    EXPECT_EQ(ArrayUtils::ArrayShuffle(arr), arr);
    EXPECT_EQ(eng::Random::Range(0, 1000000), next);
  }
}

TEST(ArrayUtilsTest, RandomValueCoversEveryElement) {
  eng::Random::Seed(3);
  const std::vector<int> arr = {10, 20, 30};
  std::map<int, int> seen;
  for (int i = 0; i < 300; ++i) ++seen[ArrayUtils::GetRandomArrayValue(arr)];
  EXPECT_EQ(seen.size(), 3u);
  for (auto& [v, n] : seen) EXPECT_TRUE(v == 10 || v == 20 || v == 30);
}

}  // namespace
