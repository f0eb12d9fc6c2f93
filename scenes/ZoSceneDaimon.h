// The stage-number card: shows the coming stage's position in the run for about two seconds, or until the
// on-screen Space presses its button, and pops itself.
#pragma once
#include <memory>

#include "core/ZoScene.h"
#include "engine/Object.h"
#include "engine/Resources.h"

class ZoButton;
class ZoSpriteNumber;

class ZoSceneDaimon : public ZoScene {
 public:
  std::shared_ptr<eng::Template> ScreenPrehab;  // the card: children "number" and "button"
  int Number = 0;                               // set by the pusher: 1-based position in the run

  void OnFirstUpdate() override;

 private:
  void StateEnter();
  void StateMain();
  void StateLeave();

  eng::ObjectHandle mScreenObject;
  eng::Ref<ZoSpriteNumber> mNumber;
  eng::Ref<ZoButton> mButton;
};
