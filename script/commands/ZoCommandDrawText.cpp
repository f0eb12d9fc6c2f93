/*
 * Builds a glyph sprite from the command's fields, then lets ZoUtil turn it into a text mesh when
 * horizontal layout is asked for.
 */
#include "script/commands/ZoCommandDrawText.h"

#include "core/ZoText.h"
#include "engine/World.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoTextMesh.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"

// Always a new object, also when one of that name exists. In a horizontal language the label becomes a
// text mesh and the glyph sprite is removed.
ZoResult ZoCommandDrawText::Execute(ZoCommandManager& manager) {
  eng::Object* obj = manager.CreateZoObject(Id);
  auto* sprite = obj->AddComponent<SpriteTextCustom>();
  if (!Parent.empty()) {
    eng::Object* parent = manager.Find(Parent);
    // Find may return the new object itself when Parent equals Id, and an object cannot be its own
    // parent.
    if (!parent || parent == obj) return ZoResult::ObjectNotFoundError;
    obj->SetParent(parent, true);
  }
  sprite->fontType = Font == 0 ? SpriteTextCustom::FontType::Brenel : SpriteTextCustom::FontType::Ostrel;
  sprite->Vertical = Vertical;
  sprite->CharacterSize = {static_cast<float>(Size), static_cast<float>(Size)};
  sprite->FontColor = Color;
  sprite->AnchorX = AnchorX;
  sprite->AnchorY = AnchorY;
  sprite->Text = !Text.empty() ? Text : ZoText::GetText(TextId);
  sprite->UpdateAll();
  // Set after the parenting, so Position counts from the parent.
  obj->SetLocalPosition(Position);
  if (UseLocalizeHorizontal) {
    const std::string label = ZoText::GetTextOfHorizontalLabel(TextId);
    ZoUtil::SetLocalizeHorizontalText(sprite, label);
    // Finding a mesh shows that the conversion took place; without one the glyph sprite stays.
    if (ZoTextMesh* mesh = ZoUtil::GetZoTextMesh(sprite)) {
      if (FillTextWidth != UNSET) mesh->SetFillText(label, FillTextWidth);
      // Comes last because the mesh is looked up through the sprite.
      eng::Destroy(sprite);
    }
  }
  return ZoResult::Success;
}
