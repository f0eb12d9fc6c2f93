// A fixture script of tests/stages/fixtures played in-process, with the pair's keys pressed from the test
// (PairKeysFixture), started without its extra frame and, when asked, once the stage object's first update
// has hidden a sibling.
#pragma once
#include <string>

#include "tests/stages/PairKeysFixture.h"

namespace stagetest {

class PairKeysStage : public PairKeysFixture {
 protected:
  // Starts the fixture script and steps until its frame 0 has run and, when given, the sibling `hiddenFirst`
  // has been hidden by the stage object's first update.
  void Play(const std::string& script, const std::string& hiddenFirst = "") {
    mGame = std::make_unique<InProcessGame>("ZoScenePlayScript", script,
                                            std::vector<fs::path>{fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures"},
                                            1);
    ASSERT_TRUE(mGame->Ok());
    for (int i = 0; i < 100 && !Manager(); ++i) Frame();
    ASSERT_NE(Manager(), nullptr);
    if (hiddenFirst.empty()) return;
    for (int i = 0; i < 100 && (!Find(hiddenFirst) || Shown(hiddenFirst)); ++i) Frame();
    ASSERT_FALSE(Shown(hiddenFirst));
  }
  // Player 2's key goes down (true) or up at the start of the next frame.
  void Key(const std::string& name, bool down) {
    if (down) KeyDown(name);
    else KeyUp(name);
  }
};

}  // namespace stagetest
