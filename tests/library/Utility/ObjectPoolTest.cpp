/*
 * Checks the template-keyed object pool inside a headless engine run, and the two plain pools, one
 * for single objects and one for lists, without any engine. The fixture builds a runner for each
 * test and empties the log, so a test starts with its own world. Deactivating a copy is what gives
 * it back to its pool, and asking for an instance wakes it again. Copies that may be destroyed are
 * held by handle, since a handle reads null once its object is gone, and the runner is stepped
 * before those handles are read.
 */
#include "library/Utility/ObjectPool.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {
using namespace Quarvo::Utility;

std::shared_ptr<eng::Template> Tpl(const std::string& name) {
  auto t = std::make_shared<eng::Template>();
  t->root = {{"name", name}};
  return t;
}

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runner.Ok()) << runner.Error();
    eng::Log::Clear();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) runner.Step();
  }
  size_t Named(const std::string& name) {
    size_t n = 0;
    // The bool is added as 0 or 1. Objects already marked for destruction are left out, so a
    // holder on its way out does not count as a second one.
    eng::World::Get().ForEachObject([&](eng::Object* o) { n += o->Name() == name && !o->Doomed(); });
    return n;
  }
  eng::HeadlessRunner runner{eng::Options{}};
};

TEST_F(ObjectPoolTest, OnePoolPerTemplateOnOneHolder) {
  auto a = Tpl("a"), b = Tpl("b");
  ObjectPool* pa = ObjectPool::GetObjectPool(a, 10, 0);
  EXPECT_EQ(ObjectPool::GetObjectPool(a, 10, 0), pa);
  ObjectPool* pb = ObjectPool::GetObjectPool(b, 10, 0);
  EXPECT_NE(pa, pb);
  // Both pools sit on the same object and are told apart by template, which is why two pools still
  // give a count of one holder.
  EXPECT_EQ(pa->GetObject(), pb->GetObject());
  EXPECT_EQ(pa->GetObject()->Name(), "ObjectPool");
  EXPECT_EQ(Named("ObjectPool"), 1u);
}

TEST_F(ObjectPoolTest, AFullPoolHandsOutOnlyInactiveCopies) {
  ObjectPool* pool = ObjectPool::GetObjectPool(Tpl("c"), 2, 0);
  pool->SetInterval(0);
  eng::Object* one = pool->GetInstance();
  eng::Object* two = pool->GetInstance();
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->Parent(), pool->GetObject());
  // The limit is 2 and both copies are active, so there is neither a sleeping copy to wake nor
  // room for a new one: the answer is null.
  EXPECT_EQ(pool->GetInstance(), nullptr);
  two->SetActive(false);
  EXPECT_EQ(pool->GetInstance(), two);
  EXPECT_TRUE(two->ActiveSelf());
}

TEST_F(ObjectPoolTest, ShrinkingDestroysTheFirstInactiveCopies) {
  ObjectPool* pool = ObjectPool::GetObjectPool(Tpl("d"), 100, 2);
  // The shrink stays off while the five copies are made and put to sleep, so that it later meets
  // all five inactive at once.
  pool->SetInterval(0);
  std::vector<eng::ObjectHandle> copies;
  for (int i = 0; i < 5; ++i) copies.push_back(pool->GetInstance()->Handle());
  for (auto& h : copies) h.Get()->SetActive(false);
  pool->SetInterval(1);  // starts the shrink step: the first shrink at once
  Steps(1);
  EXPECT_EQ(pool->Count(), 2u);
  EXPECT_EQ(copies[0].Get(), nullptr);
  EXPECT_EQ(copies[2].Get(), nullptr);
  EXPECT_NE(copies[3].Get(), nullptr);

  // [active, inactive, inactive] down to one: both inactive ones go in one call.
  ObjectPool* other = ObjectPool::GetObjectPool(Tpl("e"), 100, 0);
  other->SetInterval(0);
  eng::Object* active = other->GetInstance();
  other->GetInstance()->SetActive(false);
  other->GetInstance()->SetActive(false);
  other->RemoveObject(1);
  EXPECT_EQ(other->Count(), 1u);
  EXPECT_TRUE(active->ActiveSelf());
}

// Removing a pool destroys its copies, also those parented elsewhere and whatever goes in the same sweep;
// the holder is forgotten with its last pool and the next call makes a new one.
TEST_F(ObjectPoolTest, RemovedPoolTakesItsCopiesWithIt) {
  ObjectPool* pool = ObjectPool::GetObjectPool(Tpl("f"), 100, 0);
  pool->SetInterval(0);
  eng::Object* elsewhere = eng::World::Get().CreateObject("elsewhere");
  const eng::ObjectHandle away = pool->GetInstance(elsewhere)->Handle();
  const eng::ObjectHandle home = pool->GetInstance()->Handle();
  eng::World::Get().Destroy(pool->GetObject());
  Steps(1);
  EXPECT_EQ(away.Get(), nullptr);
  EXPECT_EQ(home.Get(), nullptr);
  EXPECT_EQ(Named("ObjectPool"), 0u);
  EXPECT_NE(ObjectPool::GetObjectPool(Tpl("g"), 100, 0), nullptr);
  EXPECT_EQ(Named("ObjectPool"), 1u);
}

TEST_F(ObjectPoolTest, TheHolderGoesUnderTheCurrentScene) {
  // Static because the hook below captures nothing, and a lambda without captures can still name a
  // static variable.
  static eng::Object* scene = nullptr;
  scene = eng::World::Get().CreateObject("scene");
  ObjectPool::SetHolderParentHook([] { return scene; });
  ObjectPool* pool = ObjectPool::GetObjectPool(Tpl("h"), 100, 0);
  // The hook outlives the test, so it is taken back here; the holder already has its parent and
  // stays where it is.
  ObjectPool::SetHolderParentHook(nullptr);
  EXPECT_EQ(pool->GetObject()->Parent(), scene);
  const eng::ObjectHandle copy = pool->GetInstance()->Handle();
  eng::World::Get().Destroy(scene);  // a scene change
  Steps(1);
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_EQ(Named("ObjectPool"), 0u);
}

TEST(ObjectPoolOfTest, ReleasedObjectsComeBackAndADoubleReleaseIsReported) {
  int got = 0, released = 0;
  ObjectPoolOf<std::string> pool([&got](std::string&) { ++got; }, [&released](std::string&) { ++released; });
  std::string* a = pool.Get();
  std::string* b = pool.Get();
  EXPECT_EQ(pool.countAll(), 2);
  EXPECT_EQ(pool.countActive(), 2);
  pool.Release(a);
  EXPECT_EQ(pool.Get(), a);
  eng::Log::Clear();
  pool.Release(b);
  pool.Release(b);
  EXPECT_TRUE(eng::Log::Contains("E Internal error. Trying to destroy object that is already released to pool."));
  EXPECT_EQ(pool.countInactive(), 2);
  // Three gets: a, b, then a again. Three releases: a once and b twice, as the reported second
  // release still runs the release action.
  EXPECT_EQ(got, 3);
  EXPECT_EQ(released, 3);
}

TEST(ListPoolTest, AReleasedListComesBackEmpty) {
  std::vector<int>* l = ListPool<int>::Get();
  l->assign({1, 2, 3});
  ListPool<int>::Release(l);
  std::vector<int>* again = ListPool<int>::Get();
  // The very same vector comes back, so its emptiness shows that it was cleared and not replaced.
  EXPECT_EQ(again, l);
  EXPECT_TRUE(again->empty());
  ListPool<int>::Release(again);
}
}  // namespace
