// What the engine is told about this game: its name, its data folder, its resource folders and options.
#pragma once
#include "engine/Engine.h"

// Every executable of the game (the game, its tests, tools and benchmarks) runs with this.
const eng::AppInfo& PelmoraApp();
