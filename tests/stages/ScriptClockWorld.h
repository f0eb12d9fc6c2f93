// One component on one object in a world of its own, with the script clock running a fixed step a frame and
// no stage runner: for the stage parts that move on script time.
#pragma once
#include <gtest/gtest.h>

#include "core/ZoScriptTime.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace stagetest {

template <class C>
class ScriptClockWorld : public ::testing::Test {
 protected:
  static constexpr float STEP = 1.0f / 60.0f;

  explicit ScriptClockWorld(const char* objectName) : mObjectName(objectName) {}
  void SetUp() override {
    eng::World::Get().Reset();
    eng::Time::Reset(STEP);
    mObject = eng::World::Get().CreateObject(mObjectName);
    mComponent = mObject->AddComponent<C>();
    ZoScriptTime::DeltaTime = STEP;
  }
  void TearDown() override {
    ZoScriptTime::DeltaTime = 0;
    eng::World::Get().Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      eng::World::Get().Frame();
      eng::Time::Advance(STEP);
    }
  }

  const char* mObjectName;
  eng::Object* mObject = nullptr;
  C* mComponent = nullptr;
};

}  // namespace stagetest
