/*
 * Brings the game up in two phases around one static instance. The creation phase runs the
 * platform check, then loads language, master data and save files in that order, and sets a
 * completion flag only at its end. The first update does nothing without that flag; with it, the
 * volume is set from the loaded data, the start hook runs and the first scene is pushed.
 */
#include "core/ZoApplication.h"

#include <algorithm>

#include "core/ZoAudioManager.h"
#include "core/ZoDesignParams.h"
#include "core/ZoLocalization.h"
#include "core/ZoSaveData.h"
#include "core/ZoText.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/World.h"
#include "library/PageFlow/AssetLoadUtil.h"
#include "library/Utility/Register.h"

ZoApplication* ZoApplication::Instance() {
  if (!mInstance) {
    eng::Object* obj = eng::World::Get().CreateObject("ZoApplication");
    // The return below relies on OnCreate having stored the new component in mInstance.
    obj->AddComponent<ZoApplication>();
  }
  return mInstance.Get();
}

ZoStageInfo* ZoApplication::StageInfo() {
  ZoApplication* app = mInstance.Get();
  return app ? app->mStageInfo.get() : nullptr;
}

float ZoApplication::GetVolumeFromIndex(int index) const {
  // An index outside the table takes the nearest end: -1 reads step 0 and 9 reads step 5.
  return mVolumeTable[static_cast<size_t>(std::clamp(index, 0, ZoConst::VolumeStepCount - 1))];
}

void ZoApplication::LoadSoundVolume() {
  for (int i = 0; i < ZoConst::VolumeStepCount; ++i)
    mVolumeTable[static_cast<size_t>(i)] = static_cast<float>(ZoDesignParams::GetParam(10 + i)) / 100.0f;
}

void ZoApplication::AdjustMainCamera() {
  eng::Log::Info("screen height = " + std::to_string(eng::SCREEN_HEIGHT));
  eng::Log::Info("screen width  = " + std::to_string(eng::SCREEN_WIDTH));
  if (eng::Camera* cam = eng::Camera::Main()) cam->OrthographicSize = 240;
  else eng::Log::Warning("Application: no main camera");
}

void ZoApplication::OnCreate() {
  // A second instance removes itself before it touches the catalogue, camera or save data, so the
  // first one stays in charge.
  if (mInstance && mInstance.Get() != this) {
    eng::Destroy(this);
    return;
  }
  eng::Log::Info("Application Awake");
  mInstance = this;
  mStageInfo = std::make_unique<ZoStageInfo>();
  AdjustMainCamera();
  if (sPlatformCheck && !sPlatformCheck()) return;
  ZoLocalization::SetLocalizeLanguage();
  // Bad master data stops the start-up here; each loader names the fault in one error line.
  if (!ZoText::Instance().Load() || !mStageInfo->Load() || !ZoDesignParams::Instance().Load()) return;
  ZoSaveData& save = ZoSaveData::Instance();
  save.Initialize();
  save.LoadAll();  // damaged or unreadable files are logged and do not stop the start-up
  Quarvo::PageFlow::AssetLoadUtil::LoadAsset<eng::Template>("GameTextures/system", nullptr, false);
  mStartupComplete = true;
}

void ZoApplication::OnFirstUpdate() {
  if (!mStartupComplete) return;  // the creation sequence already logged why
  eng::Log::Info("Application Start");
  // Must run before GetVolumeFromIndex, whose table holds zeros until then. A parameter of 80
  // becomes 0.8.
  LoadSoundVolume();
  if (ZoAudioManager* audio = ZoAudioManager::Instance())
    audio->SetMasterVolume(GetVolumeFromIndex(ZoSaveData::PrefsData().SoundVolume));
  if (sStartHook) sStartHook();
  const std::string& option = eng::CurrentOptions().startScene;
  const std::string scene = option.empty() ? StartupSceneName : option;
  if (!PushScene(scene, false)) eng::Log::Error("Application: start-up scene '" + scene + "' not found");
}

ZO_REGISTER(ZoApplication) {
  Base<ZoScene>("ZoScene");
  Field("StartupScene", &ZoApplication::StartupScene);
  Field("StartupSceneName", &ZoApplication::StartupSceneName);
  Field("Banner", &ZoApplication::Banner);
}
