/*
 * Implements scene objects, their components and the weak handles to them. Each object owns its
 * children and components, while World owns the root list and keeps track of live objects, live
 * components and deferred calls. Only local transforms are stored; world values are worked out on
 * demand by walking up the parents, with exact shortcuts for unrotated or Z-only chains. Changes
 * of effective activity are passed to World, and Registry supplies the class data used for
 * creation by name and for messages.
 */
#include "engine/Object.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/World.h"

namespace eng {

namespace {
// Rotation-free matrices (the common 2D case) are inverted per axis so positions stay exact.
bool HasRotation(const Mat4& m) {
  // Checks the six off-diagonal terms against exact zero. Even 180 degrees about Z counts as
  // rotation, because its float sine is tiny but not zero.
  return m.m[1] != 0 || m.m[2] != 0 || m.m[4] != 0 || m.m[6] != 0 || m.m[8] != 0 || m.m[9] != 0;
}

// Splits a matrix into the position, angles and scale that TRS takes, undoing its Ry * Rx * Rz
// order. Angles come out in degrees, with negative ones raised by 360.
void Decompose(const Mat4& m, Vec3& t, Vec3& e, Vec3& s) {
  t = m.Translation();
  s = {Vec3(m.m[0], m.m[1], m.m[2]).Length(), Vec3(m.m[4], m.m[5], m.m[6]).Length(),
       Vec3(m.m[8], m.m[9], m.m[10]).Length()};
  if (!HasRotation(m)) {
    // The diagonal keeps the sign of a negative scale, which the column lengths above lose.
    s = {m.m[0], m.m[5], m.m[10]};
    e = {0, 0, 0};
    return;
  }
  // A zero scale is replaced by 1 as divisor, so the terms below stay finite.
  const float sx = s.x ? s.x : 1, sy = s.y ? s.y : 1, sz = s.z ? s.z : 1;
  const float r12 = m.m[9] / sz, r02 = m.m[8] / sz, r22 = m.m[10] / sz;
  const float r10 = m.m[1] / sx, r11 = m.m[5] / sy, r00 = m.m[0] / sx, r01 = m.m[4] / sy;
  // In TRS r12 is -sin(x). Rounding can push it just past 1, where asin would return NaN, hence
  // the clamp.
  float x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
  float y, z;
  if (std::fabs(r12) < 0.9999f) {
    y = std::atan2(r02, r22);
    z = std::atan2(r10, r11);
  } else {
    // Near x = +-90 degrees (within about 0.8) Y and Z turn about the same axis and cannot be told
    // apart, so y is set to 0 and z takes the whole turn.
    y = 0;
    z = std::atan2(-r01, r00);
  }
  e = {x * RAD2DEG, y * RAD2DEG, z * RAD2DEG};
  auto norm = [](float a) { return a < 0 ? a + 360.0f : a; };
  e = {norm(e.x), norm(e.y), norm(e.z)};
}
}  // namespace

// ---- handles ----

ObjectHandle::ObjectHandle(const Object* o) {
  // A null object leaves the slot at -1, which Get answers with null without asking World.
  if (o) {
    mSlot = o->mSlot;
    mGeneration = o->mGeneration;
  }
}

Object* ObjectHandle::Get() const { return mSlot < 0 ? nullptr : World::Get().Resolve(mSlot, mGeneration); }

bool ComponentAlive(uint64_t id) { return World::Get().IsComponentAlive(id); }

// ---- Component ----

Component::Component() {}

Component::~Component() {
  if (mId) World::Get().UnregisterComponent(this);
}

std::string Component::ClassName() const {
  if (mInfo) return mInfo->name;
  return typeid(*this).name();
}

// The flag changes in every case, but hooks run only for a component that is attached and not
// doomed. mActiveNow pairs the hooks: OnDeactivate runs here only after an OnActivate.
void Component::SetEnabled(bool enabled) {
  if (mEnabled == enabled) return;
  mEnabled = enabled;
  if (!mObject || mDoomed) return;
  if (enabled) {
    if (mCreated && !mActiveNow && mObject->ActiveInHierarchy()) {
      // Set before the hook, so a SetEnabled call made inside OnActivate sees the current state.
      mActiveNow = true;
      OnActivate();
    }
  } else if (mActiveNow) {
    mActiveNow = false;
    OnDeactivate();
  }
}

bool Component::IsActiveAndEnabled() const { return mEnabled && mObject && mObject->ActiveInHierarchy(); }

void Component::CallAfterSeconds(float seconds, std::function<void()> act) {
  // The deferred calls differ only in kind and payload. They carry the component's id, and
  // StopAllCalls cancels by that same id.
  World::Pending p;
  p.kind = World::Pending::Seconds;
  p.owner = mId;
  p.seconds = seconds;
  p.act = std::move(act);
  World::Get().AddPending(std::move(p));
}

void Component::CallNextFrame(std::function<void()> act) {
  World::Pending p;
  p.kind = World::Pending::NextFrame;
  p.owner = mId;
  p.act = std::move(act);
  World::Get().AddPending(std::move(p));
}

void Component::CallEndOfFrame(std::function<void()> act) {
  World::Pending p;
  p.kind = World::Pending::EndOfFrame;
  p.owner = mId;
  p.act = std::move(act);
  World::Get().AddPending(std::move(p));
}

void Component::StartRoutine(std::function<bool()> step) {
  World::Pending p;
  p.kind = World::Pending::Routine;
  p.owner = mId;
  p.step = std::move(step);
  World::Get().AddPending(std::move(p));
}

void Component::StopAllCalls() { World::Get().CancelPending(mId); }

// ---- Object ----

Object::~Object() {
  // Components go first, then children, while this object is still registered. Without the
  // explicit clears, the members would be destroyed after the body, and so after UnregisterObject.
  mComponents.clear();
  mChildren.clear();
  World::Get().UnregisterObject(this);
}

void Object::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("object '" + mName + "': layer " + std::to_string(layer) + " out of range 0..31");
    return;
  }
  mLayer = layer;
}

