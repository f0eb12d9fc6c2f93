// Base of every scene, of the application object and of the stage runner. Scenes form a stack in the
// scene graph: a pushed scene is a child of its pusher, a changed scene is replaced by a sibling.
#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Object.h"
#include "engine/Resources.h"

class ZoScene : public eng::Component {
 public:
  // A routine bound to one method of one object. Two are equal when they name the same method of the
  // same object, so asking again for the running routine does not restart it.
  class State {
   public:
    State() = default;
    template <class C>
    State(void (C::*fn)(), C* owner) : mOwner(owner), mType(&typeid(fn)) {
      static_assert(sizeof(fn) <= sizeof(mKey));
      std::memcpy(mKey, &fn, sizeof(fn));
      mCall = [fn, owner] { (owner->*fn)(); };
    }
    explicit operator bool() const { return static_cast<bool>(mCall); }
    bool operator==(const State& o) const {
      if (!mCall || !o.mCall) return !mCall && !o.mCall;
      return mOwner == o.mOwner && *mType == *o.mType && std::memcmp(mKey, o.mKey, sizeof(mKey)) == 0;
    }
    void operator()() const { mCall(); }

   private:
    const void* mOwner = nullptr;
    const std::type_info* mType = nullptr;
    unsigned char mKey[2 * sizeof(void*)] = {};
    std::function<void()> mCall;
  };

  // Replaces this scene by the scene template "GameScenes/<name>"; runs the change hook first (the pad
  // manager's reset of its button states). Returns the new scene, or null (missing template, or no scene on it).
  ZoScene* ChangeScene(const std::string& sceneName);
  ZoScene* ChangeScene(const std::shared_ptr<eng::Template>& scenePrefab);
  // Pushes a scene over this one: it becomes this scene's child and this scene is disabled.
  // `deactivate` changes nothing. Returns the pushed scene or null.
  ZoScene* PushScene(const std::string& sceneName) { return PushScene(sceneName, false); }
  ZoScene* PushScene(const std::string& sceneName, bool deactivate);
  ZoScene* PushScene(const std::shared_ptr<eng::Template>& scenePrefab, bool deactivate);
  // Disables this scene; with a parent scene, re-enables it, runs the leave hook and (destroy) destroys this.
  void PopScene(bool destroy = true);
  // The one hook ChangeScene(name) runs before each change, set from a static initialiser by a layer
  // above (the input layer's pad manager); null runs nothing.
  static void SetChangeSceneHook(void (*hook)()) { sChangeSceneHook = hook; }

  // First T on this scene's object or its active descendants, depth first; null when none.
  template <class T>
  T* GetChildScene() const {
    return GetObject() ? GetObject()->GetComponentInChildren<T>() : nullptr;
  }

  eng::Object* ParentScene() const { return mParentScene.Get(); }
  void SetParentScene(eng::Object* o) { mParentScene = o ? o->Handle() : eng::ObjectHandle(); }
  bool Waiting() const { return mWaitTime > 0; }

  void OnCreate() override {}
  void OnFrame() override;

 protected:
  virtual void OnLeaveScene() {}
  std::shared_ptr<eng::Template> LoadScenePrefab(const std::string& sceneName);
  eng::Object* LoadScene(const std::string& sceneName);
  void BeginWait(float duration) { mWaitTime = duration; }
  // The routine switch of OnFrame alone.
  void UpdateState();
  bool IsSupend() const { return false; }

  eng::ObjectHandle mParentScene;
  State mState;
  State mNextState;
  int mSequence = 0;
  int mInitialSequence = 0;
  float mWaitTime = 0;  // seconds

 private:
  static inline void (*sChangeSceneHook)() = nullptr;  // constant-initialised: safe to set from static init
};
