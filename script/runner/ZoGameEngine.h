// The stage runner: a scene component that plays one stage script at a time for its scene. It reads the
// script, fades the screen in, steps the command manager once per engine frame, fades out when the
// script has finished, clears the script's objects, logs "ScriptEnd" and "ScriptResult = N", waits 30
// frames and goes idle. Its child "GameCamera" draws the trim-window layer into a render target that the
// child "TargetScreen" shows (wobbling when the preference and the script allow it).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ZoConst.h"
#include "core/ZoScene.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptReader.h"

class ZoGameEngine : public ZoScene {
 public:
  static constexpr const char* ResourcePath = "GamePrefabs/";
  static constexpr const char* TEMPLATE_PATH = "GamePrefabs/ZoGameEngine";
  static constexpr const char* SCRIPT_PATH = "GameScripts/";
  static constexpr int FramePerSec = 60;
  static constexpr float SecPerFrame = 1.0f / 60.0f;
  static constexpr int END_WAIT_FRAMES = 30;
  static constexpr int INTERSTITIAL_EVERY = 5;  // script starts per interstitial advertisement

  int Q_Num = 0;  // script starts since the last interstitial advertisement
  std::vector<std::string> ScriptNames;
  int ScriptIndex = 0;
  bool Looping = false;
  bool EndlessMode = false;
  bool PreviewMode = false;
  eng::ObjectHandle EngineRoot;  // not used by code
  ZoConst::GameMode GameMode = ZoConst::GameMode::Pelmora;

  // Instantiates "GamePrefabs/ZoGameEngine" on layer 0; the caller parents it to its scene. Null when the
  // template or its runner is missing.
  static ZoGameEngine* Create();

  // Plays the script "GameScripts/<name>" from the next frame on; refused while a script runs (also
  // during the end's 30-frame wait) and during a preview.
  void StartScript(const std::string& name);
  // A silent menu preview (no advertisement, fader or soft keys); always accepted, starts over.
  void StartScriptAsPreview(const std::string& name);
  // Reads and runs one tick only; nothing calls it.
  void StartScriptOneFrame(const std::string& name);
  // True from the first frame after StartScript until the end's wait is over; a preview stays running.
  bool Running() const { return static_cast<bool>(mState) && static_cast<bool>(mNextState); }

  // The manager of the current (or last) script; null before the first start.
  ZoCommandManager* CommandManager() const { return mCommandManager.get(); }
  // "result" of the current manager; 0 without one.
  int Result() const { return mCommandManager ? mCommandManager->ScriptResult() : 0; }
  void SetResult(int r) {
    if (mCommandManager) mCommandManager->SetScriptResult(r);
  }
  // Pauses or resumes the script (and its looping audio) when a manager exists.
  void Pause(bool pause) {
    if (mCommandManager) mCommandManager->Pause(pause);
  }
  // The script ends at its next tick.
  void EndScript() {
    if (mCommandManager) mCommandManager->HaltCommand();
  }

  // The current state routine, for tests and diagnostics.
  enum class Phase { Idle, Begin, Main, End, Preview, OneFrame };
  Phase CurrentPhase() const;
  int Step() const { return mSequence; }

  eng::Object* TargetScreenTransform() const;
  int FrameCount() const { return mFrameCount; }
  int NextFrame() const { return mNextFrame; }
  void SetNextFrame(int f) { mNextFrame = f; }
  // Logs "MoveFrame = N" and keeps it; nothing reads it.
  void MoveFrame(int frame);
  std::shared_ptr<eng::Template> FindPrefab(const std::string& name) const;

  void OnCreate() override;
  void OnFirstUpdate() override;

 private:
  void StateScriptBegin();
  void StateScriptMain();
  void StateScriptEnd();
  void StateScriptPreview();
  void StateScriptOneFrame();

  // Reads the current name into a fresh manager rooted at the runner. A failed read leaves a defined
  // empty manager (result 0) instead, never the previous script's; false then.
  bool ReadScript();
  // Stage camera and target screen on or off.
  void SetTrimWindow(bool on);
  // Wobble exactly when the preference and the script allow it.
  void ApplyYuragi();
  void EnableSoftKeys(bool enable);
  static void HideSubtitles();

  float mElapsedTime = 0;
  int mFrameCount = 0;
  int mNextFrame = 0;
  int mMoveFrame = -1;
  int mFrame = 0;
  ZoScriptReader mScriptReader;
  std::shared_ptr<ZoCommandManager> mCommandManager;
  eng::Ref<eng::Camera> mGameCamera;
  eng::Ref<eng::MeshRenderer> mTargetScreen;
};
