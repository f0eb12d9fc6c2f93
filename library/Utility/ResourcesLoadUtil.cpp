/*
 * Looks a name up in the table of its kind and, on a miss, loads it through one shared Load, which
 * asks the custom loader if one is set and the engine's resource store otherwise. Templates,
 * common objects and textures are kept untyped and go through GetAny; sprites, materials, clips
 * and animators are kept typed and go through Get. Sprites cut from a sheet have their own path in
 * GetFromSheet. The public getters only choose the table and whether a loaded result is stored.
 */
#include "library/Utility/ResourcesLoadUtil.h"

namespace Quarvo::Utility {

namespace {
using Kind = eng::Resource::Kind;
ResourcesLoadUtil::Loader& CustomLoader() {
  static ResourcesLoadUtil::Loader loader;
  return loader;
}
}  // namespace

ResourcesLoadUtil::Hashes& ResourcesLoadUtil::Tables() {
  static Hashes hashes;
  return hashes;
}

// The tables are not cleared here: names already stored keep giving the old loader's resources
// until their Clear method is called.
void ResourcesLoadUtil::SetLoader(Loader loader) { CustomLoader() = std::move(loader); }

eng::Resource ResourcesLoadUtil::Load(Kind kind, const std::string& name) {
  if (CustomLoader()) return CustomLoader()(kind, name);
  switch (kind) {
    case Kind::Sprite: return eng::Resources::LoadSprite(name);
    case Kind::SpriteSheet: return eng::Resources::LoadSpriteSheet(name);
    case Kind::Material: return eng::Resources::LoadMaterial(name);
    case Kind::AnimationClip: return eng::Resources::LoadAnimationClip(name);
    case Kind::AnimatorController: return eng::Resources::LoadAnimatorController(name);
    // Kind::None, used by GetAny, ends up here, as does a kind without a case above.
    default: return eng::Resources::LoadAny(name);
  }
}

template <class T>
std::shared_ptr<T> ResourcesLoadUtil::Get(std::unordered_map<std::string, std::shared_ptr<T>>& table,
                                          const std::string& name, bool isCache, bool isThrowException) {
  // The table is searched even when isCache is false, so the DontCache getters also return a
  // stored entry; they just add none. A stored null counts as a miss.
  if (auto it = table.find(name); it != table.end() && it->second) return it->second;
  // The kind to load follows from the table's value type, so a new typed table needs its
  // AnyResourceKind and a case in Load.
  std::shared_ptr<T> r = Load(eng::AnyResourceKind<T>::value, name).template As<T>();
  if (!r) {
    if (isThrowException) throw FileNotFound(NOT_FOUND + name);
    return nullptr;
  }
  if (isCache) table[name] = r;
  return r;
}

// The same steps as Get, but the result stays untyped. The template and texture getters convert it
// with As on each call, for a stored entry as for a fresh one.
eng::Resource ResourcesLoadUtil::GetAny(std::unordered_map<std::string, eng::Resource>& table, const std::string& name,
                                        bool isCache, bool isThrowException) {
  if (auto it = table.find(name); it != table.end() && it->second) return it->second;
  eng::Resource r = Load(Kind::None, name);
  if (!r) {
    if (isThrowException) throw FileNotFound(NOT_FOUND + name);
    return {};
  }
  if (isCache) table[name] = r;
  return r;
}

std::shared_ptr<eng::Template> ResourcesLoadUtil::GetGameObj(const std::string& n, bool t) {
  return GetAny(Tables().gameObj, n, true, t).As<eng::Template>();
}
std::shared_ptr<eng::Template> ResourcesLoadUtil::GetGameObjDontCache(const std::string& n, bool t) {
  return GetAny(Tables().gameObj, n, false, t).As<eng::Template>();
}
void ResourcesLoadUtil::RemoveGameObjHashItem(const std::string& name) {
  // Only the table's entry goes; a shared_ptr already handed out keeps its template alive.
  if (!name.empty()) Tables().gameObj.erase(name);
}

// Separate from the template table: a name asked for through both is loaded and stored once in
// each.
eng::Resource ResourcesLoadUtil::GetCommonObj(const std::string& n, bool t) { return GetAny(Tables().common, n, true, t); }
eng::Resource ResourcesLoadUtil::GetCommonObjDontCache(const std::string& n, bool t) {
  return GetAny(Tables().common, n, false, t);
}

std::shared_ptr<eng::Texture> ResourcesLoadUtil::GetTextureObj(const std::string& n, bool t) {
  return GetAny(Tables().texture, n, true, t).As<eng::Texture>();
}
std::shared_ptr<eng::Texture> ResourcesLoadUtil::GetTextureObjDontCache(const std::string& n, bool t) {
  return GetAny(Tables().texture, n, false, t).As<eng::Texture>();
}

std::shared_ptr<eng::SpriteAsset> ResourcesLoadUtil::GetSpriteObj(const std::string& n, bool t) {
  return Get(Tables().sprite, n, true, t);
}
std::shared_ptr<eng::SpriteAsset> ResourcesLoadUtil::GetSpriteObjDontCache(const std::string& n, bool t) {
  return Get(Tables().sprite, n, false, t);
}

std::shared_ptr<eng::SpriteAsset> ResourcesLoadUtil::GetFromSheet(const std::string& path, const std::string& spriteFileName,
                                                                  const std::string& spriteName, bool isCache,
                                                                  bool isThrowException) {
  // Joined without a separator, so the path brings its own slash: "ui/", "icons" and "star" give
  // the file "ui/icons" and the key "ui/icons/star".
  const std::string file = path + spriteFileName;
  const std::string key = file + "/" + spriteName;
  if (auto it = Tables().multipleSprite.find(key); it != Tables().multipleSprite.end() && it->second) return it->second;
  std::shared_ptr<eng::SpriteAsset> found;
  // The sheet itself is not stored here, so each sprite missing from the table loads it through
  // Load again.
  if (auto sheet = Load(Kind::SpriteSheet, file).As<eng::SpriteSheet>())
    for (const eng::SpriteAsset& s : sheet->sprites)
      if (s.name == spriteName) {
        // A copy of the first sprite with that name, so the result does not depend on how long the
        // sheet lives.
        found = std::make_shared<eng::SpriteAsset>(s);
        break;
      }
  if (!found) {
    // A missing sheet and a missing sprite in a present sheet end here alike, with the full key in
    // the message.
    if (isThrowException) throw FileNotFound(NOT_FOUND + key);
    return nullptr;
  }
  if (isCache) Tables().multipleSprite[key] = found;
  return found;
}
std::shared_ptr<eng::SpriteAsset> ResourcesLoadUtil::GetMultipleSpriteObj(const std::string& p, const std::string& f,
                                                                          const std::string& s, bool t) {
  return GetFromSheet(p, f, s, true, t);
}
std::shared_ptr<eng::SpriteAsset> ResourcesLoadUtil::GetMultipleSpriteObjDontCache(const std::string& p,
                                                                                   const std::string& f,
                                                                                   const std::string& s, bool t) {
  return GetFromSheet(p, f, s, false, t);
}

std::shared_ptr<eng::MaterialAsset> ResourcesLoadUtil::GetMaterialObj(const std::string& n, bool t) {
  return Get(Tables().material, n, true, t);
}
std::shared_ptr<eng::MaterialAsset> ResourcesLoadUtil::GetMaterialObjDontCache(const std::string& n, bool t) {
  return Get(Tables().material, n, false, t);
}

std::shared_ptr<eng::AnimationClip> ResourcesLoadUtil::GetAnimationClipObj(const std::string& n, bool t) {
  // The table passed in fixes the type, and with it the loader call, here Kind::AnimationClip.
  return Get(Tables().animationClip, n, true, t);
}
std::shared_ptr<eng::AnimationClip> ResourcesLoadUtil::GetAnimationClipObjDontCache(const std::string& n, bool t) {
  return Get(Tables().animationClip, n, false, t);
}

std::shared_ptr<eng::AnimatorController> ResourcesLoadUtil::GetAnimatorObj(const std::string& n, bool t) {
  return Get(Tables().animator, n, true, t);
}
std::shared_ptr<eng::AnimatorController> ResourcesLoadUtil::GetAnimatorObjDontCache(const std::string& n, bool t) {
  // The false is isCache, while t decides between an exception and null on a miss; both are plain
  // bools, so a swap would compile unnoticed.
  return Get(Tables().animator, n, false, t);
}

}  // namespace Quarvo::Utility
