// Name-to-resource caches, one per kind, each with a caching and a non-caching getter. A miss is never
// stored; with `isThrowException` it raises FileNotFound ("File Not Found!! [File Name] -> " + the name),
// else gives null. A resource of another kind where a template or a texture is wanted raises the typed
// eng::Resource::KindError.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/Resources.h"

namespace Quarvo::Utility {

class ResourcesLoadUtil {
 public:
  struct FileNotFound : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  static constexpr const char* NOT_FOUND = "File Not Found!! [File Name] -> ";
  // Where misses are loaded from: the resource store unless a test sets another (null: back to it). The
  // kind is None for an untyped load.
  using Loader = std::function<eng::Resource(eng::Resource::Kind kind, const std::string& name)>;
  static void SetLoader(Loader loader);

  static std::shared_ptr<eng::Template> GetGameObj(const std::string& objName, bool isThrowException);
  static std::shared_ptr<eng::Template> GetGameObjDontCache(const std::string& objName, bool isThrowException);
  static void ClearGameObjHash() { Tables().gameObj.clear(); }
  // Removes one stored template (an empty name: nothing).
  static void RemoveGameObjHashItem(const std::string& name);

  static eng::Resource GetCommonObj(const std::string& objName, bool isThrowException);
  static eng::Resource GetCommonObjDontCache(const std::string& objName, bool isThrowException);
  static void ClearCommonObjHash() { Tables().common.clear(); }

  static std::shared_ptr<eng::Texture> GetTextureObj(const std::string& objName, bool isThrowException);
  static std::shared_ptr<eng::Texture> GetTextureObjDontCache(const std::string& objName, bool isThrowException);
  static void ClearTextureObjHash() { Tables().texture.clear(); }

  static std::shared_ptr<eng::SpriteAsset> GetSpriteObj(const std::string& objName, bool isThrowException);
  static std::shared_ptr<eng::SpriteAsset> GetSpriteObjDontCache(const std::string& objName, bool isThrowException);
  static void ClearSpriteObjHash() { Tables().sprite.clear(); }

  // The sprite `spriteName` of the sheet `path` + `spriteFileName`, cached under sheet + "/" + sprite name.
  static std::shared_ptr<eng::SpriteAsset> GetMultipleSpriteObj(const std::string& path, const std::string& spriteFileName,
                                                                const std::string& spriteName, bool isThrowException);
  static std::shared_ptr<eng::SpriteAsset> GetMultipleSpriteObjDontCache(const std::string& path,
                                                                         const std::string& spriteFileName,
                                                                         const std::string& spriteName,
                                                                         bool isThrowException);
  static void ClearMultipleSpriteObjHash() { Tables().multipleSprite.clear(); }

  static std::shared_ptr<eng::MaterialAsset> GetMaterialObj(const std::string& objName, bool isThrowException);
  static std::shared_ptr<eng::MaterialAsset> GetMaterialObjDontCache(const std::string& objName, bool isThrowException);
  static void ClearMaterialObjHash() { Tables().material.clear(); }

  static std::shared_ptr<eng::AnimationClip> GetAnimationClipObj(const std::string& objName, bool isThrowException);
  static std::shared_ptr<eng::AnimationClip> GetAnimationClipObjDontCache(const std::string& objName,
                                                                          bool isThrowException);
  static void ClearAnimationClipObjHash() { Tables().animationClip.clear(); }

  static std::shared_ptr<eng::AnimatorController> GetAnimatorObj(const std::string& objName, bool isThrowException);
  static std::shared_ptr<eng::AnimatorController> GetAnimatorObjDontCache(const std::string& objName,
                                                                          bool isThrowException);
  static void ClearAnimatorObjHash() { Tables().animator.clear(); }

 private:
  struct Hashes {
    std::unordered_map<std::string, eng::Resource> gameObj, common, texture;
    std::unordered_map<std::string, std::shared_ptr<eng::SpriteAsset>> sprite, multipleSprite;
    std::unordered_map<std::string, std::shared_ptr<eng::MaterialAsset>> material;
    std::unordered_map<std::string, std::shared_ptr<eng::AnimationClip>> animationClip;
    std::unordered_map<std::string, std::shared_ptr<eng::AnimatorController>> animator;
  };
  static Hashes& Tables();
  static eng::Resource Load(eng::Resource::Kind kind, const std::string& name);
  template <class T>
  static std::shared_ptr<T> Get(std::unordered_map<std::string, std::shared_ptr<T>>& table, const std::string& name,
                                bool isCache, bool isThrowException);
  static eng::Resource GetAny(std::unordered_map<std::string, eng::Resource>& table, const std::string& name,
                              bool isCache, bool isThrowException);
  static std::shared_ptr<eng::SpriteAsset> GetFromSheet(const std::string& path, const std::string& spriteFileName,
                                                        const std::string& spriteName, bool isCache,
                                                        bool isThrowException);
};

}  // namespace Quarvo::Utility
