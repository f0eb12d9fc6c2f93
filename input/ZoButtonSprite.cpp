/*
 * Shows the state of a GuiButton through a sprite animation index and the object's scale.
 * OnFirstUpdate stores the starting scale, which Refresh restores and OnFrame multiplies while the
 * ramp armed by the Down state is running.
 */
#include "input/ZoButtonSprite.h"

#include <algorithm>

#include "core/ZoAudioManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"

void ZoButtonSprite::OnFirstUpdate() {
  // Has to come before Refresh, which writes this scale back in the Up state: an object of scale 2
  // would otherwise drop to the default 1.
  mOriginalScale = Obj().LocalScale();
  Refresh();
}

void ZoButtonSprite::Refresh() {
  Sprite* sprite = BaseSprite.Get();
  // Without a sprite the whole refresh is skipped, including scale and sound.
  if (!sprite) return;
  eng::Log::Info("refresh");
  switch (State) {
    case ButtonState::Up:
      Obj().SetLocalScale(mOriginalScale);
      sprite->AnimationIndex = UpAnimIndex;
      sprite->UpdateAll();
      break;
    case ButtonState::Down:
      mScalingUp = true;
      mElapsedTime = 0;
      sprite->AnimationIndex = SelectedAnimIndex;
      sprite->UpdateAll();
      break;
    case ButtonState::Selected:
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(ButtonPushSound, 1, 1);
      sprite->AnimationIndex = SelectedAnimIndex;
      sprite->UpdateAll();
      // The ramp is stopped along with restoring the scale, or the next OnFrame would enlarge the
      // button again.
      mScalingUp = false;
      mElapsedTime = 0;
      Obj().SetLocalScale(mOriginalScale);
      break;
    case ButtonState::Disabled: Obj().SetLocalScale(mOriginalScale); break;
    case ButtonState::None: break;
  }
}

void ZoButtonSprite::OnFrame() {
  GuiButton::OnFrame();
  if (!mScalingUp) return;
  mElapsedTime += eng::Time::DeltaTime();
  const float t = std::min(mElapsedTime / DurationTime, 1.0f);
  const float s = 1.0f + (ScaleUpValue - 1.0f) * t;
  // Multiplies the stored scale, not the current one, so growth does not compound: from 2 it
  // passes 2.1 halfway and ends at 2.2.
  Obj().SetLocalScale({mOriginalScale.x * s, mOriginalScale.y * s, mOriginalScale.z * s});
  if (t >= 1.0f) {
    mScalingUp = false;
    mElapsedTime = 0;
  }
}

ZO_REGISTER(ZoButtonSprite) {
  Base<GuiButton>("GuiButton");
  Field("BaseSprite", &ZoButtonSprite::BaseSprite);
  Field("ButtonPushSound", &ZoButtonSprite::ButtonPushSound);
  Field("UpAnimIndex", &ZoButtonSprite::UpAnimIndex);
  Field("SelectedAnimIndex", &ZoButtonSprite::SelectedAnimIndex);
}
