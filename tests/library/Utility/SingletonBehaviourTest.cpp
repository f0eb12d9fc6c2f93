/*
 * Checks when Instance() finds a component in the world and how long it keeps returning the same
 * one. The fixture empties the shared world around each test, because an object left behind would
 * be found by the next search. Two base templates, a global one and one in Quarvo::Utility, are
 * held to the same rules. SingletonData is tested apart from the world, since it creates its
 * object itself.
 */
#include "library/Utility/SingletonBehaviour.h"

#include <gtest/gtest.h>

#include "engine/World.h"
#include "library/Utility/SingletonData.h"

namespace {

class Manager : public SingletonBehaviour<Manager> {};
class DerivedManager : public Manager {};

class SingletonBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override { w.Reset(); }
  void TearDown() override { w.Reset(); }
  Manager* Make(const char* name) { return w.CreateObject(name)->AddComponent<Manager>(); }
  // Destroy alone leaves the instance in place until the sweep, so both calls are needed before a
  // test can expect the next one.
  void DestroyNow(eng::Object* o) {
    w.Destroy(o);
    w.Sweep();
  }
  eng::World& w = eng::World::Get();
};

TEST_F(SingletonBehaviourTest, NullUntilTheComponentExistsThenFound) {
  EXPECT_EQ(Manager::Instance(), nullptr);
  // A null result must not be remembered, or the component made next would stay unseen.
  EXPECT_EQ(Manager::Instance(), nullptr);  // searched again, still nothing
  Manager* m = Make("m");
  EXPECT_EQ(Manager::Instance(), m);
}

TEST_F(SingletonBehaviourTest, FindsDerivedClassesButNotInactiveObjects) {
  eng::Object* hidden = w.CreateObject("hidden");
  hidden->AddComponent<Manager>();
  hidden->SetActive(false);
  EXPECT_EQ(Manager::Instance(), nullptr);
  // The hidden Manager still exists here, so this also shows that the search passes over it to
  // reach an active object.
  auto* d = w.CreateObject("d")->AddComponent<DerivedManager>();
  EXPECT_EQ(Manager::Instance(), d);
}

TEST_F(SingletonBehaviourTest, KeepsTheFirstFoundUntilItIsDestroyed) {
  Manager* first = Make("first");
  Manager* second = Make("second");
  EXPECT_EQ(Manager::Instance(), first);
  first->GetObject()->SetActive(false);  // deactivated, not destroyed: still the instance
  EXPECT_EQ(Manager::Instance(), first);
  w.Destroy(first->GetObject());
  EXPECT_EQ(Manager::Instance(), first);  // destruction takes effect at the sweep
  w.Sweep();
  EXPECT_EQ(Manager::Instance(), second);
  DestroyNow(second->GetObject());
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonBehaviourTest, SearchesAgainAfterTheSceneIsReplaced) {
  Make("old");
  ASSERT_NE(Manager::Instance(), nullptr);
  // Replaces the scene without a Destroy call for the object, so the remembered instance must be
  // dropped on this path too.
  w.Reset();
  EXPECT_EQ(Manager::Instance(), nullptr);
  Manager* fresh = Make("new");
  EXPECT_EQ(Manager::Instance(), fresh);
}

class LibraryManager : public Quarvo::Utility::SingletonBehaviour<LibraryManager> {};

TEST_F(SingletonBehaviourTest, LibraryTwinFollowsTheSameRules) {
  EXPECT_EQ(LibraryManager::Instance(), nullptr);
  auto* first = w.CreateObject("first")->AddComponent<LibraryManager>();
  auto* second = w.CreateObject("second")->AddComponent<LibraryManager>();
  EXPECT_EQ(LibraryManager::Instance(), first);
  DestroyNow(first->GetObject());
  EXPECT_EQ(LibraryManager::Instance(), second);
}

struct Counter {
  Counter() { ++made; }
  static inline int made = 0;
};

TEST(SingletonDataTest, CreatesOnceOnFirstAccess) {
  // Holds only while nothing earlier in the process has asked for the Counter, as the count is
  // static and is not reset.
  EXPECT_EQ(Counter::made, 0);
  Counter& a = Quarvo::Utility::SingletonData<Counter>::Instance();
  Counter& b = Quarvo::Utility::SingletonData<Counter>::Instance();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(Counter::made, 1);
}

}  // namespace
