/*
 * Runs short scripts that create, remove, show, draw, call and animate objects, then checks the
 * world, the manager's last result and the log. Start() takes the script text and Frame() executes
 * it, so objects that a script expects to find are made between the two. A failing command stops
 * the commands after it, and several tests put a var command last to see whether it was reached.
 * Table-driven tests rebuild the fixture for each row so that objects and results do not carry
 * over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "library/Utility/Register.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteSimple.h"
#include "script/motion/ZoTweener.h"
#include "tests/script/ScriptTestUtil.h"

using scripttest::Script;

// Records the methods a script calls by name.
class ScriptTestReceiver : public eng::Component {
 public:
  // The list is static because the script creates the receiver from a template and the test holds
  // no pointer to it. It outlives every receiver, so it has to be cleared between tests.
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  void OnPing() { Calls().push_back("OnPing"); }
  void OnValue(const std::string& v) { Calls().push_back("OnValue:" + v); }
};

// The strings are the names that a script's func attribute refers to. OnValue receives the value
// attribute as text, so value="7" is recorded as "OnValue:7".
ZO_REGISTER(ScriptTestReceiver) {
  Method("OnPing", &ScriptTestReceiver::OnPing);
  Method("OnValue", &ScriptTestReceiver::OnValue);
}

namespace {

// A quad sprite that records how it was driven.
class RecordingSprite : public Sprite {
 public:
  int Updates = 0, Stops = 0;
  // Neither override calls the base class, so the counters show just what the command called.
  void UpdateAll() override { ++Updates; }
  void StopAnimation() override { ++Stops; }
};

class ObjectCommandTest : public scripttest::ScriptFixture {
 protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    ScriptTestReceiver::Calls().clear();
  }
  int Count(const std::string& name) {
    int n = 0;
    // Doomed objects are skipped, so one already marked for removal counts as gone even while the
    // world still lists it.
    eng::World::Get().ForEachObject([&](eng::Object* o) { n += o->Name() == name && !o->Doomed(); });
    return n;
  }
};

TEST_F(ObjectCommandTest, UseFromTemplateIsTaggedAndNamedUnderTheRoot) {
  Start(Script("<use id=\"thing\" res=\"Thing\"/>"));
  Frame();
  eng::Object* o = Find("thing");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Parent(), mRoot);
  EXPECT_EQ(o->Tag(), "ZoObject");
  EXPECT_EQ(o->Position(), eng::Vec3(1, 2, 0));
  EXPECT_NE(Find("tip"), nullptr);  // ids reach inside templates
  EXPECT_EQ(o->Layer(), 8);  // the root tag turns the trim window on
}

TEST_F(ObjectCommandTest, TrimWindowPutsTheObjectAndItsChildrenOnTheStageLayer) {
  // This bare root leaves the trim window off, unlike the root that Script() writes, so the layer
  // can be traced to the setter call. An object made without a resource must get the layer too.
  Start("<zoscript/>");
  mManager->SetUseTrimWindow(true);
  eng::Object* o = mManager->CreateZoObject("thing", std::string("Thing"));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->Layer(), 8);
  EXPECT_EQ(Find("tip")->Layer(), 8);
  EXPECT_EQ(mManager->CreateZoObject("empty")->Layer(), 8);
}

TEST_F(ObjectCommandTest, UseFromTextureMakesASprite) {
  Start(Script("<use id=\"d\" res=\"dot\"/>"));
  Frame();
  eng::Object* o = Find("d");
  ASSERT_NE(o, nullptr);
  EXPECT_NE(o->GetComponent<eng::MeshRenderer>(), nullptr);
  EXPECT_EQ(mManager->LastResult(), ZoResult::Success);
}

TEST_F(ObjectCommandTest, UseOfNothingFailsWithALogLine) {
  // No res is given, so the id serves as the resource name, as the logged texture name shows.
  Start(Script("<use id=\"nope\"/><var name=\"after\"/>"));
  Frame();
  EXPECT_TRUE(eng::Log::Contains("I Texture nope not found."));
  EXPECT_EQ(mManager->LastResult(), ZoResult::ObjectNotFoundError);
  EXPECT_EQ(mManager->GetVariable("after"), 0);
  // A var command that ran would also leave 0, so the value above cannot show whether the script
  // stopped. The log line can, because var writes it when it runs.
  EXPECT_FALSE(eng::Log::Contains("I after=0"));
}

TEST_F(ObjectCommandTest, ParentHandling) {
  // A bad parent does not undo the creation: "b" exists in all four cases and falls back to the
  // root object "runner". Naming the object as its own parent is an argument error, not a failed
  // lookup.
  struct Case { const char* script; ZoResult result; const char* parentOfB; } cases[] = {
      {"<useEmpty id=\"a\"/><useEmpty id=\"b\" parent=\"a\"/>", ZoResult::Success, "a"},
      {"<useEmpty id=\"b\" parent=\"missing\"/>", ZoResult::ObjectNotFoundError, "runner"},
      {"<useEmpty id=\"a\"/><use id=\"b\" res=\"Thing\" parent=\"a\"/>", ZoResult::Success, "a"},
      {"<use id=\"b\" res=\"Thing\" parent=\"b\"/>", ZoResult::ArgumentError, "runner"},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.script);
    // gtest also calls SetUp and TearDown around the whole test. The first row therefore sets up
    // twice in a row and the last teardown is followed by another, which the fixture must
    // tolerate.
    SetUp();
    Start(Script(c.script));
    Frame();
    EXPECT_EQ(mManager->LastResult(), c.result);
    ASSERT_NE(Find("b"), nullptr);
    EXPECT_EQ(Find("b")->Parent()->Name(), c.parentOfB);
    TearDown();
  }
}

TEST_F(ObjectCommandTest, UnuseAllKeepsUnderscoreNamesAndReachesOtherRunners) {
  Start(Script("<useEmpty id=\"_fader\"/><useEmpty id=\"a\"/><useEmpty id=\"b\"/><frame count=\"1\"/>"
               "<unuse id=\"all\"/><unuse id=\"missing\"/>"));
  eng::Object* other = eng::World::Get().CreateObject("otherRunner");
  // The tag makes "c" look like an object made by a script, although it hangs below another
  // runner. "otherRunner" itself is left untagged.
  eng::World::Get().CreateObject("c", other)->SetTag("ZoObject");
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(Count("_fader"), 1);
  EXPECT_EQ(Count("a"), 0);
  EXPECT_EQ(Count("b"), 0);
  EXPECT_EQ(Count("c"), 0);
  EXPECT_EQ(mManager->LastResult(), ZoResult::Success);
}

TEST_F(ObjectCommandTest, FailuresOfShowAndTheCommandsThatNeverFail) {
  // The first five commands need an existing object. hide, setPos and endMove pass over a missing
  // one, while drawRect and beginTimer create it.
  struct Case { const char* script; ZoResult result; } cases[] = {
      {"<show id=\"x\"/>", ZoResult::ObjectNotFoundError},
      {"<function id=\"x\" func=\"OnPing\"/>", ZoResult::ObjectNotFoundError},
      {"<beginAnim id=\"x\"/>", ZoResult::ObjectNotFoundError},
      {"<beginMoveEx id=\"x\"/>", ZoResult::ObjectNotFoundError},
      {"<beginMoveTr id=\"x\"/>", ZoResult::ObjectNotFoundError},
      {"<hide id=\"x\"/>", ZoResult::Success},
      {"<setPos id=\"x\"/>", ZoResult::Success},
      {"<endMove id=\"x\"/>", ZoResult::Success},
      {"<drawRect id=\"x\"/>", ZoResult::Success},
      {"<beginTimer id=\"x\"/>", ZoResult::Success},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.script);
    SetUp();
    Start(Script(c.script));
    Frame();
    EXPECT_EQ(mManager->LastResult(), c.result);
    TearDown();
  }
}

TEST_F(ObjectCommandTest, ShowWithAnEmptyPositionGoesToTheOrigin) {
  // setPos moves the object away first, so the origin can only be the result of show.
  Start(Script("<useEmpty id=\"a\"/><setPos id=\"a\" pos=\"4,4,4\"/><hide id=\"a\"/><show id=\"a\" pos=\"\"/>"));
  Frame();
  EXPECT_EQ(Find("a")->Position(), eng::Vec3());
}

TEST_F(ObjectCommandTest, HideAndShowSwitchEveryRendererBelow) {
  // The frame commands put use, hide and show into separate engine frames, so each state can be
  // observed.
  Start(Script("<use id=\"d\" res=\"dot\"/><frame count=\"1\"/><hide id=\"d\"/><frame count=\"2\"/><show id=\"d\"/>"));
  eng::World::Get();  // the sprite's renderer is made by the use
  Frame();
  // Hiding disables the renderer and keeps the component, so this one pointer serves all three
  // checks.
  auto* r = Find("d")->GetComponent<eng::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->Enabled());
  Frame();
  EXPECT_FALSE(r->Enabled());
  Frame();
  EXPECT_TRUE(r->Enabled());
}

TEST_F(ObjectCommandTest, DrawRectCreatesOrOnlyMoves) {
  // "plain" exists already, so its drawRect applies the position and ignores the size. "r" does
  // not exist and is built as a sprite.
  Start(Script("<useEmpty id=\"plain\"/><drawRect id=\"plain\" pos=\"3,0,0\" size=\"10,10\"/>"
               "<drawRect id=\"r\" pos=\"1,2,0\" size=\"30,20\" color=\"1,0,0\" anchorx=\"min\"/>"));
  Frame();
  EXPECT_EQ(Find("plain")->LocalPosition(), eng::Vec3(3, 0, 0));
  EXPECT_EQ(Find("plain")->GetComponent<SpriteSimple>(), nullptr);
  auto* s = Find("r")->GetComponent<SpriteSimple>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Size, eng::Vec2(30, 20));
  // Three colour numbers are enough; alpha is then 1.
  EXPECT_EQ(s->MainColor, eng::Color(1, 0, 0, 1));
  EXPECT_EQ(s->AnchorX, SpriteAnchor::Minimum);
  EXPECT_FALSE(s->PixelFitting);
  EXPECT_EQ(Find("r")->Tag(), "ZoObject");
}

TEST_F(ObjectCommandTest, DrawTextAlwaysMakesANewObject) {
  Start(Script("<drawText id=\"t\" text=\"A\"/><drawText id=\"t\" text=\"B\" pos=\"5,0,0\"/><hide id=\"t\"/>"));
  Frame();
  // Both texts share the id "t" and neither replaces the other. A lookup by id reaches the first,
  // at the origin, not the one at 5,0,0.
  EXPECT_EQ(Count("t"), 2);
  EXPECT_EQ(Find("t")->LocalPosition(), eng::Vec3());  // the first one found
}

TEST_F(ObjectCommandTest, FunctionCallsByName) {
  Start(Script("<use id=\"th\" res=\"Thing\"/><function id=\"th\" func=\"OnPing\"/>"
               "<function id=\"th\" func=\"OnValue\" value=\"7\"/><function id=\"th\" func=\"OnNobody\"/>"
               "<var name=\"after\"/>"));
  Frame();
  EXPECT_EQ(ScriptTestReceiver::Calls(), (std::vector<std::string>{"OnPing", "OnValue:7"}));
  EXPECT_TRUE(eng::Log::Contains("I after=0"));  // a method nobody has does not stop the script
}

TEST_F(ObjectCommandTest, BeginAnimOnAQuadSprite) {
  // A usable anim of 0 or more sets the animation and calls UpdateAll; otherwise a frame of 0 or
  // more sets the frame and calls StopAnimation; with neither, nothing is called. Fractions are
  // cut off, so 2.7 becomes 2. A variable needs the $ prefix: the bare word "pose" is not looked
  // up, so that row takes the frame path.
  struct Case { const char* attrs; int anim, frame, updates, stops; } cases[] = {
      {"anim=\"2.7\"", 2, 0, 1, 0},
      {"anim=\"-1\" frame=\"3\"", 0, 3, 0, 1},
      {"", 0, 0, 0, 0},
      {"anim=\"$pose\"", 4, 0, 1, 0},
      {"anim=\"pose\" frame=\"$\"", 0, 0, 0, 1},  // the empty-named variable reads 0
      {"anim=\"3e38\"", INT_MAX, 0, 1, 0},          // beyond int: clamped
      {"anim=\"-1\" frame=\"1e39\"", 0, INT_MAX, 0, 1},  // beyond float: infinity
      {"anim=\"$big\" frame=\"$big\"", 0, 0, 0, 0},   // -3e38: both negative
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.attrs);
    SetUp();
    Start(Script(std::string("<var name=\"pose\" value=\"4\"/><var name=\"big\" value=\"-3e38\"/>"
                             "<beginAnim id=\"s\" ") + c.attrs + "/>"));
    // The object and its sprite must exist before Frame(), because all three script commands run
    // in that first frame.
    eng::Object* o = eng::World::Get().CreateObject("s", mRoot);
    auto* sprite = o->AddComponent<RecordingSprite>();
    Frame();
    EXPECT_EQ(sprite->AnimationIndex, c.anim);
    EXPECT_EQ(sprite->FrameIndex, c.frame);
    EXPECT_EQ(sprite->Updates, c.updates);
    EXPECT_EQ(sprite->Stops, c.stops);
    TearDown();
  }
}

TEST_F(ObjectCommandTest, TimerIsATweenWithoutChannels) {
  // "t" starts below "holder" to show that the timer changes its parent, and "fresh" does not
  // exist beforehand, so the timer has to create it.
  Start(scripttest::Running("<useEmpty id=\"holder\"/><useEmpty id=\"t\" parent=\"holder\"/><setPos id=\"t\" pos=\"3,3,0\"/>"
               "<beginTimer id=\"t\" duration=\"30\"/><beginTimer id=\"fresh\" duration=\"30\"/>"),
        0.125f);
  Frame();
  eng::Object* t = Find("t");
  EXPECT_EQ(t->Parent(), mRoot);  // moved up to the root, in place
  EXPECT_EQ(t->Position(), eng::Vec3(3, 3, 0));
  EXPECT_EQ(Find("fresh")->Tag(), "ZoObject");
  int gone = -1;
  // The loop ends at the first frame without a tweener. If the timer is not removed in time, gone
  // stays -1 and the check below fails.
  for (int f = 1; f < 10 && gone < 0; ++f) {
    Frame();
    if (!t->GetComponent<ZoTweener>()) gone = f;
  }
  // 0.5 s of script time: elapsed reaches it after four 0.125 s steps, removed in the fifth.
  EXPECT_EQ(gone, 5);
  // The timer's tween has no position channel, so the object must not have moved.
  EXPECT_EQ(t->Position(), eng::Vec3(3, 3, 0));
}

}  // namespace
