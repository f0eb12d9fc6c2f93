// One effect object alone on the bare stage-runner scene (scripts in tests/stages/fixtures/effect), played
// in-process so a test can set the script's variables and the Space flag between frames and look at the
// object after each frame.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"

namespace stagetest {

class EffectStage {
 public:
  // Plays fixture script "effect_<name>"; its object is named "effect".
  explicit EffectStage(const std::string& name)
      : mGame("ZoScenePlayScript", "effect_" + name,
              {fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures/effect"}, 1) {}
  bool Ok() const { return mGame.Ok(); }

  // Steps n frames with the Space flag held or not; false once the game quit.
  bool Frames(int n, bool space = false) {
    for (int i = 0; i < n; ++i) {
      const bool running = mGame.Frame([space] { Q_InGameBtn::Space_InGame = space; });
      const std::vector<std::string> lines = mGame.NewLogLines();
      mLog.insert(mLog.end(), lines.begin(), lines.end());
      if (!running) return false;
    }
    return true;
  }
  // Steps until `done` holds after a frame; false when `limit` frames pass first.
  bool Until(const std::function<bool()>& done, int limit, bool space = false) {
    for (int i = 0; i < limit; ++i) {
      if (!Frames(1, space)) return false;
      if (done()) return true;
    }
    return false;
  }

  eng::Object* Effect() const { return eng::World::Get().Find("effect"); }
  ZoCommandManager* Manager() const {
    eng::Object* effect = Effect();
    eng::Object* parent = effect ? effect->Parent() : nullptr;
    ZoGameEngine* engine = parent ? parent->GetComponent<ZoGameEngine>() : nullptr;
    return engine ? engine->CommandManager() : nullptr;
  }
  void Set(const std::string& var, float v) {
    if (ZoCommandManager* m = Manager()) m->SetVariable(var, v);
  }
  float Get(const std::string& var) const {
    ZoCommandManager* m = Manager();
    return m ? m->GetVariable(var) : -1;
  }
  long LogCount(const std::string& line) const { return std::count(mLog.begin(), mLog.end(), line); }

 private:
  InProcessGame mGame;
  std::vector<std::string> mLog;
};

}  // namespace stagetest
