// Shared set-up of the presentation tests: a headless engine, textures of a given size, and hook calls
// made the way the engine makes them.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace presentation_test {

inline std::shared_ptr<eng::Texture> MakeTexture(int w, int h, uint32_t rgba = 0xffffffffu) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h, rgba);
  return eng::Texture::FromPixels(w, h, px.data(), "test" + std::to_string(w) + "x" + std::to_string(h));
}

// Runs a hook of a component as the engine's frame pass would.
inline void Frame(eng::Component* c) { c->OnFrame(); }
inline void FirstUpdate(eng::Component* c) { c->OnFirstUpdate(); }

// Instantiates a template given as JSON, so fields are set before creation as for a template file.
inline eng::Object* Instantiate(const nlohmann::json& root, eng::Object* parent = nullptr) {
  eng::Template t;
  t.path = "test";
  t.root = root;
  return eng::World::Get().Instantiate(t, parent);
}

inline int CountLinesContaining(const std::string& part) {
  const auto& lines = eng::Log::Lines();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Options o;
    o.headless = true;
    o.drawEveryFrame = true;  // tests read the screen after their steps
    runner = std::make_unique<eng::HeadlessRunner>(o);
    ASSERT_TRUE(runner->Ok()) << runner->Error();
    eng::Log::Clear();
  }
  void TearDown() override { runner.reset(); }
  eng::Object* NewObject(const std::string& name, eng::Object* parent = nullptr) {
    return eng::World::Get().CreateObject(name, parent);
  }
  eng::Object* AddMainCamera() {
    eng::Object* cam = NewObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    return cam;
  }
  std::unique_ptr<eng::HeadlessRunner> runner;
};

}  // namespace presentation_test
