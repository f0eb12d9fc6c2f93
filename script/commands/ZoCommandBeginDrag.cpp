/*
 * Copies the command's drag settings onto a ZoDragControl added to the target object; a preview
 * returns before the lookup, so even an unknown Id succeeds there.
 */
#include "script/commands/ZoCommandBeginDrag.h"

#include "script/ZoCommandManager.h"
#include "script/ZoDragControl.h"

// Nothing in a menu preview; the drag behaviour takes the command's settings.
ZoResult ZoCommandBeginDrag::Execute(ZoCommandManager& manager) {
  if (manager.PreviewMode()) return ZoResult::Success;
  eng::Object* obj = manager.Find(Id);
  if (!obj) return ZoResult::ObjectNotFoundError;
  auto* drag = obj->AddComponent<ZoDragControl>();
  // A null component ends the command before any setting is written.
  if (!drag) return ZoResult::GeneralError;
  drag->UseRange = UseRange;
  drag->Range = Range;
  drag->Rewind = Rewind;
  drag->ScaleFactor = Factor;
  drag->OnlyGrab = Grab;
  drag->GrabRange = GrabRange;
  drag->UseAudioClip = UseAudioClip;
  drag->AudioClipName = AudioClipName;
  drag->Player = Player;
  drag->MoveScale = MoveScale;
  return ZoResult::Success;
}