// One inactive object anywhere up the chain is enough to make the result false.
bool Object::ActiveInHierarchy() const {
  for (const Object* o = this; o; o = o->mParent)
    if (!o->mActiveSelf) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (mActiveSelf == active) return;
  // Comparing the effective state before and after avoids needless propagation: under an inactive
  // parent both are false, so only the flag changes.
  const bool was = ActiveInHierarchy();
  mActiveSelf = active;
  const bool now = ActiveInHierarchy();
  if (was != now) World::Get().PropagateActivation(this, now);
}

// Moves ownership of this object from one child list to another, appending it last. With
// worldStays the local values are recomputed to keep the placement; otherwise they are kept and
// the object follows its new parent.
void Object::SetParent(Object* parent, bool worldStays) {
  if (parent == mParent) return;
  // A cycle would make every walk up the parents endless.
  if (parent && (parent == this || parent->IsDescendantOf(this))) {
    Log::Error("object '" + mName + "': cannot be parented under its own descendant");
    return;
  }
  // The world values and active state must be read before the link changes, as they depend on the
  // old parent.
  const Mat4 world = WorldMatrix();
  const Vec3 worldEuler = Euler();
  const Vec3 worldScale = LossyScale();
  const bool was = ActiveInHierarchy();
  auto& from = mParent ? mParent->mChildren : World::Get().Roots();
  auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  // The pointer is taken out before the erase, which would otherwise destroy this object.
  std::unique_ptr<Object> self = std::move(*it);
  from.erase(it);
  mParent = parent;
  auto& to = parent ? parent->mChildren : World::Get().Roots();
  to.push_back(std::move(self));
  if (worldStays) {
    const Mat4 pw = parent ? parent->WorldMatrix() : Mat4::Identity();
    if (!HasRotation(pw)) {
      const Vec3 pt = pw.Translation();
      const Vec3 ps{pw.m[0], pw.m[5], pw.m[10]};
      const Vec3 wt = world.Translation();
      // With a zero parent scale no local value can reach the target, so the offset is kept
      // undivided.
      auto div = [](float a, float b) { return b != 0 ? a / b : a; };
      // Undoes the parent per axis: with the parent at x = 10 and scale 2, a world x of 16 gives
      // (16 - 10) / 2 = 3.
      mLocalPosition = {div(wt.x - pt.x, ps.x), div(wt.y - pt.y, ps.y), div(wt.z - pt.z, ps.z)};
      mLocalEuler = worldEuler;
      mLocalScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      Vec3 t, e, s;
      // World is parent * local, so local is the parent's inverse times world.
      Decompose(pw.Inverse() * world, t, e, s);
      mLocalPosition = t;
      mLocalEuler = e;
      mLocalScale = s;
    }
  }
  // Done last, so whatever reacts to the activation finds the new parent and the final local
  // values.
  const bool now = ActiveInHierarchy();
  if (was != now) World::Get().PropagateActivation(this, now);
}

Object* Object::FindChild(const std::string& name) const {
  for (auto& c : mChildren)
    if (c->mName == name) return c.get();
  return nullptr;
}

// Follows the path one child name at a time and stops with null at the first missing name. Empty
// parts and "." stay on the current object, so "a//./b" equals "a/b" and an empty path returns
// this object.
Object* Object::FindPath(const std::string& path) const {
  const Object* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty() && part != ".") cur = cur->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Object*>(cur);
}

