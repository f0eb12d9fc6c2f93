/*
 * Keeps one object per template name under the first holder created: GetInstanceOf looks for a
 * child with that name and instantiates the template only when there is none.
 */
#include "presentation/StaticManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

void StaticManager::OnCreate() {
  if (!sInstance) sInstance = this;
}

std::string StaticManager::TemplateName(const eng::Template& tpl) {
  auto it = tpl.root.find("name");
  return it != tpl.root.end() && it->is_string() ? it->get<std::string>() : std::string();
}

eng::Object* StaticManager::GetInstanceOf(const std::shared_ptr<eng::Template>& tpl) {
  StaticManager* holder = sInstance.Get();
  if (!holder) {
    eng::Log::Error("instance is null");
    return nullptr;
  }
  if (!tpl) return nullptr;
  // Templates are told apart by name alone, so two with the same name, or two without one, share a
  // child.
  const std::string name = TemplateName(*tpl);
  eng::Object* owner = holder->GetObject();
  for (size_t i = 0; i < owner->ChildCount(); ++i)
    if (owner->Child(i)->Name() == name) return owner->Child(i);
  eng::Object* obj = eng::World::Get().Instantiate(*tpl);
  if (!obj) return nullptr;
  obj->SetName(name);
  obj->SetParent(owner, true);
  eng::Log::Info("实例化" + name);
  return obj;
}

ZO_REGISTER(StaticManager) {}
