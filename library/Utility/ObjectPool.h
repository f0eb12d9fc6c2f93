// Pools of reusable things.
//
// ObjectPool: a component keeping copies of one object template. All pools sit on one holder object
// "ObjectPool", placed under the current scene (the application's hook) so that a scene change clears it;
// a pool hands out an inactive copy, activated, or makes a new one while it holds fewer than the shared
// limit, and a repeating step destroys surplus inactive copies. A pool destroys its copies when it is
// removed, through checked handles, whatever else goes in the same sweep.
//
// ObjectPool<T>: a stack of released objects with callbacks on get and release; the pool owns every object
// it made (they are freed with the pool, never twice). ListPool<T>: one shared pool of emptied lists.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Object.h"
#include "library/Utility/Routine.h"

namespace eng {
class Template;
}

namespace Quarvo::Utility {

class ObjectPool final : public eng::Component {
 public:
  // The pool for `obj`, found on the holder, elsewhere in the scene, or made on the holder. Every call sets
  // the shared limits: no pool makes a copy while it holds `maxPoolCount`; shrinking leaves `minPoolCount`.
  static ObjectPool* GetObjectPool(std::shared_ptr<eng::Template> obj, int maxPoolCount, int minPoolCount);
  // Where the holder goes (the current scene's object); set once by the application layer. Null: a root.
  static void SetHolderParentHook(eng::Object* (*hook)()) { sHolderParent = hook; }

  // An active copy, or null when the pool is full. A new copy becomes a child of `parent` (the pool's own
  // object when null); a reused one keeps its parent.
  eng::Object* GetInstance(eng::Object* parent = nullptr);
  // Destroys inactive copies, first first, until at most `max` remain.
  void RemoveObject(int max);
  int Interval() const { return mInterval; }
  // A new period restarts the shrink step (none for 0 or less).
  void SetInterval(int seconds);
  const std::shared_ptr<eng::Template>& Template() const { return mTemplate; }
  size_t Count() const { return mPooled.size(); }

  static inline int maxCount = 100;
  static inline int prepareCount = 0;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnRemove() override;

 private:
  Routine Shrink();
  void DropGone();

  std::shared_ptr<eng::Template> mTemplate;
  int mInterval = 1;
  std::vector<eng::ObjectHandle> mPooled;
  RoutineHandle mShrink;
  static inline eng::ObjectHandle sHolder;
  static inline eng::Object* (*sHolderParent)() = nullptr;
};

template <class T>
class ObjectPoolOf {
 public:
  using Action = std::function<void(T&)>;
  ObjectPoolOf(Action actionOnGet = nullptr, Action actionOnRelease = nullptr)
      : mActionOnGet(std::move(actionOnGet)), mActionOnRelease(std::move(actionOnRelease)) {}

  T* Get() {
    T* element;
    if (!mStack.empty()) {
      element = mStack.back();
      mStack.pop_back();
    } else {
      mAll.push_back(std::make_unique<T>());
      element = mAll.back().get();
    }
    if (mActionOnGet) mActionOnGet(*element);
    return element;
  }
  // An object just released once more is reported (and pushed again, as before).
  void Release(T* element) {
    if (!mStack.empty() && mStack.back() == element)
      eng::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
    if (mActionOnRelease) mActionOnRelease(*element);
    mStack.push_back(element);
  }
  int countAll() const { return static_cast<int>(mAll.size()); }
  int countInactive() const { return static_cast<int>(mStack.size()); }
  int countActive() const { return countAll() - countInactive(); }

 private:
  std::vector<T*> mStack;
  std::vector<std::unique_ptr<T>> mAll;
  Action mActionOnGet;
  Action mActionOnRelease;
};

template <class T>
class ListPool {
 public:
  static std::vector<T>* Get() { return Pool().Get(); }
  static void Release(std::vector<T>* list) { Pool().Release(list); }

 private:
  static ObjectPoolOf<std::vector<T>>& Pool() {
    static ObjectPoolOf<std::vector<T>> pool(nullptr, [](std::vector<T>& l) { l.clear(); });
    return pool;
  }
};

}  // namespace Quarvo::Utility
