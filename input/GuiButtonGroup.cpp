/*
 * Keeps a list of buttons, listens to their StateChanged events and turns them into one selection
 * plus group events. The selection methods look buttons up by ButtonIndex, while the pad methods
 * use list positions; the two numbers need not agree. Most changes are requests that a button
 * carries out on its next frame and reports back through OnChildStateChanged, but some methods
 * write State directly and so raise no StateChanged.
 */
#include "input/GuiButtonGroup.h"

#include <string>

#include "engine/Log.h"
#include "library/Utility/CoroutineCommon.h"
#include "library/Utility/Register.h"

using Quarvo::Utility::CoroutineCommon;
using ButtonState = GuiButton::ButtonState;

void GuiButtonGroup::OnCreate() {
  for (auto& b : InitialButtons)
    if (GuiButton* button = b.Get()) AddButton(button);
  InitialButtons.clear();
}

void GuiButtonGroup::OnRemove() { RemoveAllButtons(); }

void GuiButtonGroup::AddButton(GuiButton* button) {
  if (!button) return;
  // The handler holds a Ref instead of this, so an event arriving after the group is gone finds
  // null.
  eng::Ref<GuiButtonGroup> self(this);
  const int token = button->StateChanged.Add([self](GuiButton* sender) {
    if (GuiButtonGroup* g = self.Get()) g->OnChildStateChanged(sender);
  });
  mButtons.push_back({eng::Ref<GuiButton>(button), token});
}

void GuiButtonGroup::RemoveButton(GuiButton* button) {
  for (auto it = mButtons.begin(); it != mButtons.end(); ++it)
    if (it->button.Get() == button && button) {
      button->StateChanged.Remove(it->token);
      mButtons.erase(it);
      return;
    }
}

void GuiButtonGroup::RemoveAllButtons() {
  for (Member& m : mButtons)
    if (GuiButton* b = m.button.Get()) b->StateChanged.Remove(m.token);
  mButtons.clear();
}

GuiButton* GuiButtonGroup::GetButton(int index) const {
  for (const Member& m : mButtons)
    if (GuiButton* b = m.button.Get(); b && b->ButtonIndex == index) return b;
  return nullptr;
}

std::vector<GuiButton*> GuiButtonGroup::Buttons() const {
  std::vector<GuiButton*> out;
  for (const Member& m : mButtons)
    if (GuiButton* b = m.button.Get()) out.push_back(b);
  return out;
}

// Entries of vanished buttons stay in the list and in Count(), so the other positions do not
// shift.
GuiButton* GuiButtonGroup::At(int position) const {
  return Inside(position) ? mButtons[static_cast<size_t>(position)].button.Get() : nullptr;
}

void GuiButtonGroup::SetGuiEnabled(bool enabled) {
  GuiEnabled = enabled;
  // Reaches current members only; a button added later keeps its own flag.
  for (GuiButton* b : Buttons()) b->GuiEnabled = enabled;
}

void GuiButtonGroup::ResetAllButtons() {
  for (GuiButton* b : Buttons()) {
    b->State = ButtonState::Up;
    b->Refresh();
  }
  mSelectedButton.Reset();
  mSelectedButtonIndex = -1;
}

void GuiButtonGroup::SelectButton(int index) {
  for (GuiButton* b : Buttons())
    if (b->ButtonIndex == index) SelectButton(b);
}

// State is written directly, so no event comes back and TakeSelection has to be called here.
void GuiButtonGroup::SelectButton(GuiButton* button) {
  if (!button) return;
  button->State = ButtonState::Selected;
  button->Refresh();
  TakeSelection(button);
}

int GuiButtonGroup::SelectedButtonIndex() const {
  const GuiButton* b = mSelectedButton.Get();
  return b ? b->ButtonIndex : -1;
}

void GuiButtonGroup::SetSelectedButtonIndex(int value) {
  if (GuiButton* current = mSelectedButton.Get(); current && current->ButtonIndex != value)
    current->ChangeState(ButtonState::Up);
  // The selection moves when this request is carried out: going from 2 to 5, SelectedButtonIndex()
  // still returns 2 until button 5 reports Selected. Clearing with -1 happens at once.
  if (GuiButton* next = GetButton(value)) next->ChangeState(ButtonState::Selected);
  if (value == -1) {
    mSelectedButton.Reset();
    mSelectedButtonIndex = -1;
  }
}

