// Scene objects and components. See docs/ENGINE.md for the frame order and lifecycle rules.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Math.h"

namespace eng {

class Object;
class Component;
struct ClassInfo;

// Pointer-event data handed to OnPressDown / OnPressUp; screen position in logical units, origin bottom-left.
struct PointerEvent {
  Vec2 position;
  int pointerId = 0;
};

// Weak reference to an object: a slot and a generation. Get() is null once the object is destroyed.
class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(const Object* o);
  Object* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ObjectHandle& o) const { return mSlot == o.mSlot && mGeneration == o.mGeneration; }
  void Reset() { mSlot = -1; mGeneration = 0; }

 private:
  int32_t mSlot = -1;
  uint32_t mGeneration = 0;
};

// Weak reference to a component of type T; Get() is null once the component (or its object) is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c);  // NOLINT: implicit on purpose
  T* Get() const;
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { mPtr = nullptr; mId = 0; }

 private:
  T* mPtr = nullptr;
  uint64_t mId = 0;
};

// True while the component with this id exists (not yet destroyed by the sweep).
bool ComponentAlive(uint64_t id);

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The object this component is attached to (never null once attached).
  Object* GetObject() const { return mObject; }
  Object& Obj() const { return *mObject; }
  uint64_t Id() const { return mId; }
  // Registered class name, or the C++ type name when the class is not registered.
  std::string ClassName() const;
  const ClassInfo* Info() const { return mInfo; }

  bool Enabled() const { return mEnabled; }
  // Enabling calls OnActivate (when the object is active in the hierarchy); disabling calls OnDeactivate.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool Removed() const { return mDoomed; }

  template <class T> T* GetComponent() const;

  // Deferred calls bound to this component: dropped when it is destroyed or its object is inactive when due.
  // Seconds are scaled game time; a call never runs inside the request; see docs/ENGINE.md for the phases.
  void CallAfterSeconds(float seconds, std::function<void()> act);
  void CallNextFrame(std::function<void()> act);
  void CallEndOfFrame(std::function<void()> act);
  // A routine called once per frame in the deferred-call phase until it returns true.
  void StartRoutine(std::function<bool()> step);
  // Cancels every deferred call and routine of this component.
  void StopAllCalls();

  // Hooks, in the order documented in docs/ENGINE.md.
  virtual void OnCreate() {}
  virtual void OnActivate() {}
  virtual void OnFirstUpdate() {}
  virtual void OnFixedStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDeactivate() {}
  virtual void OnRemove() {}
  virtual void OnOverlayDraw() {}
  virtual void OnAppPause(bool paused) {}
  virtual void OnPressDown(const PointerEvent* e) {}
  virtual void OnPressUp(const PointerEvent* e) {}

 private:
  friend class Object;
  friend class World;
  friend struct ComponentAccess;
  friend class TemplateBuilder;
  Object* mObject = nullptr;
  const ClassInfo* mInfo = nullptr;
  uint64_t mId = 0;
  bool mEnabled = true;
  bool mCreated = false;   // OnCreate ran
  bool mStarted = false;   // OnFirstUpdate ran
  bool mActiveNow = false; // OnActivate ran without a matching OnDeactivate
  bool mDoomed = false;
  uint64_t mCreatedFrame = 0;
};

