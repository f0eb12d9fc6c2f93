#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Render.h"

namespace eng {

// ---- Texture ----

Texture::~Texture() { Release(); if (mSurface) SDL_FreeSurface(mSurface); }

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* s, const std::string& name) {
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  auto t = std::make_shared<Texture>();
  t->path = name;
  t->width = rgba->w;
  t->height = rgba->h;
  t->mSurface = rgba;
  return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int w, int h, const uint32_t* rgba, const std::string& name) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + y * w, static_cast<size_t>(w) * 4);
  return FromSurface(s, name);
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int w, int h, const std::string& name) {
  auto t = std::make_shared<Texture>();
  t->path = name;
  t->width = w;
  t->height = h;
  t->renderTarget = true;
  return t;
}

SDL_Texture* Texture::Native() {
  SDL_Renderer* r = Renderer::Native();
  if (!r) return nullptr;
  if (mNative && mRendererEpoch == Renderer::Epoch()) return mNative;
  Release();
  if (renderTarget) {
    mNative = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (mNative) {
      SDL_Texture* prev = SDL_GetRenderTarget(r);
      SDL_SetRenderTarget(r, mNative);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
      SDL_RenderClear(r);
      SDL_SetRenderTarget(r, prev);
    }
  } else if (mSurface) {
    mNative = SDL_CreateTextureFromSurface(r, mSurface);
  }
  if (mNative) SDL_SetTextureBlendMode(mNative, SDL_BLENDMODE_BLEND);
  mRendererEpoch = Renderer::Epoch();
  return mNative;
}

void Texture::Release() {
  if (mNative && Renderer::Native() && mRendererEpoch == Renderer::Epoch()) SDL_DestroyTexture(mNative);
  mNative = nullptr;
}

// ---- store ----

namespace Resources {
namespace {
struct Store {
  std::vector<std::string> dirs;
  std::unordered_map<std::string, std::shared_ptr<Template>> templates;
  std::unordered_map<std::string, std::shared_ptr<TextAsset>> texts;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
  std::unordered_map<std::string, std::shared_ptr<Mesh>> meshes;
  std::unordered_map<std::string, std::shared_ptr<SoundClip>> sounds;
};
Store& S() {
  static Store s;
  return s;
}

bool ReadFile(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

template <class T, class F>
std::shared_ptr<T> Cached(std::unordered_map<std::string, std::shared_ptr<T>>& map, const std::string& path, F&& load) {
  auto it = map.find(path);
  if (it != map.end()) return it->second;
  std::shared_ptr<T> r = load();
  if (r) map[path] = r;
  return r;
}

bool ParseJsonFile(const std::string& file, const std::string& path, nlohmann::json& out) {
  std::string text;
  if (!ReadFile(file, text)) return false;
  out = nlohmann::json::parse(text, nullptr, false);
  if (out.is_discarded()) {
    Log::Error("resource " + path + ": malformed JSON");
    return false;
  }
  return true;
}
}  // namespace

void SetSearchPaths(const std::vector<std::string>& dirs) {
  S().dirs = dirs;
  Clear();
}
const std::vector<std::string>& SearchPaths() { return S().dirs; }

bool IsSafePath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
  if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

std::string Locate(const std::string& path, const std::vector<std::string>& extensions) {
  if (!IsSafePath(path)) return "";
  std::error_code ec;
  for (auto& d : S().dirs)
    for (auto& ext : extensions) {
      std::string f = d + "/" + path + ext;
      if (std::filesystem::is_regular_file(f, ec)) return f;
    }
  return "";
}

std::shared_ptr<Template> LoadTemplate(const std::string& path) {
  return Cached(S().templates, path, [&]() -> std::shared_ptr<Template> {
    std::string f = Locate(path, {".prefab"});
    if (f.empty()) return nullptr;
    auto t = std::make_shared<Template>();
    t->path = path;
    if (!ParseJsonFile(f, path, t->root) || !t->root.is_object()) return nullptr;
    return t;
  });
}

std::shared_ptr<TextAsset> LoadText(const std::string& path) {
  return Cached(S().texts, path, [&]() -> std::shared_ptr<TextAsset> {
    std::string f = Locate(path, {".xml", ".txt", ".json", ".bytes"});
    if (f.empty()) return nullptr;
    auto t = std::make_shared<TextAsset>();
    t->path = path;
    if (!ReadFile(f, t->text)) return nullptr;
    return t;
  });
}

std::shared_ptr<Texture> LoadTexture(const std::string& path) {
  return Cached(S().textures, path, [&]() -> std::shared_ptr<Texture> {
    std::string f = Locate(path, {".png"});
    if (f.empty()) return nullptr;
    SDL_Surface* s = IMG_Load(f.c_str());
    if (!s) {
      Log::Error("texture " + path + ": cannot decode (" + IMG_GetError() + ")");
      return nullptr;
    }
    return Texture::FromSurface(s, path);
  });
}

std::shared_ptr<Mesh> LoadMesh(const std::string& path) {
  return Cached(S().meshes, path, [&]() -> std::shared_ptr<Mesh> {
    std::string f = Locate(path, {".mesh"});
    if (f.empty()) return nullptr;
    nlohmann::json j;
    if (!ParseJsonFile(f, path, j) || !j.is_object()) return nullptr;
    auto m = std::make_shared<Mesh>();
    m->path = path;
    try {
      for (auto& v : j.value("vertices", nlohmann::json::array()))
        m->vertices.push_back({v.at(0).get<float>(), v.at(1).get<float>(), v.size() > 2 ? v.at(2).get<float>() : 0.0f});
      for (auto& v : j.value("uv", nlohmann::json::array())) m->uv.push_back({v.at(0).get<float>(), v.at(1).get<float>()});
      for (auto& v : j.value("colors", nlohmann::json::array()))
        m->colors.push_back({v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>(), v.at(3).get<float>()});
      for (auto& v : j.value("indices", nlohmann::json::array())) m->indices.push_back(v.get<int>());
    } catch (const std::exception&) {
      Log::Error("mesh " + path + ": malformed");
      return nullptr;
    }
    for (int i : m->indices)
      if (i < 0 || i >= static_cast<int>(m->vertices.size())) {
        Log::Error("mesh " + path + ": index out of range");
        return nullptr;
      }
    return m;
  });
}

std::shared_ptr<SoundClip> LoadSoundFile(const std::string& file, const std::string& path);

std::shared_ptr<SoundClip> LoadSound(const std::string& path) {
  return Cached(S().sounds, path, [&]() -> std::shared_ptr<SoundClip> {
    std::string f = Locate(path, {".wav", ".ogg"});
    if (f.empty()) return nullptr;
    return LoadSoundFile(f, path);
  });
}

void UnloadUnused() {
  auto sweep = [](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      if (it->second.use_count() <= 1) it = map.erase(it);
      else ++it;
    }
  };
  auto& s = S();
  sweep(s.templates);
  sweep(s.texts);
  sweep(s.textures);
  sweep(s.meshes);
  sweep(s.sounds);
}

void Clear() {
  auto& s = S();
  s.templates.clear();
  s.texts.clear();
  s.textures.clear();
  s.meshes.clear();
  s.sounds.clear();
}

}  // namespace Resources
}  // namespace eng
