// The trial menu: the three trial sets; the chosen set plays in the trial scene.
#pragma once
#include "scenes/ZoSceneMenu.h"

class ZoSceneTrialMenu : public ZoSceneMenu {
 public:
  enum class Result { None = 0, Return = 1, Stage = 2 };

  Result SceneResult() const { return mSceneResult; }
  int SelectedStage() const { return mSelectedStage; }

  void OnFirstUpdate() override;

 protected:
  void OnReturn() override;
  void OnChosen(int dataIndex) override;
  void OnLeave() override;
  void ChangeToNext() override;

 private:
  Result mSceneResult = Result::None;
  int mSelectedStage = 0;
};
