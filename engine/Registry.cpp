/*
 * Holds the table of component classes and looks them up by name, by dynamic type and along the
 * chain of base classes. The first Registry::Get creates the table and runs RegisterBuiltins,
 * whose static registrar objects enter the engine's classes through ClassBuilder. Lookups hand out
 * pointers into the table, so its entries must stay where they are.
 */
#include "engine/Registry.h"

#include <sstream>

#include "engine/Audio.h"
#include "engine/Render.h"
#include "engine/Ui.h"

namespace eng {

// The base is kept as a name and looked up on each call, so a class may be registered before its
// base. An unregistered base name gives null, the same as having no base.
const ClassInfo* ClassInfo::Base() const {
  return baseName.empty() ? nullptr : Registry::Get().Find(baseName);
}

const FieldInfo* ClassInfo::FindField(const std::string& n) const {
  // Goes from the class itself up through its bases, so a derived field hides a base field of the
  // same name. The loop ends only if the chain of base names has no cycle.
  for (const ClassInfo* c = this; c; c = c->Base()) {
    auto it = c->fields.find(n);
    if (it != c->fields.end()) return &it->second;
  }
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(const std::string& n) const {
  // Same order as for fields: the most derived registration of a name wins.
  for (const ClassInfo* c = this; c; c = c->Base()) {
    auto it = c->methods.find(n);
    if (it != c->methods.end()) return &it->second;
  }
  return nullptr;
}

namespace {
void RegisterBuiltins();
}

Registry& Registry::Get() {
  static Registry r;
  static bool builtins = false;
  if (!builtins) {
    // Set before the call because the registrars' constructors call Get themselves; with the flag
    // still false they would recurse without end. Those inner calls get the table while it is
    // still being filled.
    builtins = true;
    RegisterBuiltins();
  }
  return r;
}

ClassInfo& Registry::Declare(const std::string& name) {
  // Declaring a name again returns the existing entry, so later fields add to it or replace those
  // of the same name. std::map never moves its elements, which keeps the references in
  // ClassBuilder and the pointers in mByType valid.
  ClassInfo& c = mClasses[name];
  c.name = name;
  return c;
}

const ClassInfo* Registry::Find(const std::string& name) const {
  auto it = mClasses.find(name);
  return it == mClasses.end() ? nullptr : &it->second;
}

// Matches the exact type: an object of an unregistered subclass yields null, even when its base is
// registered.
const ClassInfo* Registry::FindByType(const std::type_info& t) const {
  auto it = mByType.find(t.name());
  return it == mByType.end() ? nullptr : it->second;
}

void Registry::BindType(const std::type_info& t, const ClassInfo* info) { mByType[t.name()] = info; }

bool Registry::AnyClassHasMethod(const std::string& method) const {
  // Looking at each class's own methods is enough, since a registered base has its own entry in
  // the same map.
  for (auto& [n, c] : mClasses)
    if (c.methods.count(method)) return true;
  return false;
}

std::string Registry::Dump() const {
  std::ostringstream os;
  for (auto& [n, c] : mClasses) {
    os << "class " << n;
    if (!c.baseName.empty()) os << " : " << c.baseName;
    os << "\n";
    // Lists a class's own fields only; inherited ones appear under the base.
    for (auto& [fn, f] : c.fields) os << "  field " << fn << " " << f.type << "\n";
    for (auto& [mn, m] : c.methods) os << "  method " << mn << (m.takesString ? "(string)" : "()") << "\n";
  }
  return os.str();
}

namespace {
// The strings are the names FindField looks up, separate from the C++ members: if a member is
// renamed, keep its string so that existing templates still match.
struct CameraReg : ClassBuilder<Camera> {
  CameraReg() : ClassBuilder<Camera>("Camera") {
    Field("OrthographicSize", &Camera::OrthographicSize);
    Field("CullingMask", &Camera::CullingMask);
    Field("Depth", &Camera::Depth);
    Field("ClearColor", &Camera::ClearColor);
    Field("BackgroundColor", &Camera::BackgroundColor);
    Field("TargetTexture", &Camera::TargetTexture);
  }
};
struct MeshRendererReg : ClassBuilder<MeshRenderer> {
  MeshRendererReg() : ClassBuilder<MeshRenderer>("MeshRenderer") {
    Field("MeshData", &MeshRenderer::MeshData);
    Field("MainTexture", &MeshRenderer::MainTexture);
    Field("TintColor", &MeshRenderer::TintColor);
    Field("TextureOffset", &MeshRenderer::TextureOffset);
    Field("TextureScale", &MeshRenderer::TextureScale);
    Field("SortingOrder", &MeshRenderer::SortingOrder);
    Field("Visible", &MeshRenderer::Visible);
  }
};
// Like the other registrars here it names no base, so lookups on these classes end at their own
// fields.
struct UIRectReg : ClassBuilder<UIRect> {
  UIRectReg() : ClassBuilder<UIRect>("UIRect") {
    Field("Anchor", &UIRect::Anchor);
    Field("Pivot", &UIRect::Pivot);
    Field("Position", &UIRect::Position);
    Field("Size", &UIRect::Size);
  }
};
struct UIImageReg : ClassBuilder<UIImage> {
  UIImageReg() : ClassBuilder<UIImage>("UIImage") {
    Field("Image", &UIImage::Image);
    Field("Tint", &UIImage::Tint);
    Field("RaycastTarget", &UIImage::RaycastTarget);
    Field("DoubleTint", &UIImage::DoubleTint);
  }
};
struct UIButtonReg : ClassBuilder<UIButton> {
  UIButtonReg() : ClassBuilder<UIButton>("UIButton") { Field("Interactable", &UIButton::Interactable); }
};
struct AudioSourceReg : ClassBuilder<AudioSource> {
  AudioSourceReg() : ClassBuilder<AudioSource>("AudioSource") {
    Field("Clip", &AudioSource::Clip);
    Field("Volume", &AudioSource::Volume);
    Field("Pitch", &AudioSource::Pitch);
    Field("Loop", &AudioSource::Loop);
    Field("PlayOnCreate", &AudioSource::PlayOnCreate);
  }
};

// Constructing each static does the registering, once. A new built-in class needs a registrar
// above and a line here. Classes registered with ENGINE_REGISTER also go through Get, so the
// built-in ones are entered first.
void RegisterBuiltins() {
  static CameraReg a;
  static MeshRendererReg b;
  static UIRectReg c;
  static UIImageReg d;
  static UIButtonReg e;
  static AudioSourceReg f;
}
}  // namespace

}  // namespace eng
