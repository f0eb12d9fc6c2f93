/*
 * Resolves the object, evaluates both operands and applies them to its ZoSpriteAnimation, or
 * failing that to its Sprite; an object with neither still gives Success.
 */
#include "script/commands/ZoCommandBeginAnim.h"

#include "presentation/Sprite.h"
#include "presentation/ZoSpriteAnimation.h"
#include "script/ZoCommandManager.h"

ZoResult ZoCommandBeginAnim::Execute(ZoCommandManager& manager) {
  eng::Object* obj = manager.Find(Id);
  if (!obj) return ZoResult::ObjectNotFoundError;
  const int anim = ZoCommandManager::ToInt(manager.GetEvalValue(AnimIndex));
  const int frame = ZoCommandManager::ToInt(manager.GetEvalValue(FrameIndex));
  if (auto* plane = obj->GetComponent<ZoSpriteAnimation>()) {
    plane->AnimationIndex = anim;  // also a negative index
  } else if (auto* sprite = obj->GetComponent<Sprite>()) {
    // A non-negative animation wins over the frame; with both at -1 the sprite is left alone.
    if (anim >= 0) {
      sprite->AnimationIndex = anim;
      sprite->UpdateAll();
    } else if (frame >= 0) {
      sprite->FrameIndex = frame;
      sprite->StopAnimation();
    }
  }
  return ZoResult::Success;
}
