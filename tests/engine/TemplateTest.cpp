#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

class Probe : public eng::Component {
 public:
  float Speed = 1;
  int Count = 0;
  std::string Label;
  eng::Vec3 Offset;
  eng::ObjectHandle Target;
  std::vector<int> Steps;
  std::string lastArg;
  int pings = 0;
  bool speedSeenInCreate = false;
  void OnCreate() override { speedSeenInCreate = Speed == 2.5f; }
  void Ping() { ++pings; }
  void Say(const std::string& s) { lastArg = s; }
};

}  // namespace

ENGINE_REGISTER(Probe) {
  Field("Speed", &Probe::Speed);
  Field("Count", &Probe::Count);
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
    dir = std::filesystem::temp_directory_path() / ("tpl-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "GamePrefabs");
    eng::Resources::SetSearchPaths({dir.string()});
    eng::World::Get().Reset();
    eng::Log::Clear();
  }
  void TearDown() override {
    eng::World::Get().Reset();
    std::filesystem::remove_all(dir);
  }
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
  EXPECT_EQ(p->Offset, eng::Vec3(1, 2, 0));
  EXPECT_EQ(p->Steps, (std::vector<int>{1, 2, 3}));
  ASSERT_TRUE(p->Target.Get());
  EXPECT_EQ(p->Target.Get()->Name(), "hand");
  EXPECT_FALSE(o->FindChild("arm")->ActiveSelf());
}

TEST_F(TemplateTest, NestedTemplateReferencesStartAtTheirOwnRoot) {
  Write("GamePrefabs/Inner.prefab", R"({"name": "Inner",
    "components": [{"type": "Probe", "fields": {"Target": "hand"}}], "children": [{"name": "hand"}]})");
  Write("GamePrefabs/Outer.prefab", R"({"name": "Outer", "children": [
    {"template": "GamePrefabs/Inner", "name": "left", "position": [5, 0, 0]},
    {"name": "hand"}]})");
  auto tpl = eng::Resources::LoadTemplate("GamePrefabs/Outer");
  ASSERT_TRUE(tpl);
  eng::Object* o = eng::World::Get().Instantiate(*tpl);
  eng::Object* left = o->FindChild("left");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->LocalPosition(), eng::Vec3(5, 0, 0));
  EXPECT_EQ(left->GetComponent<Probe>()->Target.Get(), left->FindChild("hand"));
}

TEST_F(TemplateTest, BadDataIsLoggedAndSkipped) {
  Write("GamePrefabs/Bad.prefab", R"({"name": "Bad", "components": [
    {"type": "Nope"}, {"type": "Probe", "fields": {"Missing": 1, "Speed": "fast"}}]})");
  auto tpl = eng::Resources::LoadTemplate("GamePrefabs/Bad");
  ASSERT_TRUE(tpl);
  eng::Object* o = eng::World::Get().Instantiate(*tpl);
  ASSERT_TRUE(o);
  EXPECT_TRUE(eng::Log::Contains("E template GamePrefabs/Bad: unknown component class 'Nope' on 'Bad'"));
  EXPECT_TRUE(eng::Log::Contains("E template GamePrefabs/Bad: no field 'Missing' on Probe ('Bad')"));
  EXPECT_TRUE(eng::Log::Contains("E template GamePrefabs/Bad: bad value for Probe.Speed ('Bad')"));
  EXPECT_EQ(o->GetComponent<Probe>()->Speed, 1);
}

TEST_F(TemplateTest, ResourcePathsAreCheckedAndTyped) {
  Write("GamePrefabs/T.prefab", R"({"name": "T"})");
  EXPECT_TRUE(eng::Resources::LoadTemplate("GamePrefabs/T"));
  EXPECT_FALSE(eng::Resources::LoadText("GamePrefabs/T"));  // wrong type
  EXPECT_FALSE(eng::Resources::LoadTemplate("GamePrefabs/None"));
  EXPECT_FALSE(eng::Resources::LoadTemplate("../etc/passwd"));
  EXPECT_FALSE(eng::Resources::LoadTemplate("GamePrefabs/../GamePrefabs/T"));
  EXPECT_FALSE(eng::Resources::LoadTemplate("/GamePrefabs/T"));
}

TEST_F(TemplateTest, MethodsByNameAndUnreceivedCallsLogged) {
  eng::Object* o = eng::World::Get().CreateObject("stage");
  auto* p = o->AddComponent<Probe>();
  EXPECT_TRUE(o->SendMessage("Ping"));
  EXPECT_TRUE(o->SendMessage("Say", "hello"));
  EXPECT_EQ(p->pings, 1);
  EXPECT_EQ(p->lastArg, "hello");
  EXPECT_FALSE(o->SendMessage("OnJudge"));
  EXPECT_TRUE(eng::Log::Contains("E SendMessage OnJudge has no receiver! (object 'stage')"));
  EXPECT_TRUE(eng::Registry::Get().AnyClassHasMethod("Ping"));
  EXPECT_NE(eng::Registry::Get().Dump().find("class Probe\n  field Count int\n"), std::string::npos);
}

}  // namespace
