/*
 * Finds or creates the object, writes the rectangle's look into its sprite and then places it.
 */
#include "script/commands/ZoCommandDrawRect.h"

#include "presentation/SpriteSimple.h"
#include "script/ZoCommandManager.h"

// An existing object without a SpriteSimple is only moved.
ZoResult ZoCommandDrawRect::Execute(ZoCommandManager& manager) {
  eng::Object* obj = manager.Find(Id);
  if (!obj) {
    obj = manager.CreateZoObject(Id);
    obj->AddComponent<SpriteSimple>();
  }
  // A fresh object and a reused one share this path, so repeating the command restyles the
  // rectangle.
  if (auto* sprite = obj->GetComponent<SpriteSimple>()) {
    sprite->Size = Size;
    sprite->MainColor = Color;
    sprite->AnchorX = AnchorX;
    sprite->AnchorY = AnchorY;
    sprite->PixelFitting = false;
    sprite->UpdateAll();
  }
  obj->SetLocalPosition(Position);
  return ZoResult::Success;
}
