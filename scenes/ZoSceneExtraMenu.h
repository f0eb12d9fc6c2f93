// The extra menu: the three extra stages. The first choice of an entry shows its live preview and best
// score; choosing the shown entry again starts it in the extra scene.
#pragma once
#include "engine/Object.h"
#include "scenes/ZoSceneMenu.h"

class Sprite;
class ZoGameEngine;

class ZoSceneExtraMenu : public ZoSceneMenu {
 public:
  enum class Result { None = 0, Return = 1, Stage = 2 };

  eng::Ref<Sprite> Preview;  // scene data: its frame index shows the stage's preview picture
  // Where the live preview's screen sits (scene data): local position and scale of the runner's screen.
  eng::Vec3 PreviewScreenPosition{0, 0, 0};
  float PreviewScreenScale = 0.5f;

  Result SceneResult() const { return mSceneResult; }
  int SelectedStage() const { return mSelectedStage; }
  ZoGameEngine* PreviewEngine() const { return mPreviewEngine.Get(); }

  void OnFirstUpdate() override;
  void OnFrame() override;

 protected:
  void OnEnter() override;
  void OnReturn() override;
  void OnChosen(int dataIndex) override;
  void OnLeave() override;
  void ChangeToNext() override;

 private:
  void ChangeSelectedStage(int stage);

  Result mSceneResult = Result::None;
  int mSelectedStage = -1;
  eng::Ref<ZoGameEngine> mPreviewEngine;
};
