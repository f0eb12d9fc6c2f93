/*
 * Reduces the active scenes and the enabled hints to three switches, menu, pad and space, and
 * applies them to the button objects. Apply starts from nothing at the first update and every late
 * frame, so no earlier decision is carried over.
 */
#include "input/OnScreenButtonSets.h"

#include "engine/World.h"
#include "input/OnScreenButtonHint.h"
#include "library/Utility/Register.h"

namespace {
bool AnyActive(const std::vector<std::string>& names) {
  for (const std::string& n : names)
    if (eng::Object* o = eng::World::Get().Find(n); o && !o->Doomed()) return true;
  return false;
}

void SetActive(eng::Object* o, bool on) {
  // Apply runs every frame, so SetActive is called only for a real change.
  if (o && o->ActiveSelf() != on) o->SetActive(on);
}
}  // namespace

void OnScreenButtonSets::Apply() {
  bool menu = AnyActive(MenuScenes);
  bool pad = !AnyActive(NoPadScenes);
  bool space = true;
  for (const OnScreenButtonHint* hint : eng::World::Get().FindComponents<OnScreenButtonHint>()) {
    if (!hint->Enabled() || hint->Obj().Doomed()) continue;
    // One hint is enough to turn the menu on or to take the pad or Space away; no other hint can
    // undo that.
    menu = menu || hint->Menu;
    pad = pad && hint->Pad;
    space = space && hint->Space;
  }
  // The menu wins over both, which leaves only Esc on in the in-game set.
  pad = pad && !menu;
  space = space && !menu;
  SetActive(MenuButtons.Get(), menu);
  eng::Object* inGame = InGameButtons.Get();
  if (!inGame) return;
  // Esc serves every screen; it lives in the in-game set, which stays on, with only its buttons switched.
  SetActive(inGame, true);
  for (size_t i = 0; i < inGame->ChildCount(); ++i) {
    eng::Object* b = inGame->Child(i);
    if (b->Name() == "Esc") continue;
    bool isPad = false;
    for (auto& n : PadButtonNames) isPad = isPad || b->Name() == n;
    // A child that is neither Esc nor a listed pad name follows the Space switch, whatever it is
    // called.
    SetActive(b, isPad ? pad : space);
  }
}

ZO_REGISTER(OnScreenButtonSets) {
  Field("MenuScenes", &OnScreenButtonSets::MenuScenes);
  Field("NoPadScenes", &OnScreenButtonSets::NoPadScenes);
  Field("InGameButtons", &OnScreenButtonSets::InGameButtons);
  Field("MenuButtons", &OnScreenButtonSets::MenuButtons);
  Field("PadButtonNames", &OnScreenButtonSets::PadButtonNames);
}
