/*
 * Ties a stage object to its runner and lets its per-frame work run only on a moving clock.
 * OnFirstUpdate looks the runner up once, and CommandManager goes through it on each call, giving
 * null until then.
 */
#include "script/ZoScriptObject.h"

#include "core/ZoScriptTime.h"
#include "engine/Time.h"
#include "library/Utility/Register.h"
#include "script/runner/ZoGameEngine.h"

ZoCommandManager* ZoScriptObject::CommandManager() const {
  ZoGameEngine* engine = mGameEngine.Get();
  return engine ? engine->CommandManager() : nullptr;
}

// Only the direct parent is looked at.
void ZoScriptObject::OnFirstUpdate() {
  eng::Object* parent = Obj().Parent();
  mGameEngine = eng::Ref<ZoGameEngine>(parent ? parent->GetComponent<ZoGameEngine>() : nullptr);
}

void ZoScriptObject::OnFrame() {
  if (DeltaTime() != 0) UpdateCore();
}

namespace {
void SetLayerWithChildren(eng::Object* obj, int layer) {
  obj->SetLayer(layer);
  for (size_t i = 0; i < obj->ChildCount(); ++i) SetLayerWithChildren(obj->Child(i), layer);
}
}  // namespace

void ZoScriptObject::AdoptChild(eng::Object* child, eng::Object* parent) {
  if (!child) return;
  if (!parent) parent = &Obj();
  child->SetParent(parent, true);
  // The layer is read after parenting and pushed down the whole subtree, so children of a template
  // do not keep layers of their own.
  SetLayerWithChildren(child, parent->Layer());
}

float ZoScriptObject::DeltaTime() const {
  return mScriptDriven ? ZoScriptTime::DeltaTime : eng::Time::DeltaTime();
}

ZO_REGISTER(ZoScriptObject) {}
