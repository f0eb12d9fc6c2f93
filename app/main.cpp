// The game's entry point: the engine's run with the first scene "GameScenes/Boot".
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

int main(int argc, char** argv) {
  const std::vector<eng::GameOption> options = {
      {"play-script", true, "play one stage script in a bare stage runner"},
      {"stage-count-cap", true, "play runs with at most N stages"},
  };
  return eng::Run(argc, argv, options, [] {
    // Playing one script runs it on the bare stage-runner scene instead of the title.
    eng::Options& o = eng::MutableOptions();
    if (o.game.count("play-script") && o.startScene.empty()) o.startScene = "ZoScenePlayScript";
    auto boot = eng::Resources::LoadTemplate("GameScenes/Boot");
    if (!boot) {
      eng::Log::Error("first scene GameScenes/Boot not found");
      return false;
    }
    return eng::World::Get().Instantiate(*boot) != nullptr;
  });
}
