// Plays a stage in-process, as a player would: the whole game is booted headless, and a player routine
// looks at the stage's people and the log before every frame and presses the on-screen flags or the
// second player's keys. Used where random waves or tempos make a fixed replay file impossible.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "presentation/ZoSpriteAnimation.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"

namespace stagetest {

namespace fs = std::filesystem;

class InProcessGame {
 public:
  // `startScene` as --start-scene; `playScript` as --play-script ("" for none); overlay folders first.
  InProcessGame(const std::string& startScene, const std::string& playScript, const std::vector<fs::path>& overlays,
                uint64_t seed) {
    mDataDir = fs::temp_directory_path() / ("pelmora-player-" + std::to_string(getpid()));
    fs::remove_all(mDataDir);
    eng::Options o;
    o.headless = true;
    o.dataDir = mDataDir.string();
    o.startScene = startScene;
    if (!playScript.empty()) o.game["play-script"] = playScript;
    for (const fs::path& p : overlays) o.resourceDirs.push_back(p.string());
    o.seedGiven = true;
    o.seed = seed;
    mRunner = std::make_unique<eng::HeadlessRunner>(o);
    mLogSeen = eng::Log::Lines().size();  // an earlier game of the same process logged before
    if (!mRunner->Ok()) return;
    auto boot = eng::Resources::LoadTemplate("GameScenes/Boot");
    mOk = boot && eng::World::Get().Instantiate(*boot) != nullptr;
  }
  ~InProcessGame() {
    Q_InGameBtn::Space_InGame = false;
    Q_InGamebtnController::Q_Input = {0, 0, 0};
    mRunner.reset();
    fs::remove_all(mDataDir);
  }
  bool Ok() const { return mOk; }

  // One frame (the engine's frame step, never drawn): `input` runs after the input snapshot is aged and
  // before the frame's passes, so key presses it makes are this frame's. False once the game asked to quit.
  bool Frame(const std::function<void()>& input) {
    ++mFrame;
    return mRunner->Step(input);
  }
  int FrameNumber() const { return mFrame; }

  // Log lines written since the previous call.
  std::vector<std::string> NewLogLines() {
    const auto& all = eng::Log::Lines();
    std::vector<std::string> out(all.begin() + static_cast<long>(std::min(mLogSeen, all.size())), all.end());
    mLogSeen = all.size();
    return out;
  }

 private:
  std::unique_ptr<eng::HeadlessRunner> mRunner;
  fs::path mDataDir;
  bool mOk = false;
  int mFrame = 0;
  size_t mLogSeen = 0;
};

// A fixture script of tests/stages/fixtures on the bare stage-runner scene, stepped (with no input) until the
// runner has run its first frames; keeps every log line.
class FixtureGame {
 public:
  explicit FixtureGame(const std::string& script)
      : mGame("ZoScenePlayScript", script, {fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures"}, 1) {
    for (int i = 0; i < 100 && !Manager(); ++i) Frames(1);
    Frames(3);
  }
  bool Ok() { return mGame.Ok() && Manager(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      mGame.Frame([] {});
      for (std::string& l : mGame.NewLogLines()) mLog.push_back(std::move(l));
    }
  }
  static ZoCommandManager* Manager() {
    ZoGameEngine* engine = eng::World::Get().FindComponent<ZoGameEngine>();
    return engine ? engine->CommandManager() : nullptr;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : mLog) n += l == line;
    return n;
  }

