/*
 * Finds objects in the scene tree, switches, tests and positions them, and puts text on labels in
 * the form the current writing direction needs. The functions keep no state of their own; they
 * work on the objects passed in and do nothing, or return null or false, when the object is null.
 * Label calls made by object and child name first look up the SpriteTextCustom on that child. In a
 * vertical language that sprite draws the text itself, otherwise a ZoTextMesh below it does.
 */
#include "presentation/ZoUtil.h"

#include <algorithm>

#include "core/ZoLocalization.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/World.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoTextMesh.h"

eng::Object* ZoUtil::FindChild(eng::Object* obj, const std::string& name) {
  return obj ? obj->FindPath(name) : nullptr;
}

eng::Object* ZoUtil::FindSibling(eng::Object* obj, const std::string& name) {
  if (!obj || !obj->Parent()) return nullptr;
  return FindChild(obj->Parent(), name);
}

// The search goes to the bottom of one child before it looks at the next. If the first child A
// holds an "x" and the second child is itself named "x", the one under A is returned, although it
// lies deeper.
eng::Object* ZoUtil::FindChildRecursively(eng::Object* obj, const std::string& name) {
  if (!obj) return nullptr;
  for (size_t i = 0; i < obj->ChildCount(); ++i) {
    eng::Object* c = obj->Child(i);
    if (c->Name() == name) return c;
    if (eng::Object* found = FindChildRecursively(c, name)) return found;
  }
  return nullptr;
}

// Only the renderers' enabled flags change, so the objects stay active and their components are
// not switched off with the picture.
void ZoUtil::SetVisibleWithChildren(eng::Object* obj, bool visible) {
  if (!obj) return;
  for (auto* r : obj->GetComponentsInChildren<eng::MeshRenderer>(true)) r->SetEnabled(visible);
}

// Writes the flag of each object in the subtree, so a child that had been switched off on its own
// comes back on when active is true.
void ZoUtil::SetActiveWithChildren(eng::Object* obj, bool active) {
  if (!obj) return;
  obj->SetActive(active);
  for (size_t i = 0; i < obj->ChildCount(); ++i) SetActiveWithChildren(obj->Child(i), active);
}

void ZoUtil::ForEachChildIn(eng::Object* obj, const ChildHandler& handler, bool recursive) {
  if (!obj || !handler) return;
  if (!recursive) {
    for (size_t i = 0; i < obj->ChildCount(); ++i) handler(obj->Child(i));
    return;
  }
  // Held in a std::function and captured by reference because the lambda calls itself. The handler
  // runs on an object before its children are counted, so children it adds there are visited too.
  std::function<void(eng::Object*)> walk = [&](eng::Object* o) {
    handler(o);
    for (size_t i = 0; i < o->ChildCount(); ++i) walk(o->Child(i));
  };
  walk(obj);
}

bool ZoUtil::ContainsIn(eng::Object* obj, eng::Rect rect, eng::Vec3 pos) {
  if (!obj) return false;
  // rect is a by-value copy, so moving it leaves the caller's rectangle alone. With x from -50 to
  // 50 and the object at world x 200, the test covers 150 to 250; the object's scale and rotation
  // play no part.
  eng::Vec3 p = obj->Position();
  rect.x += p.x;
  rect.y += p.y;
  return rect.Contains(eng::Vec2(pos.x, pos.y));
}

eng::Vec3 ZoUtil::ClampByRect(eng::Vec3 vec, eng::Rect rect) {
  // std::clamp needs its lower bound first, so the edges are sorted to allow a rectangle of
  // negative size. Edges 10 and -20 bring x = 50 to 10. z passes through unchanged.
  vec.x = std::clamp(vec.x, std::min(rect.XMin(), rect.XMax()), std::max(rect.XMin(), rect.XMax()));
  vec.y = std::clamp(vec.y, std::min(rect.YMin(), rect.YMax()), std::max(rect.YMin(), rect.YMax()));
  return vec;
}

namespace {
// Leaves half untouched and returns false without a main camera; the align functions then return
// before moving anything.
bool MainHalfHeight(float& half) {
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) {
    eng::Log::Warning("ZoUtil: no main camera to align to");
    return false;
  }
  half = cam->OrthographicSize;
  return true;
}
}  // namespace

void ZoUtil::AlignTop(eng::Object* obj, float offset) {
  float half = 0;
  if (!obj || !MainHalfHeight(half)) return;
  // x and z are kept. The result is a local y, measured from the parent's origin: half-height 320
  // and offset -40 give 280.
  eng::Vec3 p = obj->LocalPosition();
  obj->SetLocalPosition(eng::Vec3(p.x, half + offset, p.z));
}

