/*
 * Looks up both watched instances by name each frame and sets the Esc object's active state from
 * the children they show. The first template is decided first; the second one's "menu" child
 * counts only when the first does not already hide Esc.
 */
#include "input/Q_GameObjectHide.h"

#include "engine/World.h"
#include "library/Utility/Register.h"

std::string Q_GameObjectHide::InstanceName(const eng::Template* tpl) {
  if (!tpl) return "";
  auto it = tpl->root.find("name");
  if (it == tpl->root.end() || !it->is_string()) return "";
  // A template whose root name is "Title" gives "Title(Clone)".
  return it->get<std::string>() + "(Clone)";
}

namespace {
eng::Object* FindInstance(const eng::Template* tpl) {
  const std::string name = Q_GameObjectHide::InstanceName(tpl);
  return name.empty() ? nullptr : eng::World::Get().Find(name);
}

void SetEscActive(const eng::ObjectHandle& esc, bool active) {
  if (eng::Object* o = esc.Get()) o->SetActive(active);
}
}  // namespace

void Q_GameObjectHide::OnFrame() {
  eng::Object* first = FindInstance(prefabToCheck.get());
  eng::Object* second = FindInstance(prefabToCheck2.get());

  eng::Object* menu = second ? second->FindChild("menu") : nullptr;
  IsChildActive = menu && menu->ActiveInHierarchy();

  if (first) {
    eng::Object* start = first->FindChild("start");
    if (start && start->ActiveInHierarchy()) {
      Is2 = true;
      SetEscActive(Q_Esc, false);
      return;
    }
    // Only an instance that is present with "start" not showing releases the latch; its mere
    // disappearance keeps Esc hidden through the branch below.
    Is2 = false;
  } else if (Is2) {
    SetEscActive(Q_Esc, false);
    return;
  }
  SetEscActive(Q_Esc, !IsChildActive);
}

ZO_REGISTER(Q_GameObjectHide) {
  Field("prefabToCheck", &Q_GameObjectHide::prefabToCheck);
  Field("prefabToCheck2", &Q_GameObjectHide::prefabToCheck2);
  Field("Q_Esc", &Q_GameObjectHide::Q_Esc);
  Field("IsChildActive", &Q_GameObjectHide::IsChildActive);
  Field("Is2", &Q_GameObjectHide::Is2);
}
