// The application object: root of the scene stack. On creation it loads the master data and the save files;
// on its first update it sets the volume and pushes the start-up scene.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "core/ZoConst.h"
#include "core/ZoScene.h"
#include "core/ZoStageInfo.h"

class ZoApplication : public ZoScene {
 public:
  eng::ObjectHandle StartupScene;  // scene data; not read
  // Scene pushed at start-up; the --start-scene option overrides it.
  std::string StartupSceneName = "ZoScenePlaceholder";
  eng::ObjectHandle Banner;  // the advertising banner object, when the first scene holds one

  // The single instance; when none exists, creates an object "ZoApplication" holding one.
  static ZoApplication* Instance();
  // The stage catalogue, or null when no application exists.
  static ZoStageInfo* StageInfo();
  // True once the creation sequence ran to its end (master data and save files loaded).
  bool Started() const { return mStartupComplete; }

  // Master volume of volume step 0..5 (clamped).
  float GetVolumeFromIndex(int index) const;
  // Volume step i = design parameter 10 + i, in percent.
  void LoadSoundVolume();
  void AdjustMainCamera();

  void OnCreate() override;
  void OnFirstUpdate() override;

  // Hooks set from static initialisers by the layers above; one each, null runs nothing.
  // The check asks in the creation sequence whether the store platform is up; false stops the start-up
  // there (the online layer's SteamManager). The start hook runs in the first update, after the volume and
  // before the start-up scene is pushed (the script layer's subtitle overlay switches itself on).
  static void SetPlatformCheck(bool (*check)()) { sPlatformCheck = check; }
  static void SetStartHook(void (*hook)()) { sStartHook = hook; }

 private:
  static inline eng::Ref<ZoApplication> mInstance;
  static inline bool (*sPlatformCheck)() = nullptr;  // constant-initialised: safe to set from static init
  static inline void (*sStartHook)() = nullptr;
  std::unique_ptr<ZoStageInfo> mStageInfo;
  std::array<float, ZoConst::VolumeStepCount> mVolumeTable{};
  bool mStartupComplete = false;
};
