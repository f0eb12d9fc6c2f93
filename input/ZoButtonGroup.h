// A bit-flag button that also keeps one selected child (or several) among the ZoButtons of its
// direct children. The group is a button too and takes Space presses like any other.
#pragma once
#include <vector>

#include "input/ZoButton.h"

class ZoButtonGroup : public ZoButton {
 public:
  bool MultiSelection = false;
  bool SoftTouchChildren = false;

  void OnCreate() override;
  void OnFrame() override;
  virtual void OnChildButtonSelected(ZoButton* child);

  // First child whose Index equals index; null when none.
  ZoButton* GetChildButton(int index) const;
  std::vector<ZoButton*> ChildButtons() const;
  ZoButton* SelectedButton() const { return mSelectedButton.Get(); }
  int SelectedButtonIndex() const;
  void SetSelectedButtonIndex(int value);

 protected:
  void GroupFrame();
  void SetSelectedButton(ZoButton* b) { mSelectedButton = eng::Ref<ZoButton>(b); }

 private:
  eng::Ref<ZoButton> mSelectedButton;
  std::vector<eng::Ref<ZoButton>> mChildButtons;
};
