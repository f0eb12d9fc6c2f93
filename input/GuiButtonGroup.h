// A group of Gui buttons: keeps one selected member and a pad cursor (padSelectIndex) that menus move.
#pragma once
#include <vector>

#include "input/GuiButton.h"

class GuiButtonGroup : public GuiComponent {
 public:
  enum class TouchState { None = 0, Touching = 1, TouchMoving = 2 };

  GuiEvent<GuiButtonGroup*> ButtonSelected;
  GuiEvent<GuiButtonGroup*, GuiButton*> ButtonStateChanged;

  int padSelectIndex = 0;
  std::vector<eng::Ref<GuiButton>> InitialButtons;  // from the template; forgotten once added
  eng::Rect HitRect{0, 0, 0, 0};

  void OnCreate() override;
  void OnRemove() override;

  void AddButton(GuiButton* button);
  void RemoveButton(GuiButton* button);
  void RemoveAllButtons();
  // First member whose ButtonIndex equals index; null when none.
  GuiButton* GetButton(int index) const;
  // Live members in list order.
  std::vector<GuiButton*> Buttons() const;
  int Count() const { return static_cast<int>(mButtons.size()); }
  // Member at a list position, null outside the list or when that member is gone.
  GuiButton* At(int position) const;

  void SetGuiEnabled(bool enabled);
  // Every member Up directly (no events) and refreshed; the selection is cleared, the cursor stays.
  void ResetAllButtons();
  void SelectButton(int index);
  void SelectButton(GuiButton* button);
  GuiButton* SelectedButton() const { return mSelectedButton.Get(); }
  int SelectedButtonIndex() const;
  void SetSelectedButtonIndex(int value);

  bool HitTest(eng::Vec3 worldPoint) const override;
  virtual void OnButtonSelected();
  virtual void OnButtonStateChanged(GuiButton* button);

  void PadSelectInit(int index);
  void PadSelect(int index, bool immediate);
  void PadSelectNext(int addIndex);
  void PadOnButton();
  void PadSelectNextAndOnButton(int addIndex);

 private:
  struct Member {
    eng::Ref<GuiButton> button;
    int token = 0;
  };
  void OnChildStateChanged(GuiButton* button);
  void TakeSelection(GuiButton* button);
  bool Inside(int position) const { return position >= 0 && position < Count(); }

  std::vector<Member> mButtons;
  eng::Ref<GuiButton> mSelectedButton;
  int mSelectedButtonIndex = -1;
  TouchState mTouchState = TouchState::None;
  eng::Vec3 mTouchPosition;
  eng::Vec3 mMovePosition;
};