int Object::SiblingIndex() const {
  const auto& list = mParent ? mParent->mChildren : World::Get().Roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

// The search starts at the parent, so an object is not its own descendant; SetParent tests that
// case separately.
bool Object::IsDescendantOf(const Object* ancestor) const {
  for (const Object* o = mParent; o; o = o->mParent)
    if (o == ancestor) return true;
  return false;
}

Mat4 Object::WorldMatrix() const {
  Mat4 m = LocalMatrix();
  // Each parent is multiplied on the left, so the object's own transform acts first and the root's
  // last.
  for (const Object* p = mParent; p; p = p->mParent) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Object::Position() const {
  // A root returns its stored value without any matrix rounding.
  if (!mParent) return mLocalPosition;
  return WorldMatrix().Translation();
}

void Object::SetPosition(Vec3 world) {
  if (!mParent) {
    mLocalPosition = world;
    return;
  }
  const Mat4 pw = mParent->WorldMatrix();
  // Same split as in SetParent: an unrotated parent is undone per axis, a rotated one through the
  // full inverse.
  if (!HasRotation(pw)) {
    const Vec3 pt = pw.Translation();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    mLocalPosition = {div(world.x - pt.x, pw.m[0]), div(world.y - pt.y, pw.m[5]), div(world.z - pt.z, pw.m[10])};
  } else {
    mLocalPosition = pw.Inverse().MultiplyPoint(world);
  }
}

Vec3 Object::Euler() const {
  // Rotations about Z alone add up exactly.
  bool zOnly = true;
  Vec3 sum;
  for (const Object* o = this; o; o = o->mParent) {
    // A single X or Y angle in the chain rules out simple addition, because such turns do not add
    // up.
    if (o->mLocalEuler.x != 0 || o->mLocalEuler.y != 0) zOnly = false;
    sum += o->mLocalEuler;
  }
  if (zOnly) {
    // A root returns its angles as stored, so -90 stays -90. A child's sum is wrapped into 0..360:
    // 300 + 90 = 390 becomes 30.
    if (!mParent) return sum;
    auto norm = [](float a) {
      a = std::fmod(a, 360.0f);
      return a < 0 ? a + 360.0f : a;
    };
    return {0, 0, norm(sum.z)};
  }
  Vec3 t, e, s;
  Decompose(WorldMatrix(), t, e, s);
  return e;
}

void Object::SetEuler(Vec3 worldEuler) {
  if (!mParent) {
    mLocalEuler = worldEuler;
    return;
  }
  const Vec3 pe = mParent->Euler();
  if (pe.x == 0 && pe.y == 0 && worldEuler.x == 0 && worldEuler.y == 0) {
    // Z turns simply subtract, and the result is not wrapped: parent 90 and target 30 store -60.
    mLocalEuler = {0, 0, worldEuler.z - pe.z};
    return;
  }
  Mat4 pr = mParent->WorldMatrix();
  pr.m[12] = pr.m[13] = pr.m[14] = 0;
  Vec3 t, e, s;
  // Removes the parent's matrix from the wanted rotation. Only the angles are used; t and s are
  // dropped, so the local position and scale stay as they were.
  Decompose(pr.Inverse() * Mat4::TRS({}, worldEuler, {1, 1, 1}), t, e, s);
  mLocalEuler = e;
}

// Multiplies the local scales per axis and ignores rotation. Signs are kept, but under a rotated
// parent with unequal scales the result is only approximate.
Vec3 Object::LossyScale() const {
  Vec3 s = mLocalScale;
  for (const Object* p = mParent; p; p = p->mParent) s = Vec3::Scale(s, p->mLocalScale);
  return s;
}

// The order matters: owner and class data are set before registration, and the component is in
// mComponents before OnComponentAttached, so code run from there can already find it. The raw
// pointer stays valid when the vector grows, since only the unique_ptr moves.
Component* Object::AttachComponent(std::unique_ptr<Component> c, const ClassInfo* info) {
  Component* raw = c.get();
  raw->mObject = this;
  // The AddComponent template passes no class data, so it is looked up by the component's dynamic
  // type.
  raw->mInfo = info ? info : Registry::Get().FindByType(typeid(*raw));
  World::Get().RegisterComponent(raw);
  mComponents.push_back(std::move(c));
  World::Get().OnComponentAttached(raw);
  return raw;
}

Component* Object::AddComponent(const std::string& className) {
  const ClassInfo* info = Registry::Get().Find(className);
  if (!info || !info->factory) {
    Log::Error("object '" + mName + "': unknown component class '" + className + "'");
    return nullptr;
  }
  return AttachComponent(info->factory(), info);
}

Component* Object::GetComponentByName(const std::string& className) const {
  for (auto& c : mComponents)
    for (const ClassInfo* i = c->mInfo; i; i = i->Base())
      if (i->name == className) return c.get();
  return nullptr;
}

bool Object::SendMessage(const std::string& method) { return SendMessageImpl(method, nullptr); }
bool Object::SendMessage(const std::string& method, const std::string& arg) { return SendMessageImpl(method, &arg); }

// A null arg means the message had no argument, which differs from an empty string. The result
// says whether a method was found, not what it did.
bool Object::SendMessageImpl(const std::string& method, const std::string* arg) {
  bool received = false;
  // Works on a copy of the list, because a called method may add or remove components and so
  // invalidate iteration over mComponents.
  std::vector<std::pair<Component*, uint64_t>> targets;
  for (auto& c : mComponents) targets.emplace_back(c.get(), c->mId);
  for (auto& [c, id] : targets) {
    // The id is checked first, since an earlier receiver may have destroyed this component and c
    // must not be read then.
    if (!ComponentAlive(id) || !c->mInfo) continue;
    const MethodInfo* m = c->mInfo->FindMethod(method);
    if (!m) continue;
    received = true;
    m->call(c, arg);
  }
  if (!received) Log::Error("SendMessage " + method + " has no receiver! (object '" + mName + "')");
  return received;
}

}  // namespace eng