 private:
  InProcessGame mGame;
  std::vector<std::string> mLog;
};

// The last "I result = V" / "I secret = V" of the bare stage-runner scene, or "".
inline std::string LastValue(const std::vector<std::string>& lines, const std::string& name) {
  const std::string prefix = "I " + name + " = ";
  std::string v;
  for (const std::string& l : lines)
    if (l.rfind(prefix, 0) == 0) v = l.substr(prefix.size());
  return v;
}

// The wave stages' people as seen from outside: person k is the k-th child of the stage object that has a
// sprite animation; a person rises when its animation 1 starts.
class WaveWatcher {
 public:
  struct Rise {
    int frame;
    int person;
  };
  // Call after every frame.
  void Observe(int frame) {
    eng::Object* stage = eng::World::Get().Find("stage");
    if (!stage) return;
    int k = 0;
    for (size_t i = 0; i < stage->ChildCount(); ++i) {
      eng::Object* child = stage->Child(i);
      ZoSpriteAnimation* anim = child->GetComponent<ZoSpriteAnimation>();
      if (!anim) continue;
      const bool rising = anim->AnimationIndex == 1 && anim->AnimRunning();
      if (rising && !mRising[k]) mRises.push_back({frame, k});
      mRising[k] = rising;
      ++k;
    }
  }
  bool Rising(int person) const {
    auto it = mRising.find(person);
    return it != mRising.end() && it->second;
  }
  const std::vector<Rise>& Rises() const { return mRises; }
  // The person who rose in `frame`, if any among `people`.
  bool RoseAt(int frame, std::initializer_list<int> people) const {
    for (auto it = mRises.rbegin(); it != mRises.rend() && it->frame >= frame; ++it)
      if (it->frame == frame)
        for (int p : people)
          if (it->person == p) return true;
    return false;
  }
  // Frames between the rise of `person` and that of the person before it in the wave's direction, for
  // the latest rise of `person`; 0 when not known.
  int StepBefore(int person) const {
    for (auto it = mRises.rbegin(); it != mRises.rend(); ++it) {
      if (it->person != person) continue;
      for (auto jt = it + 1; jt != mRises.rend() && it->frame - jt->frame < 60; ++jt)
        if (jt->person == person - 1 || jt->person == person + 1) return it->frame - jt->frame;
      return 0;
    }
    return 0;
  }

 private:
  std::map<int, bool> mRising;
  std::vector<Rise> mRises;
};


// What a player routine asks for in the coming frame.
struct Presses {
  bool stickUp = false;   // the on-screen stick (player 1; the pair stages also give it to player 2)
  bool space = false;     // the on-screen Space
  bool p2Key = false;     // player 2's own key ("Up" for a stick, "Right Ctrl" for a button)
};

// Plays `script` on the bare stage-runner scene. `decide` runs after every frame with the frame number,
// the wave watcher and the frame's new log lines, and says what is pressed in the next frame. Returns the
// log lines "result" and "secret" of the scene's end.
inline std::pair<std::string, std::string> PlayPairScript(
    const std::string& script, const char* p2KeyName,
    const std::function<Presses(int, const WaveWatcher&, const std::vector<std::string>&)>& decide,
    int frameLimit = 6000) {
  InProcessGame game("ZoScenePlayScript", script, {}, 1);
  EXPECT_TRUE(game.Ok());
  const eng::Key p2 = eng::Input::KeyFromName(p2KeyName);
  WaveWatcher watcher;
  Presses next;
  std::vector<std::string> all;
  bool p2Down = false;
  for (int frame = 0; frame < frameLimit; ++frame) {
    const Presses now = next;
    const bool running = game.Frame([&] {
      Q_InGamebtnController::Q_Input = now.stickUp ? eng::Vec3{0, 1, 0} : eng::Vec3{0, 0, 0};
      Q_InGameBtn::Space_InGame = now.space;
      if (now.p2Key && !p2Down) eng::Input::KeyDown(p2);
      if (!now.p2Key && p2Down) eng::Input::KeyUp(p2);
      p2Down = now.p2Key;
    });
    watcher.Observe(frame);
    const std::vector<std::string> lines = game.NewLogLines();
    all.insert(all.end(), lines.begin(), lines.end());
    if (!running) break;
    next = decide(frame, watcher, lines);
  }
  return {LastValue(all, "result"), LastValue(all, "secret")};
}

}  // namespace stagetest
