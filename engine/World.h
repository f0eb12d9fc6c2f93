// The scene graph: creation, destruction, scene-wide lookups and the frame passes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace eng {

class Template;

class World {
 public:
  // The one scene graph of the process.
  static World& Get();
  // Destroys every object at once (no hooks) and clears pending calls; for tests and shutdown.
  void Reset();

  // Creates an empty active object under `parent` (null: a new root, last in root order).
  Object* CreateObject(const std::string& name, Object* parent = nullptr);
  // Instantiates a template under `parent` keeping the template's local placement; the root is named
  // "<root name>(Clone)". OnCreate/OnActivate of the new components run before this returns.
  Object* Instantiate(const Template& tpl, Object* parent = nullptr);
  // Requests destruction at the end of the frame (the sweep); repeated requests are ignored.
  void Destroy(Object* obj);
  void Destroy(Component* c);
  // Keeps an object when Reset is not called; informational (scenes are objects here).
  void MarkPersistent(Object* obj);

  // First active object with this name, pre-order over the roots; null when none.
  Object* Find(const std::string& name) const;
  // Every active object with this tag, pre-order.
  std::vector<Object*> FindWithTag(const std::string& tag) const;
  // Every object (active or not) with this tag, pre-order.
  std::vector<Object*> FindWithTagIncludingInactive(const std::string& tag) const;
  // First component of type T (or derived) on an active object, pre-order; disabled components count.
  template <class T> T* FindComponent() const;
  template <class T> std::vector<T*> FindComponents() const;

  size_t RootCount() const { return mRoots.size(); }
  Object* Root(size_t i) const { return mRoots[i].get(); }

  // Starts a frame (components created from now on wait for the next one's first-update pass).
  void BeginFrame();
  // Runs passes (2)..(10) of the frame; the caller did pass (1) and advances the clock (11).
  // Drawing, OnOverlayDraw included, is skipped when no renderer is up.
  void RunPasses();
  // BeginFrame then RunPasses (tests without input).
  void Frame() { BeginFrame(); RunPasses(); }
  // Individual passes, in frame order (used by Frame and by tests).
  void PassPointer();
  void PassFixedStep();
  void PassFirstUpdate();
  void PassFrame();
  void PassDeferred();
  void PassLateFrame();
  void Sweep();
  void PassDraw();
  void PassEndOfFrame();
  void PassAppPause(bool paused);

  // Pre-order walk over active objects, components in attach order (snapshot helper).
  void CollectActiveComponents(std::vector<Component*>& out) const;
  // Pre-order walk over every object.
  void ForEachObject(const std::function<void(Object*)>& f) const;

  // Internal bookkeeping (used by Object and Component).
  Object* Resolve(int32_t slot, uint32_t gen) const;
  void RegisterObject(Object* o);
  void UnregisterObject(Object* o);
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  bool IsComponentAlive(uint64_t id) const;
  // Grows whenever a component goes away: components gathered at the same count are all alive.
  uint64_t ComponentsGone() const;
  std::unique_ptr<Object> NewObject();
  std::vector<std::unique_ptr<Object>>& Roots() { return mRoots; }

  struct Pending {
    enum Kind { Seconds, NextFrame, EndOfFrame, Routine } kind = NextFrame;
    uint64_t owner = 0;  // component id; 0: unowned
    float seconds = 0;
    float elapsed = 0;
    uint64_t requestSeq = 0;
    std::function<void()> act;
    std::function<bool()> step;
  };
  void AddPending(Pending p);
  // Hook dispatch on activation changes and new components (used by Object).
  void PropagateActivation(Object* root, bool active);
  void OnComponentAttached(Component* c);
  // Suppresses hooks while a template instance is being built.
  bool Building() const { return mBuilding > 0; }
  uint64_t FrameSeq() const { return mFrameSeq; }
  void CancelPending(uint64_t ownerId);
  bool InPass() const { return mInPass; }
  // While drawing is disabled pass (9) draws nothing, but still calls the OnOverlayDraw hooks, whose
  // drawing calls do nothing (headless runs skip the frames nobody sees). Enabled after Reset.
  void SetDrawEnabled(bool on) { mDrawEnabled = on; }
  bool DrawEnabled() const { return mDrawEnabled; }

 private:
  World();
  ~World();
  template <class T> static void FindIn(Object* o, std::vector<T*>& out, bool firstOnly);
  void DestroyNow(Object* o, bool hooks);
  bool OwnerOk(uint64_t owner, bool& drop) const;

  std::vector<std::unique_ptr<Object>> mRoots;
  std::vector<Object*> mSlots;
  std::vector<uint32_t> mGenerations;
  std::vector<int32_t> mFreeSlots;
  std::vector<ObjectHandle> mDestroyQueue;
  std::vector<std::pair<ObjectHandle, uint64_t>> mComponentDestroyQueue;
  struct Impl;
  std::unique_ptr<Impl> mImpl;
  bool mInPass = false;
  bool mDrawEnabled = true;
  int mBuilding = 0;
  uint64_t mFrameSeq = 0;
  friend class TemplateBuilder;
};

// Shorthands.
inline World& W() { return World::Get(); }
inline void Destroy(Object* o) { World::Get().Destroy(o); }
inline void Destroy(Component* c) { World::Get().Destroy(c); }

template <class T>
void World::FindIn(Object* o, std::vector<T*>& out, bool firstOnly) {
  if (!o->ActiveSelf()) return;
  for (size_t i = 0; i < o->ComponentCount(); ++i)
    if (auto* t = dynamic_cast<T*>(o->ComponentAt(i))) {
      out.push_back(t);
      if (firstOnly) return;
    }
  for (size_t i = 0; i < o->ChildCount(); ++i) {
    FindIn(o->Child(i), out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* World::FindComponent() const {
  std::vector<T*> out;
  for (auto& r : mRoots) {
    FindIn(r.get(), out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

template <class T>
std::vector<T*> World::FindComponents() const {
  std::vector<T*> out;
  for (auto& r : mRoots) FindIn(r.get(), out, false);
  return out;
}

}  // namespace eng
