// Drives a script the way the stage runner does: a runner object whose OnFrame steps the manager, the
// script's objects below it, engine frames of a fixed step.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ZoScriptTime.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptReader.h"

namespace scripttest {

class ScriptDriver : public eng::Component {
 public:
  std::shared_ptr<ZoCommandManager> Manager;
  void OnFrame() override {
    if (Manager) Manager->Update();
  }
};

inline std::string FixtureDir() { return std::string(PELMORA_SOURCE_DIR) + "/tests/script/fixtures"; }

class ScriptFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World::Get().Reset();
    std::vector<std::string> dirs{FixtureDir()};
    for (const auto& d : eng::DefaultResourceDirs()) dirs.push_back(d);
    eng::Resources::SetSearchPaths(dirs);
    eng::Resources::Clear();
    eng::Log::Clear();
    ZoScriptTime::DeltaTime = 0;
  }
  void TearDown() override {
    eng::World::Get().Reset();
    ZoScriptTime::DeltaTime = 0;
  }

  // Reads `text` and puts its manager under a fresh runner object; frames advance by `step` seconds.
  void Start(const std::string& text, float step = 1.0f / 60.0f) {
    mStep = step;
    eng::Time::Reset(step);
    mRoot = eng::World::Get().CreateObject("runner");
    mDriver = mRoot->AddComponent<ScriptDriver>();
    ASSERT_TRUE(mReader.ReadFromText(text)) << mReader.ReadError();
    mManager = mReader.CommandManager();
    mManager->SetRootObject(mRoot);
    mDriver->Manager = mManager;
    mFrame = 0;
  }
  // One engine frame; returns the log lines written during it.
  std::vector<std::string> Frame() {
    const size_t before = eng::Log::Lines().size();
    eng::World::Get().Frame();
    eng::Time::Advance(mStep);
    ++mFrame;
    return {eng::Log::Lines().begin() + static_cast<long>(before), eng::Log::Lines().end()};
  }
  eng::Object* Find(const std::string& name) { return mManager->Find(name); }

  float mStep = 1.0f / 60.0f;
  int mFrame = 0;
  eng::Object* mRoot = nullptr;
  ScriptDriver* mDriver = nullptr;
  ZoScriptReader mReader;
  std::shared_ptr<ZoCommandManager> mManager;
};

// A script of frame tags and markers: wraps the body in a root tag.
inline std::string Script(const std::string& body) { return "<zoscript>" + body + "</zoscript>"; }
// The same, kept running (not finished) for a long while after the body.
inline std::string Running(const std::string& body) { return Script(body + "<frame count=\"100000\"/>"); }

}  // namespace scripttest
