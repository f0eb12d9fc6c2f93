// Resources by path from the resource folders. A path has no extension ("GameScripts/0012"); the type
// decides the file: template ".prefab" (JSON), text ".xml" ".txt" ".json" ".bytes", texture ".png",
// mesh ".mesh" (JSON), sound ".wav" ".ogg". Absolute paths and ".." segments are refused (null).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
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

}  // namespace eng
