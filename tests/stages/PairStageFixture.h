// A small fixture script of tests/stages/fixtures played in-process on the bare stage-runner scene, with the
// two sticks held from the test: player 1's on-screen pad and player 2's arrow keys.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"

namespace stagetest {

class PairStageFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    if (!mP2Key.empty()) eng::Input::KeyUp(eng::Input::KeyFromName(mP2Key.c_str()));
    mGame.reset();
  }

  // Starts the fixture script and steps until its frame 0 has run.
  void Play(const std::string& script) {
    mGame = std::make_unique<InProcessGame>("ZoScenePlayScript", script,
                                            std::vector<fs::path>{fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures"},
                                            1);
    ASSERT_TRUE(mGame->Ok());
    for (int i = 0; i < 100 && !Manager(); ++i) Frame();
    Frame();  // the script's frame 0 has run
    ASSERT_NE(Manager(), nullptr);
  }
  // Player 1's on-screen stick, x of -1, 0 or 1, from the next frame on.
  void HoldP1(float x) { mP1 = x; }
  // Player 2's arrow key (Left for -1, Right for 1, none for 0), from the next frame on.
  void HoldP2(float x) { mP2 = x; }

  // One frame; the log lines it wrote are added to Log().
  void Frame() {
    mGame->Frame([this] {
      Q_InGamebtnController::Q_Input = {mP1, 0, 0};
      const char* want = mP2 < 0 ? "Left" : mP2 > 0 ? "Right" : "";
      if (mP2Key != want) {
        if (!mP2Key.empty()) eng::Input::KeyUp(eng::Input::KeyFromName(mP2Key.c_str()));
        if (*want) eng::Input::KeyDown(eng::Input::KeyFromName(want));
        mP2Key = want;
      }
    });
    for (std::string& l : mGame->NewLogLines()) mLog.push_back(std::move(l));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  static ZoCommandManager* Manager() {
    ZoGameEngine* engine = eng::World::Get().FindComponent<ZoGameEngine>();
    return engine ? engine->CommandManager() : nullptr;
  }
  static eng::Object* Find(const std::string& name) {
    ZoCommandManager* m = Manager();
    return m ? m->Find(name) : nullptr;
  }
  static float X(const std::string& name) {
    eng::Object* o = Find(name);
    return o ? o->LocalPosition().x : -9999;
  }
  static float Var(const std::string& name) { return Manager() ? Manager()->GetVariable(name) : -9999; }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : mLog)
      if (l == line) ++n;
    return n;
  }
  int CountStartingWith(const std::string& prefix) const {
    int n = 0;
    for (const std::string& l : mLog)
      if (l.rfind(prefix, 0) == 0) ++n;
    return n;
  }
  const std::vector<std::string>& Log() const { return mLog; }

 private:
  std::unique_ptr<InProcessGame> mGame;
  float mP1 = 0;
  float mP2 = 0;
  std::string mP2Key;
  std::vector<std::string> mLog;
};

}  // namespace stagetest
