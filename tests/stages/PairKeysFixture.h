// A fixture script of tests/stages/fixtures played in-process, with presses made from the test: player 1's
// on-screen direction buttons (a flag set for one frame, as a tap sets it) and player 2's own keys.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "presentation/ZoSpriteAnimation.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"

namespace stagetest {

class PairKeysFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& k : mHeld) eng::Input::KeyUp(eng::Input::KeyFromName(k.c_str()));
    Q_InGamebtnController::Q_IsA = Q_InGamebtnController::Q_IsD = false;
    Q_InGamebtnController::Q_IsS = Q_InGamebtnController::Q_IsW = false;
    mGame.reset();
  }

  // Starts the fixture script and steps until its frame 0 has run.
  void Play(const std::string& script) {
    mGame = std::make_unique<InProcessGame>("ZoScenePlayScript", script,
                                            std::vector<fs::path>{fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures"},
                                            1);
    ASSERT_TRUE(mGame->Ok());
    for (int i = 0; i < 100 && !Manager(); ++i) Frame();
    Frame();
    ASSERT_NE(Manager(), nullptr);
  }

  // Player 1 taps an on-screen direction button ('A', 'D', 'W' or 'S') in the next frame.
  void Tap(char button) { mTap = button; }
  // Player 2's key by name ("Left", "Down"...), down or up from the next frame on.
  void KeyDown(const std::string& key) { mChange.emplace_back(key, true); }
  void KeyUp(const std::string& key) { mChange.emplace_back(key, false); }

  void Frame() {
    mGame->Frame([this] {
      if (mTapped) Q_InGamebtnController::Q_ReturnBtnType(Q_InGamebtnController::Q_Type::None);  // released
      mTapped = mTap != 0;
      switch (mTap) {
        case 'A': Q_InGamebtnController::Q_Input = Q_InGamebtnController::Q_ReturnBtnType(Q_InGamebtnController::Q_Type::A); break;
        case 'D': Q_InGamebtnController::Q_Input = Q_InGamebtnController::Q_ReturnBtnType(Q_InGamebtnController::Q_Type::D); break;
        case 'W': Q_InGamebtnController::Q_Input = Q_InGamebtnController::Q_ReturnBtnType(Q_InGamebtnController::Q_Type::W); break;
        case 'S': Q_InGamebtnController::Q_Input = Q_InGamebtnController::Q_ReturnBtnType(Q_InGamebtnController::Q_Type::S); break;
        default: Q_InGamebtnController::Q_Input = {0, 0, 0};
      }
      mTap = 0;
      for (const auto& [key, down] : mChange) {
        const eng::Key k = eng::Input::KeyFromName(key.c_str());
        if (down) {
          eng::Input::KeyDown(k);
          mHeld.insert(key);
        } else {
          eng::Input::KeyUp(k);
          mHeld.erase(key);
        }
      }
      mChange.clear();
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
  static float Var(const std::string& name) { return Manager() ? Manager()->GetVariable(name) : -9999; }
  static int Anim(const std::string& name) {
    eng::Object* o = Find(name);
    auto* a = o ? o->GetComponent<ZoSpriteAnimation>() : nullptr;
    return a ? a->AnimationIndex : -1;
  }
  static bool Shown(const std::string& name) {
    eng::Object* o = Find(name);
    if (!o) return false;
    for (auto* r : o->GetComponentsInChildren<eng::MeshRenderer>(true))
      if (r->Enabled()) return true;
    return false;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : mLog)
      if (l == line) ++n;
    return n;
  }
  int CountStartingWith(const std::string& prefix) const {
    int n = 0;
    for (const std::string& l : mLog) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  // Calls a hook by name on the object, as the script's `function` does.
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

 protected:
  std::unique_ptr<InProcessGame> mGame;

 private:
  char mTap = 0;
  bool mTapped = false;
  std::vector<std::pair<std::string, bool>> mChange;
  std::set<std::string> mHeld;
  std::vector<std::string> mLog;
};

}  // namespace stagetest
