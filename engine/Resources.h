// Resources by path from the resource folders. A path has no extension ("GameScripts/0012"); the type
// decides the file: template ".prefab" (JSON), text ".xml" ".txt" ".json" ".bytes", texture ".png",
// mesh ".mesh" (JSON), sound ".wav" ".ogg"; and small data records (JSON) that nothing in the game plays:
// sprite ".sprite", sprite sheet ".sheet", material ".mat", animation clip ".anim", animation controller
// ".controller". Absolute paths and ".." segments are refused (null).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class TextAsset {
 public:
  std::string path;
  std::string text;  // the file's bytes as they are
  const std::vector<uint8_t> Bytes() const { return {text.begin(), text.end()}; }
};

class Template {
 public:
  std::string path;
  nlohmann::json root;  // {"name","tag","layer","active","position","rotation","scale","components","children"}
};

class Mesh {
 public:
  std::string path;
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<Color> colors;   // empty: white
  std::vector<int> indices;    // triangles
};

// A texture: uploaded to the renderer on first draw, in the renderer's pixel format. A texture from a
// file keeps only its size until then and its pixels are decoded straight into the driver texture (a
// new renderer decodes the file again); one made from pixels keeps them. A render target texture has no
// pixels of its own until a camera draws into it.
class Texture {
 public:
  Texture() = default;
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  std::string path;
  int width = 0;
  int height = 0;
  bool renderTarget = false;
  // Rectangle copies drawn larger than their texels sample linearly (glyph atlases: no doubled texel rows).
  bool smoothEnlarged = false;

  // A texture from RGBA pixels (copied), or a blank render target of that size.
  static std::shared_ptr<Texture> FromPixels(int w, int h, const uint32_t* rgba, const std::string& name);
  static std::shared_ptr<Texture> CreateRenderTarget(int w, int h, const std::string& name);
  // Takes ownership of an SDL surface (any format; converted to RGBA32).
  static std::shared_ptr<Texture> FromSurface(SDL_Surface* s, const std::string& name);
  // A texture decoded from a PNG file when first drawn; null when the file has no PNG header.
  static std::shared_ptr<Texture> FromFile(const std::string& file, const std::string& name);

  // Driver texture for the current renderer (created on demand); null without a renderer or when the
  // pixels cannot be decoded (logged once per renderer).
  SDL_Texture* Native();
  // Drops the driver texture (a render target loses its contents; re-created on next use).
  void Release();
  // The texels as RGBA32 (bytes R, G, B, A; row 0 at the top), decoding the file when there is one;
  // false for a render target or a file that cannot be decoded.
  bool ReadPixels(std::vector<uint32_t>& rgba) const;
  // Every texel is opaque: known once uploaded; a render target is opaque while its last clear was.
  bool Opaque() const { return mOpaque; }
  // Set by the renderer when it clears a render target.
  void SetOpaque(bool opaque) { mOpaque = opaque; }

 private:
  SDL_Texture* UploadFile(SDL_Renderer* r, uint32_t format);
  SDL_Texture* UploadSurface(SDL_Renderer* r, uint32_t format);
  SDL_Surface* mSurface = nullptr;  // pixels of a texture made in memory
  std::string mFile;                // the PNG of a texture from a file
  SDL_Texture* mNative = nullptr;
  uint64_t mRendererEpoch = 0;
  uint64_t mFailedEpoch = 0;        // the renderer for which the upload failed
  bool mOpaque = false;
};

class SoundClip;

// A named rectangle of a texture: {"texture": "...", "rect": [x, y, w, h], "pivot": [0.5, 0.5]}.
struct SpriteAsset {
  std::string path;
  std::string name;
  std::string texture;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
};
// Named sprites of one texture: {"texture": "...", "sprites": [{"name": "...", "rect": [...], "pivot": [...]}]}.
struct SpriteSheet {
  std::string path;
  std::string texture;
  std::vector<SpriteAsset> sprites;
};
// {"shader": "...", "color": [r, g, b, a], "texture": "..."}.
struct MaterialAsset {
  std::string path;
  std::string shader;
  Color color;
  std::string texture;
};
// {"length": seconds, "frameRate": 60, "loop": false}.
struct AnimationClip {
  std::string path;
  float length = 0;
  float frameRate = 60;
  bool loop = false;
};
// {"layers": [{"name": "...", "states": ["..."], "default": "..."}],
//  "parameters": [{"name": "...", "type": "bool" | "int" | "float", "value": 0}]}.
struct AnimatorController {
  struct Layer {
    std::string name;
    std::vector<std::string> states;
    std::string defaultState;
  };
  struct Parameter {
    std::string name;
    std::string type;
    float value = 0;
  };
  std::string path;
  std::vector<Layer> layers;
  std::vector<Parameter> parameters;
};

template <class T> struct AnyResourceKind;

