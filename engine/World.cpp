/*
 * Owns the object tree through mRoots and calls the component hooks in a fixed order of passes
 * each frame. Handles resolve through a slot table with generations and components through an id
 * map, so stale references can be told from live ones. Passes work on snapshots, because a hook
 * may create, disable or destroy things while the pass runs. Destroy only marks and queues; Sweep
 * does the removal late in the frame. BeginFrame must come before RunPasses, as waiting calls and
 * new components are timed by its counter.
 */
#include "engine/World.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Time.h"
#include "engine/Ui.h"

namespace eng {

struct World::Impl {
  std::unordered_map<uint64_t, Component*> components;
  // Starts at 1 because 0 stands for no component, and for a pending call without an owner. It is
  // not set back by Reset, so ids are not used twice.
  uint64_t nextComponentId = 1;
  std::vector<Pending> pending;
  float fixedAccumulator = 0;
};

// Lets World reach Component's private lifecycle flags.
struct ComponentAccess {
  static bool& Created(Component* c) { return c->mCreated; }
  static bool& Started(Component* c) { return c->mStarted; }
  static bool& ActiveNow(Component* c) { return c->mActiveNow; }
  static bool& Doomed(Component* c) { return c->mDoomed; }
  static uint64_t& CreatedSeq(Component* c) { return c->mCreatedFrame; }
  static void SetId(Component* c, uint64_t id) { c->mId = id; }
};
using CA = ComponentAccess;

World& World::Get() {
  static World w;
  return w;
}

World::World() : mImpl(std::make_unique<Impl>()) {}
// Objects go before the slot and component tables their destructors unregister from.
World::~World() { Reset(); }

void World::Reset() {
  mDrawEnabled = true;
  mDestroyQueue.clear();
  mComponentDestroyQueue.clear();
  mImpl->pending.clear();
  // The roots are moved out before they are destroyed, so code run by the destructors sees a world
  // that is already empty. No OnDeactivate or OnRemove is called from here.
  std::vector<std::unique_ptr<Object>> roots = std::move(mRoots);
  mRoots.clear();
  roots.clear();
  mImpl->fixedAccumulator = 0;
  mFrameSeq = 0;
}

std::unique_ptr<Object> World::NewObject() {
  std::unique_ptr<Object> o(new Object());
  RegisterObject(o.get());
  return o;
}

Object* World::CreateObject(const std::string& name, Object* parent) {
  auto o = NewObject();
  o->mName = name;
  Object* raw = o.get();
  if (parent) {
    o->mParent = parent;
    parent->mChildren.push_back(std::move(o));
  } else {
    mRoots.push_back(std::move(o));
  }
  return raw;
}

// The generation goes up on both registering and unregistering. A new slot's first object gets 1,
// its removal makes it 2 and the next object in that slot gets 3, so a handle with generation 1 no
// longer resolves.
void World::RegisterObject(Object* o) {
  int32_t slot;
  if (!mFreeSlots.empty()) {
    slot = mFreeSlots.back();
    mFreeSlots.pop_back();
  } else {
    slot = static_cast<int32_t>(mSlots.size());
    mSlots.push_back(nullptr);
    mGenerations.push_back(0);
  }
  mSlots[slot] = o;
  o->mSlot = slot;
  o->mGeneration = ++mGenerations[slot];
}

void World::UnregisterObject(Object* o) {
  if (o->mSlot < 0 || o->mSlot >= static_cast<int32_t>(mSlots.size())) return;
  // Leaves the slot alone when another object holds it. The slot is set to -1 at the end, so a
  // second call does nothing.
  if (mSlots[o->mSlot] != o) return;
  mSlots[o->mSlot] = nullptr;
  ++mGenerations[o->mSlot];
  mFreeSlots.push_back(o->mSlot);
  o->mSlot = -1;
}

Object* World::Resolve(int32_t slot, uint32_t gen) const {
  if (slot < 0 || slot >= static_cast<int32_t>(mSlots.size())) return nullptr;
  Object* o = mSlots[slot];
  return (o && mGenerations[slot] == gen) ? o : nullptr;
}

void World::RegisterComponent(Component* c) {
  const uint64_t id = mImpl->nextComponentId++;
  CA::SetId(c, id);
  mImpl->components[id] = c;
}

namespace {
// Counts components going away: a snapshot taken at the same count holds only live components.
uint64_t sComponentsGone = 0;
}  // namespace

void World::UnregisterComponent(Component* c) {
  ++sComponentsGone;
  mImpl->components.erase(c->Id());
}

bool World::IsComponentAlive(uint64_t id) const { return id && mImpl->components.count(id) != 0; }
uint64_t World::ComponentsGone() const { return sComponentsGone; }

namespace {
bool CanRunHooks(Component* c) { return !CA::Doomed(c) && c->GetObject() && !c->GetObject()->Doomed(); }

// OnCreate runs once, even for a disabled component; OnActivate also needs it enabled. Both flags
// are set before their hook, so a hook that leads back here does not run twice.
void ActivateComponent(Component* c) {
  if (!CanRunHooks(c)) return;
  if (!CA::Created(c)) {
    CA::Created(c) = true;
    CA::CreatedSeq(c) = World::Get().FrameSeq();
    c->OnCreate();
  }
  // Everything is tested again, because OnCreate may have disabled or destroyed the component or
  // switched its object off.
  if (c->Enabled() && !CA::ActiveNow(c) && CanRunHooks(c) && c->GetObject()->ActiveInHierarchy()) {
    CA::ActiveNow(c) = true;
    c->OnActivate();
  }
}

void DeactivateComponent(Component* c) {
  if (CA::ActiveNow(c)) {
    CA::ActiveNow(c) = false;
    if (CanRunHooks(c)) c->OnDeactivate();
  }
}

// Objects of a subtree in pre-order, as handles (hooks may change the tree while we walk).
void CollectSubtree(Object* o, std::vector<ObjectHandle>& out) {
  out.push_back(o->Handle());
  for (size_t i = 0; i < o->ChildCount(); ++i) CollectSubtree(o->Child(i), out);
}

void ComponentsOf(Object* o, std::vector<std::pair<Component*, uint64_t>>& out) {
  out.clear();
  for (size_t i = 0; i < o->ComponentCount(); ++i) out.emplace_back(o->ComponentAt(i), o->ComponentAt(i)->Id());
}
}  // namespace

void World::OnComponentAttached(Component* c) {
  // During a template build the hooks wait for the PropagateActivation call at the end of
  // Instantiate.
  if (mBuilding > 0) return;
  if (c->GetObject()->ActiveInHierarchy()) ActivateComponent(c);
}

// Works from handles and ids taken before the hooks. When switching on, branches that are inactive
// themselves are passed over, and activity is tested again per component since an earlier hook may
// have changed it.
void World::PropagateActivation(Object* root, bool active) {
  if (mBuilding > 0) return;
  std::vector<ObjectHandle> objs;
  CollectSubtree(root, objs);
  std::vector<std::pair<Component*, uint64_t>> comps;
  for (auto& h : objs) {
    Object* o = h.Get();
    if (!o) continue;
    if (active && !o->ActiveInHierarchy()) continue;
    ComponentsOf(o, comps);
    for (auto& [c, id] : comps) {
      if (!IsComponentAlive(id)) continue;
      if (active) {
        if (o->ActiveInHierarchy()) ActivateComponent(c);
      } else {
        DeactivateComponent(c);
      }
    }
  }
}

// The whole subtree is marked at once, which stops its hooks in the passes, but only the top
// object is queued, since its children go with it. The memory stays valid until Sweep.
void World::Destroy(Object* obj) {
  if (!obj || obj->mDoomed) return;
  std::vector<ObjectHandle> objs;
  CollectSubtree(obj, objs);
  for (auto& h : objs)
    if (Object* o = h.Get()) o->mDoomed = true;
  mDestroyQueue.push_back(obj->Handle());
}

void World::Destroy(Component* c) {
  if (!c || CA::Doomed(c)) return;
  CA::Doomed(c) = true;
  mComponentDestroyQueue.emplace_back(c->GetObject()->Handle(), c->Id());
}

void World::MarkPersistent(Object* obj) {
  if (obj) obj->mPersistent = true;
}

// Pre-order, first match. An inactive object hides everything below it, so an active child under
// it is not found.
Object* World::Find(const std::string& name) const {
  std::function<Object*(Object*)> rec = [&](Object* o) -> Object* {
    if (!o->mActiveSelf) return nullptr;
    if (o->mName == name) return o;
    for (auto& c : o->mChildren)
      if (Object* r = rec(c.get())) return r;
    return nullptr;
  };
  for (auto& r : mRoots)
    if (Object* f = rec(r.get())) return f;
  return nullptr;
}

std::vector<Object*> World::FindWithTag(const std::string& tag) const {
  std::vector<Object*> out;
  std::function<void(Object*)> rec = [&](Object* o) {
    if (!o->mActiveSelf) return;
    if (o->mTag == tag) out.push_back(o);
    for (auto& c : o->mChildren) rec(c.get());
  };
  for (auto& r : mRoots) rec(r.get());
  return out;
}

std::vector<Object*> World::FindWithTagIncludingInactive(const std::string& tag) const {
  std::vector<Object*> out;
  ForEachObject([&](Object* o) {
    if (o->mTag == tag) out.push_back(o);
  });
  return out;
}

namespace {
void CollectActive(const Object* o, std::vector<Component*>& out) {
  if (!o->ActiveSelf()) return;
  for (size_t i = 0; i < o->ComponentCount(); ++i) out.push_back(o->ComponentAt(i));
  for (size_t i = 0; i < o->ChildCount(); ++i) CollectActive(o->Child(i), out);
}
}  // namespace

// The callback must not add or remove roots or children: the loops hold iterators into those
// vectors.
void World::ForEachObject(const std::function<void(Object*)>& f) const {
  std::function<void(Object*)> rec = [&](Object* o) {
    f(o);
    for (auto& c : o->mChildren) rec(c.get());
  };
  for (auto& r : mRoots) rec(r.get());
}

void World::CollectActiveComponents(std::vector<Component*>& out) const {
  out.clear();
  for (auto& r : mRoots) CollectActive(r.get(), out);
}

// ---- passes ----

namespace {
// Snapshot buffers kept from pass to pass, one pair per nesting level (a hook may run a pass).
struct Snapshot {
  std::vector<Component*> comps;
  std::vector<uint64_t> ids;
};
// Held by pointer so that a buffer stays in place when a nested pass makes this vector grow.
std::vector<std::unique_ptr<Snapshot>> sSnapshots;
size_t sSnapshotDepth = 0;

// Calls the hook on the components that were in active objects when the pass began. Those added
// meanwhile wait for a later pass; those switched off meanwhile are skipped.
template <class F>
void RunPass(World& w, F&& hook, bool needStarted) {
  if (sSnapshotDepth == sSnapshots.size()) sSnapshots.push_back(std::make_unique<Snapshot>());
  Snapshot& buf = *sSnapshots[sSnapshotDepth++];
  // Gives the nesting level back on every way out, an exception from a hook included.
  struct Leave {
    ~Leave() { --sSnapshotDepth; }
  } leave;
  std::vector<Component*>& snap = buf.comps;
  w.CollectActiveComponents(snap);
  std::vector<uint64_t>& ids = buf.ids;
  ids.resize(snap.size());
  for (size_t i = 0; i < snap.size(); ++i) ids[i] = snap[i]->Id();
  const uint64_t gone = sComponentsGone;
  for (size_t i = 0; i < snap.size(); ++i) {
    // Must come before the pointer is used. While no component has gone since the snapshot, the
    // count alone proves it alive and saves the map lookup.
    if (sComponentsGone != gone && !w.IsComponentAlive(ids[i])) continue;
    Component* c = snap[i];
    if (!CanRunHooks(c) || !c->Enabled() || !CA::Created(c)) continue;
    if (needStarted && !CA::Started(c)) continue;
    if (!c->GetObject()->ActiveInHierarchy()) continue;
    hook(c);
  }
}
}  // namespace

void World::PassPointer() { Ui::ProcessPointers(); }

// Turns frame time into steps of 0.02 s and carries the rest over. At 1/30 s per frame the first
// frame runs one step and keeps 0.0133; the second has 0.0467, runs two and keeps 0.0067. At most
// 16 steps run per frame, and time beyond that stays in the accumulator.
void World::PassFixedStep() {
  mImpl->fixedAccumulator += Time::DeltaTime();
  const float step = Time::FixedDeltaTime();
  int guard = 0;
  while (mImpl->fixedAccumulator >= step && guard++ < 16) {
    mImpl->fixedAccumulator -= step;
    RunPass(*this, [](Component* c) { c->OnFixedStep(); }, true);
  }
}

void World::PassFirstUpdate() {
  const uint64_t seq = mFrameSeq;
  RunPass(*this, [seq](Component* c) {
    // A component created in frame 5 gets OnFirstUpdate in frame 6, followed by OnFrame. Its first
    // OnFixedStep can come in frame 7 at the earliest, as that pass runs before this one.
    if (CA::Started(c) || CA::CreatedSeq(c) >= seq) return;
    CA::Started(c) = true;
    c->OnFirstUpdate();
  }, false);
}

void World::PassFrame() { RunPass(*this, [](Component* c) { c->OnFrame(); }, true); }
void World::PassLateFrame() { RunPass(*this, [](Component* c) { c->OnLateFrame(); }, true); }

void World::PassAppPause(bool paused) {
  RunPass(*this, [paused](Component* c) { c->OnAppPause(paused); }, false);
}

void World::AddPending(Pending p) {
  p.requestSeq = mFrameSeq;
  mImpl->pending.push_back(std::move(p));
}

void World::CancelPending(uint64_t ownerId) {
  // Entries are blanked and not erased, because a running pass may be holding indices into this
  // list.
  for (auto& p : mImpl->pending)
    if (p.owner == ownerId) {
      p.act = nullptr;
      p.step = nullptr;
      p.owner = UINT64_MAX;  // marks as cancelled
    }
}

// An owned call runs only while its owner exists, is not doomed and its object is active; a call whose
// owner is gone or was stopped is dropped.
bool World::OwnerOk(uint64_t owner, bool& drop) const {
  drop = false;
  if (owner == UINT64_MAX) { drop = true; return false; }
  // Owner 0 means the call belongs to no component and nothing holds it back.
  if (owner == 0) return true;
  auto it = mImpl->components.find(owner);
  if (it == mImpl->components.end()) { drop = true; return false; }
  Component* c = it->second;
  if (!CanRunHooks(c)) { drop = true; return false; }
  if (!c->GetObject()->ActiveInHierarchy()) { drop = true; return false; }
  return true;
}

// Runs the calls that wait for the next frame, for a time or for a step to finish. Entries are
// reached by index, since a call may add requests and move the vector's storage.
void World::PassDeferred() {
  // Calls requested during this frame wait for the next one; new requests go after the snapshot.
  const size_t n = mImpl->pending.size();
  const float dt = Time::DeltaTime();
  std::vector<size_t> done;
  for (size_t i = 0; i < n && i < mImpl->pending.size(); ++i) {
    Pending& p = mImpl->pending[i];
    if (p.kind == Pending::EndOfFrame || p.requestSeq >= mFrameSeq) continue;
    bool drop;
    if (!OwnerOk(p.owner, drop)) {
      if (drop) done.push_back(i);
      continue;
    }
    bool run = false;
    if (p.kind == Pending::NextFrame) {
      run = true;
    } else if (p.kind == Pending::Seconds) {
      // Counts scaled time, starting the frame after the request. At 1/60 s per frame a wait of
      // 0.04 s asked for in frame 10 ends in frame 13, with 0.05 elapsed. At time scale 0 it does
      // not advance.
      p.elapsed += dt;
      run = p.elapsed >= p.seconds;
    } else {
      // Step and owner are copied out first, because p may dangle once the step has added a
      // request.
      std::function<bool()> step = p.step;
      const uint64_t owner = p.owner;
      bool finished = !step || step();
      // A step is called once per frame until it returns true or its owner is gone.
      if (finished || (owner != 0 && !IsComponentAlive(owner))) done.push_back(i);
      continue;
    }
    if (run) {
      std::function<void()> act = std::move(mImpl->pending[i].act);
      done.push_back(i);
      if (act) act();
    }
  }
  // Erases from the back, so the smaller indices still point at the right entries.
  for (auto it = done.rbegin(); it != done.rend(); ++it) mImpl->pending.erase(mImpl->pending.begin() + *it);
}

void World::PassEndOfFrame() {
  const size_t n = mImpl->pending.size();
  std::vector<size_t> done;
  for (size_t i = 0; i < n && i < mImpl->pending.size(); ++i) {
    Pending& p = mImpl->pending[i];
    if (p.kind != Pending::EndOfFrame) continue;
    bool drop;
    // Removed whether it runs or not: a call whose owner is inactive now is lost, not put off.
    // Unlike PassDeferred, this pass also runs calls requested in the same frame.
    done.push_back(i);
    if (!OwnerOk(p.owner, drop)) continue;
    std::function<void()> act = std::move(p.act);
    if (act) act();
  }
  for (auto it = done.rbegin(); it != done.rend(); ++it) mImpl->pending.erase(mImpl->pending.begin() + *it);
}

void World::DestroyNow(Object* o, bool hooks) {
  if (hooks) {
    // Children first; each object: OnDeactivate then OnRemove per component.
    std::vector<ObjectHandle> subtree;
    CollectSubtree(o, subtree);
    std::vector<std::pair<Component*, uint64_t>> comps;
    // Pre-order read backwards puts children before parents: A, B, C under B, then D becomes D, C,
    // B, A.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
      Object* cur = it->Get();
      if (!cur) continue;
      ComponentsOf(cur, comps);
      for (auto& [c, id] : comps) {
        if (!IsComponentAlive(id)) continue;
        // Called directly and not through DeactivateComponent, which would withhold the hook from
        // a doomed object.
        if (CA::ActiveNow(c)) {
          CA::ActiveNow(c) = false;
          c->OnDeactivate();
        }
        // OnDeactivate may have removed the component, so the id is tested again. OnRemove pairs
        // with OnCreate and is left out if that never ran.
        if (IsComponentAlive(id) && CA::Created(c)) c->OnRemove();
      }
    }
  }
  auto& list = o->mParent ? o->mParent->mChildren : mRoots;
  auto it = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
  if (it != list.end()) {
    // Taken out of the list before it is destroyed, so the destructors find the list already in
    // order.
    std::unique_ptr<Object> doomed = std::move(*it);
    list.erase(it);
  }
}

