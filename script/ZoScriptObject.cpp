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

float ZoScriptObject::DeltaTime() const {
  return mScriptDriven ? ZoScriptTime::DeltaTime : eng::Time::DeltaTime();
}

ZO_REGISTER(ZoScriptObject) {}