// A resource of any kind, as an untyped load finds it; As<T> checks the kind.
class Resource {
 public:
  enum class Kind { None, Template, Text, Texture, Mesh, Sound, Sprite, SpriteSheet, Material, AnimationClip, AnimatorController };
  struct KindError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  Resource() = default;
  template <class T>
  Resource(std::shared_ptr<T> p);  // NOLINT: implicit on purpose
  Kind GetKind() const { return mKind; }
  explicit operator bool() const { return mKind != Kind::None; }
  bool operator==(const Resource& o) const { return mPtr == o.mPtr && mKind == o.mKind; }
  // The resource as a T; null for no resource, KindError for one of another kind.
  template <class T>
  std::shared_ptr<T> As() const;
  // The resource as a T, or null when there is none or it is of another kind.
  template <class T>
  std::shared_ptr<T> TryAs() const {
    return mKind == AnyResourceKind<T>::value ? std::static_pointer_cast<T>(mPtr) : nullptr;
  }
  static const char* KindName(Kind k);

 private:
  Kind mKind = Kind::None;
  std::shared_ptr<void> mPtr;
};

namespace Resources {
// Folders searched in order; the first that holds the file wins.
void SetSearchPaths(const std::vector<std::string>& dirs);
const std::vector<std::string>& SearchPaths();
// Full file path of a resource file with one of the extensions, or "" when none exists or the path is refused.
std::string Locate(const std::string& path, const std::vector<std::string>& extensions);
bool IsSafePath(const std::string& path);

std::shared_ptr<Template> LoadTemplate(const std::string& path);
std::shared_ptr<TextAsset> LoadText(const std::string& path);
std::shared_ptr<Texture> LoadTexture(const std::string& path);
std::shared_ptr<Mesh> LoadMesh(const std::string& path);
std::shared_ptr<SoundClip> LoadSound(const std::string& path);
std::shared_ptr<SpriteAsset> LoadSprite(const std::string& path);
std::shared_ptr<SpriteSheet> LoadSpriteSheet(const std::string& path);
std::shared_ptr<MaterialAsset> LoadMaterial(const std::string& path);
std::shared_ptr<AnimationClip> LoadAnimationClip(const std::string& path);
std::shared_ptr<AnimatorController> LoadAnimatorController(const std::string& path);
// The first kind found at the path, in the order template, texture, text, mesh, sound, sprite, sprite
// sheet, material, animation clip, animation controller; no resource when none.
Resource LoadAny(const std::string& path);
// A resource of a kind made from a file's bytes (no file, no cache): templates, texts and the data records;
// no resource for other kinds or malformed bytes (logged).
Resource FromBytes(Resource::Kind kind, const std::string& path, const std::string& bytes);

template <class T> std::shared_ptr<T> Load(const std::string& path);
template <> inline std::shared_ptr<Template> Load<Template>(const std::string& p) { return LoadTemplate(p); }
template <> inline std::shared_ptr<TextAsset> Load<TextAsset>(const std::string& p) { return LoadText(p); }
template <> inline std::shared_ptr<Texture> Load<Texture>(const std::string& p) { return LoadTexture(p); }
template <> inline std::shared_ptr<Mesh> Load<Mesh>(const std::string& p) { return LoadMesh(p); }
template <> inline std::shared_ptr<SoundClip> Load<SoundClip>(const std::string& p) { return LoadSound(p); }

// Drops cached resources that nothing else holds.
void UnloadUnused();
// Drops the whole cache (tests).
void Clear();
}  // namespace Resources

template <> struct AnyResourceKind<Template> { static constexpr Resource::Kind value = Resource::Kind::Template; };
template <> struct AnyResourceKind<TextAsset> { static constexpr Resource::Kind value = Resource::Kind::Text; };
template <> struct AnyResourceKind<Texture> { static constexpr Resource::Kind value = Resource::Kind::Texture; };
template <> struct AnyResourceKind<Mesh> { static constexpr Resource::Kind value = Resource::Kind::Mesh; };
template <> struct AnyResourceKind<SoundClip> { static constexpr Resource::Kind value = Resource::Kind::Sound; };
template <> struct AnyResourceKind<SpriteAsset> { static constexpr Resource::Kind value = Resource::Kind::Sprite; };
template <> struct AnyResourceKind<SpriteSheet> { static constexpr Resource::Kind value = Resource::Kind::SpriteSheet; };
template <> struct AnyResourceKind<MaterialAsset> { static constexpr Resource::Kind value = Resource::Kind::Material; };
template <> struct AnyResourceKind<AnimationClip> { static constexpr Resource::Kind value = Resource::Kind::AnimationClip; };
template <> struct AnyResourceKind<AnimatorController> {
  static constexpr Resource::Kind value = Resource::Kind::AnimatorController;
};

template <class T>
Resource::Resource(std::shared_ptr<T> p) : mKind(p ? AnyResourceKind<T>::value : Kind::None), mPtr(std::move(p)) {}

template <class T>
std::shared_ptr<T> Resource::As() const {
  if (mKind == Kind::None) return nullptr;
  if (mKind != AnyResourceKind<T>::value)
    throw KindError(std::string("a ") + KindName(mKind) + " is not a " + KindName(AnyResourceKind<T>::value));
  return std::static_pointer_cast<T>(mPtr);
}

}  // namespace eng
