// A fixture script of tests/stages/fixtures played in-process, with the pair's keys pressed from the test:
// player 1's on-screen flags and player 2's own keys (by SDL name), and hooks called as `function` does.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"

namespace stagetest {

class PairKeysStage : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& k : mHeld) eng::Input::KeyUp(eng::Input::KeyFromName(k.c_str()));
    Q_InGamebtnController::Q_IsA = Q_InGamebtnController::Q_IsD = Q_InGamebtnController::Q_IsS = false;
    mGame.reset();
  }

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
    mKeys.push_back({name, down});
  }
  // One frame; its log lines are added to Log().
  void Frame() {
    mGame->Frame([this] {
      for (const auto& [name, down] : mKeys) {
        const eng::Key k = eng::Input::KeyFromName(name.c_str());
        if (down) {
          eng::Input::KeyDown(k);
          mHeld.insert(name);
        } else {
          eng::Input::KeyUp(k);
          mHeld.erase(name);
        }
      }
      mKeys.clear();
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
  static eng::Object* Find(const std::string& name) { return Manager() ? Manager()->Find(name) : nullptr; }
  // Whether the object exists and draws (a hidden object's renderers are off).
  static bool Shown(const std::string& name) {
    eng::Object* o = Find(name);
    if (!o) return false;
    for (auto* r : o->GetComponentsInChildren<eng::MeshRenderer>(true))
      if (r->Enabled()) return true;
    return false;
  }
  static float Var(const std::string& name) { return Manager() ? Manager()->GetVariable(name) : -9999; }
  static void Call(const std::string& id, const std::string& method) {
    eng::Object* o = Find(id);
    ASSERT_NE(o, nullptr) << id;
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
      eng::Component* c = o->ComponentAt(i);
      if (const eng::MethodInfo* m = c->Info() ? c->Info()->FindMethod(method) : nullptr) {
        m->call(c, nullptr);
        return;
      }
    }
    ADD_FAILURE() << "no method " << method << " on " << id;
  }
  int CountStartingWith(const std::string& prefix) const {
    int n = 0;
    for (const std::string& l : mLog) n += l.rfind(prefix, 0) == 0;
    return n;
  }

 private:
  std::unique_ptr<InProcessGame> mGame;
  std::vector<std::pair<std::string, bool>> mKeys;
  std::set<std::string> mHeld;
  std::vector<std::string> mLog;
};

}  // namespace stagetest
