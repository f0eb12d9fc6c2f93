// The endless menu: the best endless score and a start button (a bit-flag button pressed by the on-screen
// Space); the back key leads to the legacy top menu.
#pragma once
#include <memory>

#include "core/ZoScene.h"
#include "engine/Object.h"
#include "engine/Resources.h"

class ZoButton;
class ZoSpriteNumber;

class ZoSceneEndlessMenu : public ZoScene {
 public:
  enum class Result { None = 0, Return = 1, BeginGame = 2 };

  std::shared_ptr<eng::Template> ScreenPrefab;

  Result SceneResult() const { return mResult; }

  void OnFirstUpdate() override;
  void OnRemove() override;

 private:
  void StateEnter();
  void StateMain();
  void StateLeave();

  eng::ObjectHandle mScreenObject;
  eng::Ref<ZoButton> mButtonStart;
  eng::Ref<ZoSpriteNumber> mScoreNumber;
  Result mResult = Result::None;
};