void World::Sweep() {
  // Requests made by the hooks of the sweep itself are swept too.
  size_t ci = 0, oi = 0;
  while (ci < mComponentDestroyQueue.size() || oi < mDestroyQueue.size()) {
    while (ci < mComponentDestroyQueue.size()) {
      // A copy, not a reference, because the hooks below may add to the queue and move its
      // storage.
      auto [h, id] = mComponentDestroyQueue[ci++];
      Object* o = h.Get();
      if (!o || !IsComponentAlive(id)) continue;
      for (size_t k = 0; k < o->mComponents.size(); ++k) {
        Component* c = o->mComponents[k].get();
        if (c->Id() != id) continue;
        if (CA::ActiveNow(c)) {
          CA::ActiveNow(c) = false;
          c->OnDeactivate();
        }
        if (CA::Created(c)) c->OnRemove();
        // Searches afresh, as the hooks may have changed the list and k may no longer fit.
        for (size_t j = 0; j < o->mComponents.size(); ++j)
          if (o->mComponents[j].get() == c) {
            std::unique_ptr<Component> gone = std::move(o->mComponents[j]);
            o->mComponents.erase(o->mComponents.begin() + j);
            break;
          }
        break;
      }
    }
    while (oi < mDestroyQueue.size()) {
      Object* o = mDestroyQueue[oi++].Get();
      if (o) DestroyNow(o, true);
    }
  }
  mComponentDestroyQueue.clear();
  mDestroyQueue.clear();
}

