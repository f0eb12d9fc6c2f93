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

// A texture: pixels kept on the CPU side and uploaded to the renderer on first draw. A render target
// texture has no pixels of its own until a camera draws into it.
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

  // Driver texture for the current renderer (created on demand); null without a renderer.
  SDL_Texture* Native();
  // Drops the driver texture (a render target loses its contents; re-created on next use).
  void Release();
  SDL_Surface* Surface() const { return mSurface; }

 private:
  SDL_Surface* mSurface = nullptr;
  SDL_Texture* mNative = nullptr;
  uint64_t mRendererEpoch = 0;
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