bool GuiButtonGroup::HitTest(eng::Vec3 worldPoint) const { return RectHit(HitRect, Obj(), worldPoint); }

void GuiButtonGroup::OnButtonSelected() { ButtonSelected.Raise(this); }

void GuiButtonGroup::OnButtonStateChanged(GuiButton* button) { ButtonStateChanged.Raise(this, button); }

// The selection step: the previous selection, if another button, is released on its next frame.
void GuiButtonGroup::TakeSelection(GuiButton* button) {
  // Without the second test, confirming the selected button again would release it.
  if (GuiButton* previous = mSelectedButton.Get(); previous && previous != button)
    previous->ChangeState(ButtonState::Up);
  mSelectedButton = eng::Ref<GuiButton>(button);
  mSelectedButtonIndex = button->ButtonIndex;
  OnButtonSelected();
}

void GuiButtonGroup::OnChildStateChanged(GuiButton* button) {
  // The selection is updated first, so ButtonStateChanged handlers already see the new one.
  if (button->State == ButtonState::Selected) TakeSelection(button);
  OnButtonStateChanged(button);
}

void GuiButtonGroup::PadSelectInit(int index) {
  if (Count() > 0) PadSelect(index, true);
}

void GuiButtonGroup::PadSelect(int index, bool immediate) {
  if (!Inside(index)) {
    eng::Log::Error("PadSelect(). index out of bounds. index = " + std::to_string(index));
    return;
  }
  // Skipped for the same position, since in immediate mode a pending Up would undo the Down
  // written below.
  if (index != padSelectIndex)
    if (GuiButton* old = At(padSelectIndex)) old->ChangeState(ButtonState::Up);
  if (GuiButton* b = At(index)) {
    if (immediate) {
      b->State = ButtonState::Down;
      CoroutineCommon::CallWaitForOneFrame(b, [ref = eng::Ref<GuiButton>(b)] {
        if (GuiButton* button = ref.Get()) button->Refresh();
      });
    } else {
      b->ChangeState(ButtonState::Down);
    }
  }
  padSelectIndex = index;
}

void GuiButtonGroup::PadSelectNext(int addIndex) {
  const int count = Count();
  if (count <= 0) return;
  int n = padSelectIndex + addIndex;
  do {
    // The remainder keeps the sign of its left operand, hence the loop. With 4 buttons and the
    // cursor at 0, a step of -1 gives 3 at once; -6 gives -2, then 2.
    n = (count + n) % count;
  } while (n < 0);
  // Up must be requested before Down: if both positions are the same button, as with a step of 0,
  // the later request wins and it ends Down.
  if (GuiButton* old = At(padSelectIndex)) old->ChangeState(ButtonState::Up);
  if (GuiButton* b = At(n)) b->ChangeState(ButtonState::Down);
  padSelectIndex = n;
}

void GuiButtonGroup::PadOnButton() {
  if (!Inside(padSelectIndex)) {
    eng::Log::Error("PadOnButton(). index out of bounds. index = " + std::to_string(padSelectIndex));
    return;
  }
  // A disabled button would hold the request and fire it when enabled again, so it gets none.
  if (GuiButton* b = At(padSelectIndex); b && b->GuiEnabled) b->ChangeState(ButtonState::Selected);
}

// Presses the entry the cursor moves to; one frame later the cursor shows Down on it again.
void GuiButtonGroup::PadSelectNextAndOnButton(int addIndex) {
  PadSelectNext(addIndex);
  // Overwrites the Down just requested, so an enabled button goes straight to Selected.
  PadOnButton();
  CoroutineCommon::CallWaitForOneFrame(this, [self = eng::Ref<GuiButtonGroup>(this)] {
    if (GuiButtonGroup* g = self.Get()) g->PadSelectNext(0);
  });
}

ZO_REGISTER(GuiButtonGroup) {
  Base<GuiComponent>("GuiComponent");
  Field("padSelectIndex", &GuiButtonGroup::padSelectIndex);
  Field("InitialButtons", &GuiButtonGroup::InitialButtons);
  Field("HitRect", &GuiButtonGroup::HitRect);
}
