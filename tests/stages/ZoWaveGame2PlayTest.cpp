// The pair stadium wave on two buttons ("pw02"), played in-process: player 1 on the on-screen Space,
// player 2 on Right Ctrl. One shared score.
#include "tests/stages/StagePlayer.h"

namespace stagetest {
namespace {

TEST(ZoWaveGame2PlayTest, PlayerOneCatchingEveryWaveScoresForThePair) {
  auto [result, secret] = PlayPairScript("pw02", "Right Ctrl", [](int f, const WaveWatcher& w, const auto&) {
    Presses p;
    p.space = w.RoseAt(f, {5});
    return p;
  });
  EXPECT_EQ(result, "1");
  EXPECT_EQ(secret, "0");
}

TEST(ZoWaveGame2PlayTest, NoRaiseFails) {
  auto [result, secret] = PlayPairScript("pw02", "Right Ctrl", [](int, const WaveWatcher&, const auto&) {
    return Presses{};
  });
  EXPECT_EQ(result, "0");
  EXPECT_EQ(secret, "0");
}

TEST(ZoWaveGame2PlayTest, RaisesAtTheEndsOfTheRowShowOffAndFail) {
  // Each wave: player 2 as it starts (place 1), player 1 as it ends (place 15): six raises out of time.
  auto [result, secret] = PlayPairScript("pw02", "Right Ctrl", [](int f, const WaveWatcher& w, const auto&) {
    Presses p;
    p.p2Key = w.RoseAt(f, {1});
    p.space = w.RoseAt(f, {15});
    return p;
  });
  EXPECT_EQ(result, "0");
  EXPECT_EQ(secret, "1");
}

}  // namespace
}  // namespace stagetest
