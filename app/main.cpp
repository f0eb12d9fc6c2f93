// The game's entry point: the engine's run with the first scene "GameScenes/Boot".
#include "app/PelmoraApp.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

int main(int argc, char** argv) {
  return eng::Run(argc, argv, PelmoraApp(), [] {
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