void ZoUtil::AlignBottom(eng::Object* obj, float offset) {
  float half = 0;
  if (!obj || !MainHalfHeight(half)) return;
  eng::Vec3 p = obj->LocalPosition();
  obj->SetLocalPosition(eng::Vec3(p.x, offset - half, p.z));
}

// ---- labels ----

void ZoUtil::SetText(eng::Object* obj, const std::string& childName, const std::string& text) {
  if (auto* sprite = GetComponentInChild<SpriteTextCustom>(obj, childName)) {
    sprite->Text = text;
    sprite->UpdateAll();
  }
}

ZoTextMesh* ZoUtil::GetZoTextMesh(SpriteTextCustom* sprite) {
  return sprite ? sprite->Obj().GetComponentInChildren<ZoTextMesh>(false) : nullptr;
}

ZoTextMesh* ZoUtil::GetZoTextMesh(eng::Object* obj, const std::string& childName) {
  return GetZoTextMesh(GetComponentInChild<SpriteTextCustom>(obj, childName));
}

void ZoUtil::SetLocalizeHorizontalText(SpriteTextCustom* sprite, const std::string& text) {
  if (!sprite) return;
  if (ZoLocalization::IsVerticalWritingLanguage()) {
    sprite->Text = text;
    sprite->UpdateAll();
    return;
  }
  sprite->SetVisible(false);
  // An existing mesh gets new text only. Colour, size, offset, font and anchor are copied from the
  // sprite once, when the mesh is made below, so later changes to the sprite's settings do not
  // reach it through here.
  if (ZoTextMesh* mesh = GetZoTextMesh(sprite)) {
    mesh->SetText(text);
    return;
  }
  eng::Object* holder = eng::World::Get().CreateObject("TextMesh", sprite->GetObject());
  holder->SetLocalPosition(eng::Vec3(0, 0, 0));
  holder->SetLocalEuler(eng::Vec3(0, 0, 0));
  holder->SetLayer(sprite->Obj().Layer());
  auto* mesh = holder->AddComponent<ZoTextMesh>();
  mesh->SetText(text);
  mesh->SetColor(sprite->FontColor);
  // The fraction is dropped: a character width of 14.5 becomes font size 14.
  mesh->SetFontSize(static_cast<int>(sprite->CharacterSize.x));
  holder->SetLocalPosition(eng::Vec3(sprite->Offset.x, sprite->Offset.y, 0));
  // The anchor below turns the sprite's two anchors into one index: AnchorX 0 with AnchorY 2 gives
  // 0 - 6 + 6 = 0, 1 with 1 gives 4, and 2 with 0 gives 8.
  mesh->SetFontType(sprite->fontType == SpriteTextCustom::FontType::Ostrel ? ZoTextMesh::FontType::Ostrel
                                                                           : ZoTextMesh::FontType::Brenel);
  // Nine-way anchor: upper-left 0 .. lower-right 8.
  mesh->SetAnchor(static_cast<int>(sprite->AnchorX) - 3 * static_cast<int>(sprite->AnchorY) + 6);
}

void ZoUtil::SetLocalizeHorizontalText(eng::Object* obj, const std::string& childName, const std::string& text) {
  SetLocalizeHorizontalText(GetComponentInChild<SpriteTextCustom>(obj, childName), text);
}

// Unlike SetLocalizeHorizontalText, this neither hides the sprite nor makes a mesh: the sprite
// gets the title in both directions, and a mesh is used only if one is found.
void ZoUtil::SetMenuTitleText(eng::Object* obj, const std::string& childName, int textId,
                              float viewRubyTextLabelSpriteOffsetX) {
  auto* sprite = GetComponentInChild<SpriteTextCustom>(obj, childName);
  if (!sprite) return;
  std::string text = ZoText::GetText(textId);
  ZoTextMesh* mesh = GetZoTextMesh(sprite);
  sprite->Text = text;
  if (ZoLocalization::IsVerticalWritingLanguage()) {
    sprite->UpdateAll();
    if (mesh) mesh->Obj().SetActive(false);
    return;
  }
  sprite->Offset.x += viewRubyTextLabelSpriteOffsetX;
  sprite->UpdateAll();
  if (mesh) {
    mesh->Obj().SetActive(true);
    mesh->SetText(ZoText::GetTextOfHorizontalLabel(textId));
  }
}
