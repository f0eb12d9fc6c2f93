// The pair stadium wave with two sticks ("pw01"), played in-process: player 1 pushes the on-screen stick
// up (which player 2's stick also reads), player 2 the Up arrow. Each keeps their own score.
#include "tests/stages/StagePlayer.h"

namespace stagetest {
namespace {

// Player 1 (place 6) raises as place 5 rises; player 2 (place 10) as place 11 rises, once player 1's raise
// of their person is over.
Presses Catch(bool player1, bool player2, int frame, const WaveWatcher& w) {
  Presses p;
  p.stickUp = player1 && w.RoseAt(frame, {5});
  p.p2Key = player2 && w.RoseAt(frame, {11});
  return p;
}

TEST(ZoWaveGameFutariTest, BothCatchingEveryWaveSucceeds) {
  auto [result, secret] = PlayPairScript("pw01", "Up", [](int f, const WaveWatcher& w, const auto&) {
    return Catch(true, true, f, w);
  });
  EXPECT_EQ(result, "1");
  EXPECT_EQ(secret, "0");
}

// One game per test: a game's state does not carry over into the next in one process.
TEST(ZoWaveGameFutariTest, PlayerTwosMissesFailTheStage) {
  auto [result, secret] = PlayPairScript("pw01", "Up", [](int f, const WaveWatcher& w, const auto&) {
    return Catch(true, false, f, w);
  });
  EXPECT_EQ(result, "2");
}

TEST(ZoWaveGameFutariTest, PlayerOnesMissesFailTheStage) {
  auto [result, secret] = PlayPairScript("pw01", "Up", [](int f, const WaveWatcher& w, const auto&) {
    return Catch(false, true, f, w);
  });
  EXPECT_EQ(result, "2");
}

}  // namespace
}  // namespace stagetest
