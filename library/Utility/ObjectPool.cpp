/*
 * Hands out reusable copies of templates, each pool matched to its template by pointer.
 * GetObjectPool finds or creates the pool, and GetInstance then reactivates an idle copy or
 * instantiates a new one. A caller gives a copy back by deactivating it, since inactivity is what
 * marks a copy as free. While the pool is active, a routine destroys surplus idle copies.
 */
#include "library/Utility/ObjectPool.h"

#include <algorithm>

#include "engine/Resources.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

namespace Quarvo::Utility {

ObjectPool* ObjectPool::GetObjectPool(std::shared_ptr<eng::Template> obj, int maxPoolCount, int minPoolCount) {
  maxCount = maxPoolCount;
  prepareCount = minPoolCount;
  eng::World& world = eng::World::Get();
  eng::Object* holder = sHolder.Get();
  // The cached handle can outlast its object, so a dead or doomed holder is searched for again by
  // name before a new one is made.
  if (!holder || holder->Doomed()) {
    holder = nullptr;
    world.ForEachObject([&holder](eng::Object* o) {
      if (!holder && o->Name() == "ObjectPool" && !o->Doomed()) holder = o;
    });
    if (!holder) holder = world.CreateObject("ObjectPool", sHolderParent ? sHolderParent() : nullptr);
    sHolder = holder->Handle();
  }
  for (ObjectPool* p : holder->GetComponents<ObjectPool>())
    if (p->mTemplate == obj && !p->Removed()) return p;
  for (ObjectPool* p : world.FindComponents<ObjectPool>())
    if (p->mTemplate == obj && !p->Removed()) return p;
  ObjectPool* pool = holder->AddComponent<ObjectPool>();
  pool->mTemplate = std::move(obj);
  return pool;
}

void ObjectPool::DropGone() {
  mPooled.erase(std::remove_if(mPooled.begin(), mPooled.end(),
                               [](const eng::ObjectHandle& h) { return !h.Get() || h.Get()->Doomed(); }),
                mPooled.end());
}

eng::Object* ObjectPool::GetInstance(eng::Object* parent) {
  // Purging first lets the loop use h.Get() without a null check and keeps dead copies from
  // counting towards the limit.
  DropGone();
  for (const eng::ObjectHandle& h : mPooled) {
    eng::Object* copy = h.Get();
    if (!copy->ActiveSelf()) {
      copy->SetActive(true);
      return copy;
    }
  }
  if (static_cast<int>(mPooled.size()) >= maxCount || !mTemplate) return nullptr;
  eng::Object* copy = eng::World::Get().Instantiate(*mTemplate, nullptr);
  if (!copy) return nullptr;
  copy->SetActive(true);
  copy->SetParent(parent ? parent : &Obj(), false);
  mPooled.push_back(copy->Handle());
  return copy;
}

void ObjectPool::RemoveObject(int max) {
  DropGone();
  // Holding 5 copies with max 2 gives n = 3; if just one is inactive, that one goes and 4 stay,
  // because active copies are skipped.
  int n = static_cast<int>(mPooled.size()) - max;
  for (auto it = mPooled.begin(); it != mPooled.end() && n > 0;) {
    eng::Object* copy = it->Get();
    if (copy && !copy->ActiveSelf()) {
      eng::World::Get().Destroy(copy);
      it = mPooled.erase(it);
      --n;
    } else {
      ++it;
    }
  }
}

Routine ObjectPool::Shrink() {
  for (;;) {
    RemoveObject(prepareCount);
    co_await Routine::Seconds(static_cast<float>(mInterval));
  }
}

void ObjectPool::SetInterval(int seconds) {
  if (seconds == mInterval) return;
  mInterval = seconds;
  // Stopping first keeps two shrink loops from running side by side; on an inactive object,
  // OnActivate starts the loop later.
  Routine::StopAll(*this);
  if (mInterval > 0 && GetObject() && GetObject()->ActiveInHierarchy()) mShrink = Routine::Start(*this, Shrink());
}

void ObjectPool::OnActivate() {
  if (mInterval > 0) mShrink = Routine::Start(*this, Shrink());
}

void ObjectPool::OnDeactivate() { Routine::StopAll(*this); }

void ObjectPool::OnRemove() {
  eng::Object* holder = sHolder.Get();
  if (!holder) return;
  const auto pools = holder->GetComponents<ObjectPool>();
  // The shared handle is cleared only with the holder's last pool, as the others still use it.
  if (pools.size() == 1 && pools[0] == this) sHolder = eng::ObjectHandle();
  for (const eng::ObjectHandle& h : mPooled)
    if (eng::Object* copy = h.Get(); copy && !copy->Doomed()) eng::World::Get().Destroy(copy);
  mPooled.clear();
}

}  // namespace Quarvo::Utility

using Quarvo::Utility::ObjectPool;
ZO_REGISTER(ObjectPool) {}
