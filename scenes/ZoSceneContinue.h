// The continue prompt before an interrupted Pelmora or Dolvani run: continue it or start anew.
#pragma once
#include "core/ZoConst.h"
#include "engine/Object.h"
#include "scenes/ZoSceneMenu.h"

class ZoSceneContinue : public ZoSceneMenu {
 public:
  enum class Result { None = 0, NewGame = 1, Continue = 2, Return = 3 };

  eng::ObjectHandle NaviSprite;                               // scene data; not used
  ZoConst::GameMode GameMode = ZoConst::GameMode::Pelmora;    // set by the main menu

  Result SceneResult() const { return mSceneResult; }

  void OnFirstUpdate() override;

 protected:
  void OnReturn() override;
  void OnChosen(int dataIndex) override;
  void OnLeave() override;
  void ChangeToNext() override;

 private:
  Result mSceneResult = Result::None;
};
