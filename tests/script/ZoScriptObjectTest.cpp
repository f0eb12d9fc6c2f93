/*
 * Runs a small stage object through the script runner frame by frame and counts its updates. One
 * pair of tests pauses or halts the script and compares that count, first on the script's clock
 * and then on engine time. The others check which command manager a stage finds from its parent,
 * and what adopting an object changes. The order of steps matters, since a stage made by a script
 * gets its first update only in the frame after.
 */
#include <gtest/gtest.h>

#include "library/Utility/Register.h"
#include "script/ZoScriptObject.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/script/ScriptTestUtil.h"

using scripttest::Script;

// A stage object counting its updates; "OnRealTime" switches it to engine time.
class ScriptTestStage : public ZoScriptObject {
 public:
  int Updates = 0;
  bool RealTime = false;
  ZoCommandManager* Seen = nullptr;

 protected:
  // Runs in the first update only, so a test must set RealTime before that frame. Seen is also
  // filled here and stays null until then.
  void OnFirstUpdate() override {
    ZoScriptObject::OnFirstUpdate();
    if (RealTime) mScriptDriven = false;
    Seen = CommandManager();
  }
  void UpdateCore() override { ++Updates; }
};

ZO_REGISTER(ScriptTestStage) { Base<ZoScriptObject>("ZoScriptObject"); }

namespace {

class ScriptObjectTest : public scripttest::ScriptFixture {
 protected:
  ScriptTestStage* Stage(const char* id) { return Find(id)->GetComponent<ScriptTestStage>(); }
};

TEST_F(ScriptObjectTest, UpdatesOnlyWhileTheScriptClockRuns) {
  Start(Script("<use id=\"st\" res=\"Stage\"/><frame count=\"100\"/>"));
  Frame();
  ScriptTestStage* s = Stage("st");
  Frame();
  Frame();
  EXPECT_EQ(s->Updates, 2);
  mManager->Pause(true);
  Frame();
  Frame();
  EXPECT_EQ(s->Updates, 2);  // frozen while paused
  mManager->Pause(false);
  Frame();
  EXPECT_EQ(s->Updates, 3);
  mManager->HaltCommand();
  Frame();
  Frame();
  EXPECT_EQ(s->Updates, 3);  // a finished script's clock is 0
}

TEST_F(ScriptObjectTest, RealTimeObjectKeepsUpdatingWhilePaused) {
  Start(Script("<use id=\"st\" res=\"Stage\"/><frame count=\"100\"/>"));
  Frame();
  ScriptTestStage* s = Stage("st");
  // The first Frame() made the object without updating it, so the flag is still in time.
  s->RealTime = true;
  mManager->Pause(true);
  Frame();
  Frame();
  EXPECT_EQ(s->Updates, 2);
}

TEST_F(ScriptObjectTest, WithoutARunnerParentThereIsNoManager) {
  Start(Script("<useEmpty id=\"holder\"/><use id=\"st\" res=\"Stage\" parent=\"holder\"/><frame count=\"9\"/>"));
  Frame();
  // Without this second frame Seen would be null merely because the first update had not run.
  Frame();
  EXPECT_EQ(Stage("st")->GameEngine(), nullptr);
  EXPECT_EQ(Stage("st")->Seen, nullptr);
}

TEST_F(ScriptObjectTest, UnderARunnerItSeesTheRunnersManager) {
  Start("<frame count=\"9\"/>");
  eng::Object* runnerObj = eng::World::Get().CreateObject("engine");
  auto* runner = runnerObj->AddComponent<ZoGameEngine>();
  eng::Object* st = eng::World::Get().CreateObject("st", runnerObj);
  auto* s = st->AddComponent<ScriptTestStage>();
  Frame();
  EXPECT_EQ(s->GameEngine(), runner);
  EXPECT_EQ(s->Seen, runner->CommandManager());  // null until the runner reads a script
}

// What a stage makes itself lands on its layer (the trim window's), children and all, where it stood.
TEST_F(ScriptObjectTest, AdoptedChildrenTakeTheStagesLayer) {
  Start("<frame count=\"9\"/>");
  eng::World& w = eng::World::Get();
  eng::Object* stageObj = w.CreateObject("st");
  stageObj->SetLayer(9);
  // Away from the origin on purpose: if the child's (30,40,0) became a local offset, it would read
  // back as (130,40,0).
  stageObj->SetPosition(eng::Vec3(100, 0, 0));
  auto* s = stageObj->AddComponent<ScriptTestStage>();
  eng::Object* made = w.CreateObject("made");
  eng::Object* part = w.CreateObject("part", made);
  made->SetPosition(eng::Vec3(30, 40, 0));
  s->AdoptChild(made);
  EXPECT_EQ(made->Parent(), stageObj);
  EXPECT_EQ(made->Layer(), 9);
  EXPECT_EQ(part->Layer(), 9);
  EXPECT_EQ(made->Position(), eng::Vec3(30, 40, 0));
}

}  // namespace
