#include "online/SteamManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

void SteamManager::SteamAPIDebugTextHook(int /*nSeverity*/, const std::string& pchDebugText) {
  eng::Log::Warning(pchDebugText);
}

void SteamManager::OnCreate() { eng::Destroy(GetObject()); }

void SteamManager::OnRemove() {
  if (s_instance == this) s_instance = nullptr;
}

ZO_REGISTER(SteamManager) {}