void World::PassDraw() {
  if (!Renderer::Ready()) return;
  if (mDrawEnabled) {
    Renderer::DrawFrame();
    return;
  }
  // An undrawn frame still calls the overlay hooks, on the components Renderer::DrawFrame would call, so
  // whatever they keep besides pixels is the same as when every frame is drawn.
  std::vector<Component*> comps;
  CollectActiveComponents(comps);
  std::vector<std::pair<Component*, uint64_t>> overlay;
  for (Component* c : comps)
    if (c->Enabled() && !c->Removed() && !c->Obj().Doomed() && c->Obj().ActiveInHierarchy())
      overlay.emplace_back(c, c->Id());
  for (auto& [c, id] : overlay)
    if (IsComponentAlive(id)) c->OnOverlayDraw();
}

void World::BeginFrame() { ++mFrameSeq; }

// The order matters: input comes before the updates that read it, Sweep comes before drawing so
// that destroyed objects are not drawn, and end-of-frame calls come after the picture is made.
void World::RunPasses() {
  mInPass = true;
  PassPointer();
  PassFixedStep();
  PassFirstUpdate();
  PassFrame();
  PassDeferred();
  PassLateFrame();
  Sweep();
  PassDraw();
  PassEndOfFrame();
  mInPass = false;
}

}  // namespace eng
