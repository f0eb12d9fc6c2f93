/*
 * Copies the label's fields onto a GlyphTextMesh, reusing one already on the object. Font and
 * Material go through UpdateFont and the rest through UpdateAll, so a change needs the matching
 * call.
 */
#include "presentation/SpriteText.h"

#include "library/Utility/Register.h"

void SpriteText::OnCreate() {
  GlyphTextMesh* tm = GetComponent<GlyphTextMesh>();
  if (!tm) tm = Obj().AddComponent<GlyphTextMesh>();
  mTextMesh = tm;
  UpdateFont();
  UpdateAll();
}

void SpriteText::UpdateFont() {
  GlyphTextMesh* tm = mTextMesh.Get();
  if (!tm) return;
  tm->Font = Font;
  tm->Refresh();
  if (Material)
    if (auto* r = tm->Renderer()) r->MainTexture = Material;
}

void SpriteText::UpdateAll() {
  GlyphTextMesh* tm = mTextMesh.Get();
  if (!tm) return;
  tm->Text = Text;
  tm->CharacterSize = static_cast<float>(CharacterSize);
  // Folds both anchors into one index, three per row, with AnchorY counting backwards: values 1
  // and 1 give 1 - 3 + 6 = 4.
  tm->Anchor = static_cast<TextAnchor>(static_cast<int>(AnchorX) - 3 * static_cast<int>(AnchorY) + 6);
  // Replaces the object's whole rotation on each call.
  Obj().SetEuler(eng::Vec3(0, 0, Vertical ? -90.0f : 0.0f));
  tm->LineSpacing = Vertical ? 0.7f : 1.0f;
  tm->Color = Color;
}

ZO_REGISTER(SpriteText) {
  Base<Sprite>("Sprite");
  Field("Text", &SpriteText::Text);
  Field("CharacterSize", &SpriteText::CharacterSize);
  Field("Vertical", &SpriteText::Vertical);
  Field("Color", &SpriteText::Color);
  Field("Font", &SpriteText::Font);
  Field("Material", &SpriteText::Material);
  Field("AnchorX", &SpriteText::AnchorX);
  Field("AnchorY", &SpriteText::AnchorY);
}
