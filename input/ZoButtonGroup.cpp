/*
 * Gathers the direct child buttons in OnCreate and remembers which one was selected last. A
 * child's ButtonFrame reports to OnChildButtonSelected, which deselects the previous child unless
 * MultiSelection is on; SetSelectedButtonIndex makes the same choice from code. The child list is
 * not refreshed later, so a button added after OnCreate is missing from it.
 */
#include "input/ZoButtonGroup.h"

#include "library/Utility/Register.h"

void ZoButtonGroup::OnCreate() {
  ZoButton::OnCreate();
  mChildButtons.clear();
  for (ZoButton* b : GetButtonsInChildren()) mChildButtons.emplace_back(b);
}

void ZoButtonGroup::GroupFrame() {
  ButtonFrame();
  if (!SoftTouchChildren) return;
  // Reads the group's own event bits, which ButtonFrame has just renewed; the order of the two
  // matters.
  if (GetEventFlag(EventType::ButtonSelected))
    for (ZoButton* c : ChildButtons()) c->SoftTouch = true;
  if (GetEventFlag(EventType::ButtonNotSelected))
    for (ZoButton* c : ChildButtons()) c->SoftTouch = false;
}

void ZoButtonGroup::OnFrame() { GroupFrame(); }

void ZoButtonGroup::OnChildButtonSelected(ZoButton* child) {
  if (child == mSelectedButton.Get()) return;
  // The previous child changes its look at once, but raises ButtonNotSelected at its own next
  // ButtonFrame.
  if (!MultiSelection)
    if (ZoButton* previous = mSelectedButton.Get()) previous->SetSelected(false);
  mSelectedButton = eng::Ref<ZoButton>(child);
}

ZoButton* ZoButtonGroup::GetChildButton(int index) const {
  for (ZoButton* c : ChildButtons())
    if (c->Index == index) return c;
  return nullptr;
}

// Drops references that no longer resolve, so callers need no null check and the result can be
// shorter than the stored list.
std::vector<ZoButton*> ZoButtonGroup::ChildButtons() const {
  std::vector<ZoButton*> out;
  for (const auto& r : mChildButtons)
    if (ZoButton* b = r.Get()) out.push_back(b);
  return out;
}

int ZoButtonGroup::SelectedButtonIndex() const {
  const ZoButton* b = mSelectedButton.Get();
  return b ? b->Index : -1;
}

void ZoButtonGroup::SetSelectedButtonIndex(int value) {
  if (MultiSelection) {
    if (ZoButton* c = GetChildButton(value)) {
      c->SetSelected(true);
      mSelectedButton = eng::Ref<ZoButton>(c);
    }
    return;
  }
  // An index that no child has leaves nothing selected. If two children share the index, both are
  // selected and the later one is remembered.
  mSelectedButton.Reset();
  for (ZoButton* c : ChildButtons()) {
    if (c->Index == value) {
      c->SetSelected(true);
      mSelectedButton = eng::Ref<ZoButton>(c);
    } else {
      c->SetSelected(false);
    }
  }
}

ZO_REGISTER(ZoButtonGroup) {
  Base<ZoButton>("ZoButton");
  Field("MultiSelection", &ZoButtonGroup::MultiSelection);
  Field("SoftTouchChildren", &ZoButtonGroup::SoftTouchChildren);
}