class Object {
 public:
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return mName; }
  void SetName(const std::string& n) { mName = n; }
  const std::string& Tag() const { return mTag; }
  void SetTag(const std::string& t) { mTag = t; }
  int Layer() const { return mLayer; }
  void SetLayer(int layer);  // 0..31; out of range is logged and ignored
  ObjectHandle Handle() const { return ObjectHandle(this); }

  bool ActiveSelf() const { return mActiveSelf; }
  bool ActiveInHierarchy() const;
  // Activation runs OnCreate (first time) and OnActivate; deactivation runs OnDeactivate, over the subtree.
  void SetActive(bool active);
  // True once destruction was requested; the object is still found until the end-of-frame sweep.
  bool Doomed() const { return mDoomed; }

  // Hierarchy.
  Object* Parent() const { return mParent; }
  // Re-parents (null: to the root list, appended last). Keeps the world placement when worldStays.
  void SetParent(Object* parent, bool worldStays = true);
  size_t ChildCount() const { return mChildren.size(); }
  Object* Child(size_t i) const { return mChildren[i].get(); }
  // Direct child by name (active or not), or null.
  Object* FindChild(const std::string& name) const;
  // Descendant by slash-separated path of child names ("a/b/c"), or null.
  Object* FindPath(const std::string& path) const;
  int SiblingIndex() const;
  bool IsDescendantOf(const Object* ancestor) const;

  // Transform: local values and the world matrix.
  Vec3 LocalPosition() const { return mLocalPosition; }
  void SetLocalPosition(Vec3 p) { mLocalPosition = p; }
  Vec3 LocalEuler() const { return mLocalEuler; }
  void SetLocalEuler(Vec3 e) { mLocalEuler = e; }
  Vec3 LocalScale() const { return mLocalScale; }
  void SetLocalScale(Vec3 s) { mLocalScale = s; }
  Mat4 LocalMatrix() const { return Mat4::TRS(mLocalPosition, mLocalEuler, mLocalScale); }
  Mat4 WorldMatrix() const;
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  // World rotation as Euler degrees (exact for rotations about Z; approximate under non-uniform scale).
  Vec3 Euler() const;
  void SetEuler(Vec3 worldEuler);
  Vec3 LossyScale() const;

  // Components.
  template <class T> T* AddComponent();
  // Adds a component by registered class name; null (with an error line) when the class is unknown.
  Component* AddComponent(const std::string& className);
  size_t ComponentCount() const { return mComponents.size(); }
  Component* ComponentAt(size_t i) const { return mComponents[i].get(); }
  // First component of type T or derived from T on this object (disabled ones included).
  template <class T> T* GetComponent() const;
  // First component whose dynamic type is exactly T.
  template <class T> T* GetComponentExact() const;
  template <class T> std::vector<T*> GetComponents() const;
  // This object, then its parents upward.
  template <class T> T* GetComponentInParent() const;
  // Depth-first over this object and its active descendants (or all with includeInactive).
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  Component* GetComponentByName(const std::string& className) const;

  // Calls a registered method by name on every component of this object that has it.
  // Returns false and logs an error when nothing received it.
  bool SendMessage(const std::string& method);
  bool SendMessage(const std::string& method, const std::string& arg);

 private:
  friend class World;
  friend class Component;
  friend class ObjectHandle;
  friend class TemplateBuilder;
  Object() = default;
  bool SendMessageImpl(const std::string& method, const std::string* arg);
  Component* AttachComponent(std::unique_ptr<Component> c, const ClassInfo* info);

  std::string mName;
  std::string mTag;
  int mLayer = 0;
  bool mActiveSelf = true;
  bool mDoomed = false;
  bool mPersistent = false;
  Object* mParent = nullptr;
  std::vector<std::unique_ptr<Object>> mChildren;
  std::vector<std::unique_ptr<Component>> mComponents;
  Vec3 mLocalPosition;
  Vec3 mLocalEuler;
  Vec3 mLocalScale{1, 1, 1};
  int32_t mSlot = -1;
  uint32_t mGeneration = 0;
};

// ---- template implementations ----

template <class T>
Ref<T>::Ref(T* c) : mPtr(c), mId(c ? static_cast<Component*>(c)->Id() : 0) {}

template <class T>
T* Ref<T>::Get() const {
  return (mPtr && ComponentAlive(mId)) ? mPtr : nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return mObject ? mObject->GetComponent<T>() : nullptr;
}

template <class T>
T* Object::AddComponent() {
  return static_cast<T*>(AttachComponent(std::make_unique<T>(), nullptr));
}

template <class T>
T* Object::GetComponent() const {
  for (auto& c : mComponents)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* Object::GetComponentExact() const {
  for (auto& c : mComponents)
    if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : mComponents)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->mParent)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& ch : mChildren)
    if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy()) return out;
  for (auto* t : GetComponents<T>()) out.push_back(t);
  for (auto& ch : mChildren) {
    auto sub = ch->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

}  // namespace eng
