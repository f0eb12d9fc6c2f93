// Base for components the game expects once in the running scene. The instance is found by type on first
// use and cached; a destroyed cached component counts as empty, so the next access searches again.
#pragma once
#include "engine/Object.h"
#include "engine/World.h"

template <class T>
class SingletonBehaviour : public eng::Component {
 public:
  // The cached component, or the first active one of type T (or derived) in the scene; null when none.
  // Never creates one. A cached component that was only deactivated is still returned.
  static T* Instance() {
    if (T* cached = sInstance.Get()) return cached;
    sInstance = eng::Ref<T>(eng::World::Get().FindComponent<T>());
    return sInstance.Get();
  }

 private:
  static inline eng::Ref<T> sInstance;
};

namespace Quarvo::Utility {

// The library's name for the same base; nothing in the game derives from it.
template <class T>
using SingletonBehaviour = ::SingletonBehaviour<T>;

}  // namespace Quarvo::Utility
