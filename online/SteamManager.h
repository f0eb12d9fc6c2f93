// Stand-in for a desktop store platform's service, which this build does not have: it always reports
// itself initialised, and a scene object holding the component removes itself at once.
#pragma once
#include <string>

#include "engine/Object.h"

class SteamManager : public eng::Component {
 public:
  static bool Initialized() { return true; }
  // Logs the platform's debug text as a warning; nothing registers it in this build.
  static void SteamAPIDebugTextHook(int nSeverity, const std::string& pchDebugText);
  static SteamManager* Instance() { return s_instance; }

  void OnCreate() override;
  void OnActivate() override {}
  void OnRemove() override;
  void OnFrame() override {}

 private:
  static inline SteamManager* s_instance = nullptr;  // never set in this build
  static inline bool s_EverInitialized = false;
  bool m_bInitialized = false;
};
