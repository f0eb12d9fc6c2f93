/*
 * Applies the channels chosen in Attr to the object, directly or through a ZoTweener that receives
 * start and end values in local space.
 */
#include "script/commands/ZoCommandBeginMoveEx.h"

#include "presentation/SpriteUtil.h"
#include "script/ZoCommandManager.h"
#include "script/motion/ZoTweener.h"

ZoResult ZoCommandBeginMoveEx::Execute(ZoCommandManager& manager) {
  eng::Object* obj = manager.Find(Id);
  if (!obj) return ZoResult::ObjectNotFoundError;
  // Returning from this branch also means that no tween gets a zero or negative duration.
  if (Duration <= 0) {
    if (Attr & UsePosition) obj->SetLocalPosition(Position);
    else if (Attr & UsePositionAdd) obj->SetLocalPosition(obj->LocalPosition() + Position);
    if (Attr & UseScale) obj->SetLocalScale(Scale);
    if (Attr & UseRotation) obj->SetLocalEuler(Rotation);
    if (Attr & UseColor) SpriteUtil::SetVerticesColor(obj, Color);
    return ZoResult::Success;
  }
  auto* tween = obj->AddComponent<ZoTweener>();
  tween->AutoDestroy = true;
  tween->IgnoreZ = IgnoreZ;
  tween->UseFlag = Attr;
  tween->StartPosition = obj->LocalPosition();
  if (Attr & UsePositionAdd) {
    // The offset is already added into EndPosition, so the tween gets the plain position channel:
    // local x 10 with offset 5 ends at 15.
    tween->UseFlag = (Attr & ~(UsePosition | UsePositionAdd)) | ZoTweener::UsePosition;
    tween->EndPosition = obj->LocalPosition() + Position;
  } else {
    tween->EndPosition = Position;
  }
  tween->StartScale = obj->LocalScale();
  tween->EndScale = Scale;
  tween->StartRotation = obj->LocalEuler();
  tween->EndRotation = Rotation;
  tween->EndColor = Color;
  tween->UseScriptTime = true;
  // Frames to seconds at 60 a second: 90 gives 1.5.
  tween->Duration = Duration / 60.0f;
  return ZoResult::Success;
}
