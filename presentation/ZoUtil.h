// Scene-graph helpers used everywhere (finding objects by name below, beside or anywhere under an
// object; switching renderers or activity of a subtree) and the label helpers that follow the writing
// direction: glyph text in a vertical language, a "TextMesh" child in the horizontal one.
#pragma once
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

class SpriteTextCustom;
class ZoTextMesh;

class ZoUtil {
 public:
  using ChildHandler = std::function<void(eng::Object*)>;

  // The component T on the child `name` of obj (a "a/b" path allowed, inactive children included).
  template <class T>
  static T* GetComponentInChild(eng::Object* obj, const std::string& name) {
    eng::Object* c = FindChild(obj, name);
    return c ? c->GetComponent<T>() : nullptr;
  }
  // The child `name` of obj (path allowed), or null.
  static eng::Object* FindChild(eng::Object* obj, const std::string& name);
  // The child `name` of obj's parent (possibly obj itself); null without a parent.
  static eng::Object* FindSibling(eng::Object* obj, const std::string& name);
  // Pre-order search below obj for an exact name (obj itself is not tested; "/" is no path here).
  static eng::Object* FindChildRecursively(eng::Object* obj, const std::string& name);
  // Enables or disables every renderer on obj and below it, inactive objects included.
  static void SetVisibleWithChildren(eng::Object* obj, bool visible);
  // Sets the activity of obj and every object below it, depth-first from obj.
  static void SetActiveWithChildren(eng::Object* obj, bool active);
  // recursive: obj and every object below it; otherwise each direct child.
  static void ForEachChildIn(eng::Object* obj, const ChildHandler& handler, bool recursive);
  // Whether (pos.x, pos.y) lies in rect moved by obj's world x and y; false without obj.
  static bool ContainsIn(eng::Object* obj, eng::Rect rect, eng::Vec3 pos);
  static eng::Vec3 ClampByRect(eng::Vec3 vec, eng::Rect rect);
  // Local y = the main camera's half-height + offset (top) or offset - half-height (bottom).
  static void AlignTop(eng::Object* obj, float offset);
  static void AlignBottom(eng::Object* obj, float offset);

  // The glyph text on child `childName` of obj gets `text` and is rebuilt.
  static void SetText(eng::Object* obj, const std::string& childName, const std::string& text);
  // Vertical language: the sprite shows the text. Horizontal: the sprite hides and its "TextMesh"
  // child (made on demand from the sprite's settings) shows it.
  static void SetLocalizeHorizontalText(SpriteTextCustom* sprite, const std::string& text);
  static void SetLocalizeHorizontalText(eng::Object* obj, const std::string& childName, const std::string& text);
  // The first ZoTextMesh on the sprite's object or an active object below it.
  static ZoTextMesh* GetZoTextMesh(SpriteTextCustom* sprite);
  static ZoTextMesh* GetZoTextMesh(eng::Object* obj, const std::string& childName);
  // A menu title from the text table; in the horizontal language the sprite also moves right by the
  // offset (on every call) and its text mesh shows the horizontal label.
  static void SetMenuTitleText(eng::Object* obj, const std::string& childName, int textId,
                               float viewRubyTextLabelSpriteOffsetX);
};
