/*
 * Writes small prefab files into a temporary folder, loads them with Resources::LoadTemplate,
 * builds them with World::Instantiate and compares both the resulting objects and the log. Probe
 * is the registered component that makes field conversion, hook timing and SendMessage visible
 * from outside. The fixture starts each test with an empty world and log. Loops that compare the
 * whole log clear it again for each case, since one leftover line would fail them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

class Probe : public eng::Component {
 public:
  // The int8_t base gives the range check a narrow type to work against: 127 is accepted although
  // no enumerator has that value, while 128 is refused.
  enum class Mode : int8_t { Off, On };
  float Speed = 1;
  int Count = 0;
  uint32_t Mask = 7;
  Mode Switch = Mode::Off;
  std::string Label;
  eng::Vec3 Offset;
  eng::ObjectHandle Target;
  std::vector<int> Steps;
  std::string lastArg;
  int pings = 0;
  // Speed starts at 1, so this turns true only if the template's 2.5 was already stored when
  // OnCreate ran.
  bool speedSeenInCreate = false;
  void OnCreate() override { speedSeenInCreate = Speed == 2.5f; }
  void Ping() { ++pings; }
  void Say(const std::string& s) { lastArg = s; }
};

}  // namespace

// These strings are the names that prefab JSON, SendMessage and the log messages use. lastArg,
// pings and speedSeenInCreate are left unregistered because they only record what happened to the
// component.
ENGINE_REGISTER(Probe) {
  Field("Speed", &Probe::Speed);
  Field("Count", &Probe::Count);
  Field("Mask", &Probe::Mask);
  Field("Switch", &Probe::Switch);
  Field("Label", &Probe::Label);
  Field("Offset", &Probe::Offset);
  Field("Target", &Probe::Target);
  Field("Steps", &Probe::Steps);
  Method("Ping", &Probe::Ping);
  Method("Say", &Probe::Say);
}

namespace {

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("tpl-" + std::to_string(::getpid()));
    // An ofstream does not create missing directories and fails without a message, so the folder
    // has to exist before the first Write.
    std::filesystem::create_directories(dir / "GamePrefabs");
    eng::Resources::SetSearchPaths({dir.string()});
    eng::World::Get().Reset();
    eng::Log::Clear();
  }
  void TearDown() override {
    eng::World::Get().Reset();
    std::filesystem::remove_all(dir);
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the test loads it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
  std::filesystem::path dir;
};

TEST_F(TemplateTest, InstantiatesTreeFieldsAndReferences) {
  Write("GamePrefabs/Thing.prefab", R"({
    "name": "Thing", "tag": "ZoObject", "layer": 8, "position": [1, 2, 3],
    "components": [{"type": "Probe", "fields": {"Speed": 2.5, "Count": 4, "Label": "hi", "Offset": [1, 2],
                     "Target": "arm/hand", "Steps": [1, 2, 3]}}],
    "children": [{"name": "arm", "active": false, "children": [{"name": "hand"}]}]
  })");
  auto tpl = eng::Resources::LoadTemplate("GamePrefabs/Thing");
  ASSERT_TRUE(tpl);
  eng::Object* o = eng::World::Get().Instantiate(*tpl);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->Name(), "Thing(Clone)");
  EXPECT_EQ(o->Tag(), "ZoObject");
  EXPECT_EQ(o->Layer(), 8);
  EXPECT_EQ(o->LocalPosition(), eng::Vec3(1, 2, 3));
  auto* p = o->GetComponent<Probe>();
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->speedSeenInCreate);  // fields are set before OnCreate
  EXPECT_EQ(p->Count, 4);
  EXPECT_EQ(p->Label, "hi");
  // The JSON gives two numbers for a Vec3, and the missing z stays 0.
  EXPECT_EQ(p->Offset, eng::Vec3(1, 2, 0));
  EXPECT_EQ(p->Steps, (std::vector<int>{1, 2, 3}));
  // "arm/hand" is a path of child names below the object that holds the Probe. It resolves
  // although "arm" is inactive, and it needs the children to exist, so it cannot be settled from
  // the component entry alone.
  ASSERT_TRUE(p->Target.Get());
  EXPECT_EQ(p->Target.Get()->Name(), "hand");
  EXPECT_FALSE(o->FindChild("arm")->ActiveSelf());
}

// Both templates have a child called "hand". Resolving Inner's reference from Outer's root would
// find the wrong one without any error, which is why the last check compares object pointers and
// not names.
TEST_F(TemplateTest, NestedTemplateReferencesStartAtTheirOwnRoot) {
  Write("GamePrefabs/Inner.prefab", R"({"name": "Inner",
    "components": [{"type": "Probe", "fields": {"Target": "hand"}}], "children": [{"name": "hand"}]})");
  Write("GamePrefabs/Outer.prefab", R"({"name": "Outer", "children": [
    {"template": "GamePrefabs/Inner", "name": "left", "position": [5, 0, 0]},
    {"name": "hand"}]})");
  auto tpl = eng::Resources::LoadTemplate("GamePrefabs/Outer");
  ASSERT_TRUE(tpl);
  eng::Object* o = eng::World::Get().Instantiate(*tpl);
  // The name and position on the including entry replace those of the included root, so the object
  // is found as "left" and not as "Inner".
  eng::Object* left = o->FindChild("left");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->LocalPosition(), eng::Vec3(5, 0, 0));
  EXPECT_EQ(left->GetComponent<Probe>()->Target.Get(), left->FindChild("hand"));
}

TEST_F(TemplateTest, BadDataIsLoggedAndSkipped) {
  // 4294967304 is 2^32 + 8. Cut down to 32 bits it would become 8, a valid layer, so the range has
  // to be checked on the wide value.
  Write("GamePrefabs/Bad.prefab", R"({"name": "Bad", "layer": 4294967304, "components": [
    {"type": "Nope"}, {"type": "Probe", "fields": {"Missing": 1, "Speed": "fast"}}]})");
  auto tpl = eng::Resources::LoadTemplate("GamePrefabs/Bad");
  ASSERT_TRUE(tpl);
  eng::Object* o = eng::World::Get().Instantiate(*tpl);
  ASSERT_TRUE(o);
  EXPECT_TRUE(eng::Log::Contains("E template GamePrefabs/Bad: unknown component class 'Nope' on 'Bad'"));
  EXPECT_TRUE(eng::Log::Contains("E template GamePrefabs/Bad: no field 'Missing' on Probe ('Bad')"));
  EXPECT_TRUE(eng::Log::Contains("E template GamePrefabs/Bad: bad value for Probe.Speed ('Bad')"));
  EXPECT_TRUE(eng::Log::Contains("E object 'Bad': layer 4294967304 out of range 0..31"));
  // A bad entry costs only itself: the unknown component is left out, but the Probe after it is
  // still added and keeps its default Speed, and the object keeps layer 0.
  EXPECT_EQ(o->GetComponent<Probe>()->Speed, 1);
  EXPECT_EQ(o->Layer(), 0);
}

// Integer and enum fields take what fits their type (fractions truncated toward zero); anything else is
// refused with one line and the field keeps its default.
TEST_F(TemplateTest, IntegerFieldsAreRangeChecked) {
  // This value lies outside the ranges of int, uint32_t and int8_t, so it cannot be mistaken for a
  // real expected result.
  constexpr int64_t NONE = std::numeric_limits<int64_t>::min();  // refused
  // Mask accepts -2^31 up to 2^32 - 1, with negatives wrapping modulo 2^32, so -2147483648 is
  // stored as 2147483648. 4294967039 has no exact float value and would change on a detour through
  // float. 18446744073709551615 is 2^64 - 1; cast to int64_t it would become -1, which fits an
  // int, so it must be refused before such a cast.
  struct Case { const char* field; const char* value; int64_t expected; } cases[] = {
      {"Count", "4", 4},
      {"Count", "2.9", 2},
      {"Count", "-2.9", -2},
      {"Count", "2147483647", 2147483647},
      {"Count", "-2147483648", -2147483648LL},
      {"Count", "2147483648", NONE},
      {"Count", "-2147483649", NONE},
      {"Count", "3e38", NONE},
      {"Count", "-1e300", NONE},
      {"Count", "18446744073709551615", NONE},
      {"Count", "\"4\"", NONE},
      {"Mask", "4294967039", 4294967039LL},
      {"Mask", "-1", 4294967295LL},  // every bit
      {"Mask", "-2147483648", 2147483648LL},
      {"Mask", "-2147483649", NONE},
      {"Mask", "4294967296", NONE},
      {"Mask", "1e10", NONE},
      {"Mask", "3e38", NONE},
      {"Switch", "1", 1},
      {"Switch", "127", 127},
      {"Switch", "128", NONE},
      {"Switch", "-129", NONE},
      {"Switch", "3e38", NONE},
      {"Steps", "[1, 3e38]", NONE},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    eng::World::Get().Reset();
    eng::Log::Clear();
    // A new path for each row keeps the result independent of whether LoadTemplate holds on to
    // templates it loaded earlier.
    const std::string path = "GamePrefabs/F" + std::to_string(n++);
    Write(path + ".prefab", std::string(R"({"name": "F", "components": [{"type": "Probe", "fields": {")") +
                                c.field + "\": " + c.value + "}}]}");
    auto tpl = eng::Resources::LoadTemplate(path);
    ASSERT_TRUE(tpl);
    eng::Object* o = eng::World::Get().Instantiate(*tpl);
    ASSERT_TRUE(o);
    const Probe* p = o->GetComponent<Probe>();
    // A Probe that no template has touched supplies the defaults, so the expectations follow the
    // initialisers in the class.
    const Probe def;
    const std::string field = c.field;
    const int64_t got = field == "Count"    ? p->Count
                        : field == "Mask"   ? static_cast<int64_t>(p->Mask)
                        : field == "Switch" ? static_cast<int64_t>(p->Switch)
                                            : static_cast<int64_t>(p->Steps.size());
    // Steps is the exception to keeping the default: "[1, 3e38]" is refused and logged, yet the
    // vector is left with two entries instead of none.
    const int64_t kept = field == "Count"    ? def.Count
                         : field == "Mask"   ? static_cast<int64_t>(def.Mask)
                         : field == "Switch" ? static_cast<int64_t>(def.Switch)
                                             : 2;  // the list is filled up to the bad item
    if (c.expected == NONE) {
      EXPECT_EQ(got, kept);
      // Comparing the whole log, and not just searching it, also proves that a refused value
      // produces exactly one line.
      EXPECT_EQ(eng::Log::Lines(), (std::vector<std::string>{"E template " + path + ": bad value for Probe." +
                                                              field + " ('F')"}));
    } else {
      EXPECT_EQ(got, c.expected);
      EXPECT_TRUE(eng::Log::Lines().empty());
    }
  }
}

// Same wrap as in the Mask rows, here on an engine component: -1 modulo 2^32 is 0xffffffff, and it
// is accepted without a log line.
TEST_F(TemplateTest, CameraCullingMaskMinusOneIsEveryLayer) {
  Write("GamePrefabs/Cam.prefab",
        R"({"name": "Cam", "components": [{"type": "Camera", "fields": {"CullingMask": -1}}]})");
  auto tpl = eng::Resources::LoadTemplate("GamePrefabs/Cam");
  ASSERT_TRUE(tpl);
  eng::Object* o = eng::World::Get().Instantiate(*tpl);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->GetComponent<eng::Camera>()->CullingMask, 0xffffffffu);
  EXPECT_TRUE(eng::Log::Lines().empty());
}

// A template that includes itself, directly or through others, is refused whole with one line; so is one
// that multiplies past the object cap. Reusing a template side by side or at several depths is no cycle.
TEST_F(TemplateTest, SelfIncludingAndRunawayTemplatesAreRefused) {
  Write("GamePrefabs/Self.prefab",
        R"({"name": "Self", "children": [{"name": "a"}, {"template": "GamePrefabs/Self"}]})");
  Write("GamePrefabs/Ping.prefab", R"({"name": "Ping", "children": [{"template": "GamePrefabs/Pong"}]})");
  // Ping is included twice, so a walk that went on after the first cycle would log a second line.
  // The table below accepts only one.
  Write("GamePrefabs/Pong.prefab", R"({"name": "Pong", "children": [{"name": "x"},
    {"template": "GamePrefabs/Ping"}, {"template": "GamePrefabs/Ping"}]})");
  // Level k holds two copies of level k+1: 2^15 leaves, no cycle.
  for (int k = 0; k < 15; ++k)
    Write("GamePrefabs/L" + std::to_string(k) + ".prefab",
          R"({"name": "L", "children": [{"template": "GamePrefabs/L)" + std::to_string(k + 1) +
              R"("}, {"template": "GamePrefabs/L)" + std::to_string(k + 1) + R"("}]})");
  // Ends the doubling chain. L0 would expand to 1 + 2 + 4 + ... + 2^15 = 65535 objects, well over
  // the cap of 10000.
  Write("GamePrefabs/L15.prefab", R"({"name": "leaf"})");
  Write("GamePrefabs/Leaf.prefab", R"({"name": "Leaf"})");
  Write("GamePrefabs/Mid.prefab", R"({"name": "Mid", "children": [{"template": "GamePrefabs/Leaf"}]})");
  // Leaf is reached once directly and twice through Mid, six objects in all. A check that
  // remembered each template already seen, instead of those on the current path, would wrongly
  // call this a cycle.
  Write("GamePrefabs/Diamond.prefab", R"({"name": "Diamond", "children": [
    {"template": "GamePrefabs/Leaf"}, {"template": "GamePrefabs/Mid"}, {"template": "GamePrefabs/Mid"}]})");

  struct Case { const char* path; const char* error; } cases[] = {
      {"GamePrefabs/Self", "E template GamePrefabs/Self: includes itself (GamePrefabs/Self > GamePrefabs/Self)"},
      {"GamePrefabs/Ping",
       "E template GamePrefabs/Ping: includes itself (GamePrefabs/Ping > GamePrefabs/Pong > GamePrefabs/Ping)"},
      {"GamePrefabs/Pong",
       "E template GamePrefabs/Pong: includes itself (GamePrefabs/Pong > GamePrefabs/Ping > GamePrefabs/Pong)"},
      {"GamePrefabs/L0", "E template GamePrefabs/L0: more than 10000 objects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    eng::Log::Clear();
    auto tpl = eng::Resources::LoadTemplate(c.path);
    // Loading succeeds even for a template that includes itself; the refusal comes from
    // Instantiate, which returns null.
    ASSERT_TRUE(tpl);
    EXPECT_EQ(eng::World::Get().Instantiate(*tpl), nullptr);
    EXPECT_EQ(eng::Log::Lines(), std::vector<std::string>{c.error});
    // No partly built tree may stay behind. The loop does not reset the world, so leftovers from
    // an earlier case would show up here too.
    EXPECT_EQ(eng::World::Get().RootCount(), 0u);
  }
  eng::Log::Clear();
  auto diamond = eng::Resources::LoadTemplate("GamePrefabs/Diamond");
  ASSERT_TRUE(diamond);
  eng::Object* d = eng::World::Get().Instantiate(*diamond);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->ChildCount(), 3u);
  // Child 2 is the second use of Mid, which must be expanded in full like the first.
  EXPECT_EQ(d->Child(2)->Child(0)->Name(), "Leaf");
  EXPECT_TRUE(eng::Log::Lines().empty());
}

TEST_F(TemplateTest, ResourcePathsAreCheckedAndTyped) {
  Write("GamePrefabs/T.prefab", R"({"name": "T"})");
  // Resource paths are written without the file extension, and the requested type takes part in
  // the lookup.
  EXPECT_TRUE(eng::Resources::LoadTemplate("GamePrefabs/T"));
  EXPECT_FALSE(eng::Resources::LoadText("GamePrefabs/T"));  // wrong type
  EXPECT_FALSE(eng::Resources::LoadTemplate("GamePrefabs/None"));
  EXPECT_FALSE(eng::Resources::LoadTemplate("../etc/passwd"));
  // This would resolve to the existing T.prefab, so the refusal is due to the ".." itself and not
  // to a missing file. The same goes for the leading slash below.
  EXPECT_FALSE(eng::Resources::LoadTemplate("GamePrefabs/../GamePrefabs/T"));
  EXPECT_FALSE(eng::Resources::LoadTemplate("/GamePrefabs/T"));
}

TEST_F(TemplateTest, MethodsByNameAndUnreceivedCallsLogged) {
  eng::Object* o = eng::World::Get().CreateObject("stage");
  auto* p = o->AddComponent<Probe>();
  // The return value tells whether a method of that name received the call; a call without a
  // receiver is also logged.
  EXPECT_TRUE(o->SendMessage("Ping"));
  EXPECT_TRUE(o->SendMessage("Say", "hello"));
  EXPECT_EQ(p->pings, 1);
  EXPECT_EQ(p->lastArg, "hello");
  EXPECT_FALSE(o->SendMessage("OnJudge"));
  EXPECT_TRUE(eng::Log::Contains("E SendMessage OnJudge has no receiver! (object 'stage')"));
  // This asks about registered classes and not about live objects, so it needs no instance.
  EXPECT_TRUE(eng::Registry::Get().AnyClassHasMethod("Ping"));
  // Count directly follows the class line although Speed is registered first, so the dump does not
  // keep registration order.
  EXPECT_NE(eng::Registry::Get().Dump().find("class Probe\n  field Count int\n"), std::string::npos);
}

}  // namespace
