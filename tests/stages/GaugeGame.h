// The gauge stages' in-process fixture: a fixture script of tests/stages/fixtures/gauge played on the bare
// stage-runner scene, with the stick, the on-screen Space, the script's variables and the gauge's pieces at
// hand between frames.
#pragma once
#include <string>

#include "core/ZoAudioManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "presentation/SpriteSimple.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"

namespace gaugetest {

inline stagetest::fs::path Fixtures() {
  return stagetest::fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures/gauge";
}

class GaugeGame {
 public:
  // `gauge` is the id the script gives the gauge object.
  GaugeGame(const std::string& script, std::string gauge)
      : mGame("ZoScenePlayScript", script, {Fixtures()}, 1), mGauge(std::move(gauge)) {
    EXPECT_TRUE(mGame.Ok());
    for (int i = 0; i < 300 && !Gauge(); ++i) Frames(1);  // the scene starts the script
    EXPECT_NE(Gauge(), nullptr) << script;
    Frames(2);  // the gauge's first update
  }

  // n frames with the stick's y held at `stickY`; `space` presses the on-screen Space in the first of them.
  void Frames(int n, float stickY = 0, bool space = false) {
    for (int i = 0; i < n; ++i) {
      const bool press = space && i == 0;
      mGame.Frame([&] {
        Q_InGamebtnController::Q_Input = {0, stickY, 0};
        if (press) Q_InGameBtn::Space_InGame = true;
      });
    }
    Q_InGamebtnController::Q_Input = {0, 0, 0};
  }
  // One Space press, then frames enough for the next press to be a new one.
  void Press() {
    Frames(1, 0, true);
    Frames(2);
  }

  eng::Object* Gauge() const { return eng::World::Get().Find(mGauge); }
  void Call(const std::string& hook) const {
    if (eng::Object* g = Gauge()) g->SendMessage(hook);
  }
  float Var(const std::string& name) const {
    eng::Object* g = Gauge();
    eng::Object* root = g ? g->Parent() : nullptr;
    ZoGameEngine* engine = root ? root->GetComponent<ZoGameEngine>() : nullptr;
    ZoCommandManager* m = engine ? engine->CommandManager() : nullptr;
    return m ? m->GetVariable(name) : -999;
  }
  // The SpriteSimple of the gauge's child `name`, or null.
  SpriteSimple* Sprite(const std::string& name) const {
    eng::Object* g = Gauge();
    eng::Object* c = g ? g->FindChild(name) : nullptr;
    return c ? c->GetComponent<SpriteSimple>() : nullptr;
  }
  // How often `line` was logged since the game started.
  int Logged(const std::string& line) {
    for (const std::string& l : mGame.NewLogLines()) mLog.push_back(l);
    int n = 0;
    for (const std::string& l : mLog) n += l == line;
    return n;
  }

 private:
  stagetest::InProcessGame mGame;
  std::string mGauge;
  std::vector<std::string> mLog;
};

}  // namespace gaugetest
