/*
 * Hooks a platform check into the application's start-up during static initialisation, and
 * registers a component that destroys its own scene object on creation.
 */
#include "online/SteamManager.h"

#include "core/ZoApplication.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

namespace {
// The application's start-up goes on only once the platform is up.
bool PlatformUp() {
  if (!SteamManager::Initialized()) return false;
  eng::Log::Info("SteamManager Initialize Success");
  return true;
}
// The comma expression runs SetPlatformCheck for its side effect; the constant exists to carry
// that call.
[[maybe_unused]] const bool sPlatformCheck = (ZoApplication::SetPlatformCheck(&PlatformUp), true);
}  // namespace

void SteamManager::SteamAPIDebugTextHook(int /*nSeverity*/, const std::string& pchDebugText) {
  eng::Log::Warning(pchDebugText);
}

void SteamManager::OnCreate() { eng::Destroy(GetObject()); }

void SteamManager::OnRemove() {
  if (s_instance == this) s_instance = nullptr;
}

ZO_REGISTER(SteamManager) {}
