// Drives stage objects of a fixture script in-process through their hooks, as the script's `function` does,
// and reads the script variables they answer in.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "presentation/SpriteTextCustom.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"

namespace stagetest {

class StageObjects {
 public:
  // Boots the game on `script` from the fixture folder tests/stages/fixtures/<fixture> and steps until the
  // objects the script makes at frame 0 have had their first update.
  StageObjects(const std::string& fixture, const std::string& script, uint64_t seed = 1)
      : mGame(std::make_unique<InProcessGame>(
            "ZoScenePlayScript", script,
            std::vector<fs::path>{fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures" / fixture}, seed)) {
    eng::Log::SetEcho(false);
    eng::Log::Clear();
    for (int i = 0; i < 600 && Manager() == nullptr; ++i) Step();
    Steps(3);
  }
  ~StageObjects() { eng::Log::SetEcho(true); }
  bool Ok() const { return mGame->Ok() && Manager() != nullptr; }

  void Step(const std::function<void()>& input = nullptr) { mGame->Frame(input); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }

  static ZoCommandManager* Manager() {
    auto* engine = eng::World::Get().FindComponent<ZoGameEngine>();
    return engine ? engine->CommandManager() : nullptr;
  }
  static eng::Object* Find(const std::string& id) {
    ZoCommandManager* m = Manager();
    return m ? m->Find(id) : nullptr;
  }
  // Calls the hook `method` on the stage object `id`, as `<function id func/>` does.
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
  static float Var(const std::string& name) { return Manager()->GetVariable(name); }
  static void SetVar(const std::string& name, float v) { Manager()->SetVariable(name, v); }
  // The glyph text shown by the label `label` below the object `id` ("" without one).
  static std::string Shown(const std::string& id, const std::string& label = "line") {
    eng::Object* o = Find(id);
    eng::Object* l = o ? o->FindChild(label) : nullptr;
    SpriteTextCustom* s = l ? l->GetComponent<SpriteTextCustom>() : nullptr;
    return s ? s->Text : "";
  }
  // How many log lines since the game booted equal `line` (with its level prefix).
  static int Logged(const std::string& line) {
    int n = 0;
    for (const std::string& l : eng::Log::Lines()) n += l == line;
    return n;
  }

 private:
  std::unique_ptr<InProcessGame> mGame;
};

}  // namespace stagetest
