// The bare test scene of `pelmora --play-script NAME`: one stage runner plays the script NAME; when the
// runner goes idle (or in the last frame of --frames) the scene logs the script variables "result" and
// "secret" as "result = V" and "secret = V" and quits.
#include <charconv>
#include <string>

#include "core/ZoScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Time.h"
#include "library/Utility/Register.h"
#include "script/runner/ZoGameEngine.h"

namespace {
constexpr const char* OPTION = "play-script";

// Shortest text that reads back as the same float: 1 -> "1", 0.5 -> "0.5".
std::string FloatText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}
}  // namespace

class ZoScenePlayScript final : public ZoScene {
 protected:
  void OnFirstUpdate() override;
  void OnLateFrame() override;

 private:
  void Finish();

  eng::Ref<ZoGameEngine> mGameEngine;
  bool mSeenRunning = false;
  bool mDone = false;
};

void ZoScenePlayScript::OnFirstUpdate() {
  const auto& game = eng::CurrentOptions().game;
  auto it = game.find(OPTION);
  const std::string name = it != game.end() ? it->second : std::string();
  ZoGameEngine* engine = ZoGameEngine::Create();
  if (!engine) {
    Finish();
    return;
  }
  engine->GetObject()->SetParent(GetObject(), false);
  engine->StartScript(name);
  mGameEngine = engine;
}

// Late in the frame, so the runner has stepped and the last frame of --frames is still ours.
void ZoScenePlayScript::OnLateFrame() {
  if (mDone) return;
  ZoGameEngine* engine = mGameEngine.Get();
  const bool running = engine && engine->Running();
  if (running) mSeenRunning = true;
  const int64_t frames = eng::CurrentOptions().frames;
  const bool lastFrame = frames >= 0 && static_cast<int64_t>(eng::Time::FrameCount()) + 1 >= frames;
  if ((mSeenRunning && !running) || !engine || lastFrame) Finish();
}

void ZoScenePlayScript::Finish() {
  mDone = true;
  ZoGameEngine* engine = mGameEngine.Get();
  ZoCommandManager* manager = engine ? engine->CommandManager() : nullptr;
  eng::Log::Info("result = " + FloatText(manager ? manager->GetVariable("result") : 0.0f));
  eng::Log::Info("secret = " + FloatText(manager ? manager->GetVariable("secret") : 0.0f));
  eng::Platform::Quit();
}

ZO_REGISTER(ZoScenePlayScript) { Base<ZoScene>("ZoScene"); }
