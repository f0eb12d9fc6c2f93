/*
 * Turns resource paths into shared, cached objects and turns texture pixels into driver textures
 * on demand. A load goes through a per-kind cache, then a search of the configured directories,
 * then a reader that fills a new object or gives null. Images are kept as a file name or an RGBA
 * surface, and reach the renderer when a draw first asks for the native handle. That handle is
 * tied to the renderer epoch, so a renderer restart leads to a fresh upload from the same source.
 * The JSON record readers are shared between loading from disk and building from bytes already in
 * memory.
 */
#include "engine/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/PngReader.h"
#include "engine/Render.h"

namespace eng {

// ---- Texture ----

namespace {
// Divided by the row size to get the band height: a 1024-pixel-wide image has 4096-byte rows, so
// 64 rows go at a time.
constexpr size_t UPLOAD_BAND_BYTES = 256 * 1024;  // rows decoded and uploaded at a time

// True when no pixel has partial alpha, stopping at the first that does. Pixels must be 4 bytes
// wide, and amask must belong to the format px is stored in. A zero mask means the format has no
// alpha, which counts as opaque.
bool RowsOpaque(const uint8_t* px, int pitch, int w, int rows, uint32_t amask) {
  if (amask == 0) return true;
  for (int y = 0; y < rows; ++y) {
    const uint8_t* row = px + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < w; ++x) {
      uint32_t p;
      // Copying the 4 bytes avoids reading a byte buffer through a uint32_t pointer, which
      // alignment and aliasing rules forbid.
      std::memcpy(&p, row + x * 4, 4);
      if ((p & amask) != amask) return false;
    }
  }
  return true;
}

// The alpha bits of a packed pixel in this format; 0 when it has no alpha channel.
uint32_t AlphaMask(uint32_t format) {
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a);
  return a;
}
}  // namespace

// Release drops the driver texture under its own epoch check; the surface does not depend on a
// renderer and is freed regardless.
Texture::~Texture() { Release(); if (mSurface) SDL_FreeSurface(mSurface); }

// Takes ownership of s: it is freed on success and on failure, so the caller must not touch it
// afterwards. The texture keeps a converted RGBA32 copy, which lets ReadPixels copy rows without
// knowing the source format.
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

// The input is tightly packed, w pixels per row, while a surface row may be padded to s->pitch
// bytes; hence the copy row by row.
std::shared_ptr<Texture> Texture::FromPixels(int w, int h, const uint32_t* rgba, const std::string& name) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + y * w, static_cast<size_t>(w) * 4);
  return FromSurface(s, name);
}

// Reads just the image size. Pixels are decoded from the file at upload or in ReadPixels, so the
// file must stay in place with the same dimensions for as long as the texture is used.
std::shared_ptr<Texture> Texture::FromFile(const std::string& file, const std::string& name) {
  int w = 0, h = 0;
  if (!PngReader::ReadSize(file, w, h)) return nullptr;
  auto t = std::make_shared<Texture>();
  t->path = name;
  t->width = w;
  t->height = h;
  t->mFile = file;
  return t;
}

// Allocates no driver memory yet; Native creates and clears the target on first use.
std::shared_ptr<Texture> Texture::CreateRenderTarget(int w, int h, const std::string& name) {
  auto t = std::make_shared<Texture>();
  t->path = name;
  t->width = w;
  t->height = h;
  t->renderTarget = true;
  return t;
}

// Returns the driver texture for the current renderer, creating it if needed; null without a
// renderer or when creation fails. The handle may change after an epoch change, so callers should
// ask again and not store it.
SDL_Texture* Texture::Native() {
  // Every renderer start and shutdown moves the epoch: a texture of this epoch has its renderer.
  const uint64_t epoch = Renderer::Epoch();
  if (mNative && mRendererEpoch == epoch) return mNative;
  SDL_Renderer* r = Renderer::Native();
  if (!r) return nullptr;
  // A source that failed in this epoch is not tried again, so a broken image costs one decode and
  // one log line and not one per draw. A new epoch allows another try.
  if (mFailedEpoch == epoch) return nullptr;
  // Any handle still held here is from an older epoch. This must come before mRendererEpoch is
  // updated below, because Release compares that field to decide whether the handle may still be
  // destroyed.
  Release();
  const uint32_t format = Renderer::TextureFormat();
  if (renderTarget) {
    mNative = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (mNative) {
      // A new target has undefined contents, so it is cleared to transparent. The previous target
      // is put back because this can run in the middle of drawing into another one.
      SDL_Texture* prev = SDL_GetRenderTarget(r);
      SDL_SetRenderTarget(r, mNative);
      SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
      SDL_RenderClear(r);
      SDL_SetRenderTarget(r, prev);
      mOpaque = false;
    }
  } else if (mSurface) {
    mNative = UploadSurface(r, format);
  } else if (!mFile.empty()) {
    mNative = UploadFile(r, format);
  }
  if (mNative) SDL_SetTextureBlendMode(mNative, SDL_BLENDMODE_BLEND);
  else if (mSurface || !mFile.empty()) mFailedEpoch = epoch;
  mRendererEpoch = epoch;
  return mNative;
}

// Uploads the whole surface at once, through a temporary copy when the driver format differs from
// RGBA32. Null on failure, with nothing left allocated.
SDL_Texture* Texture::UploadSurface(SDL_Renderer* r, uint32_t format) {
  SDL_Surface* s = mSurface->format->format == format ? mSurface : SDL_ConvertSurfaceFormat(mSurface, format, 0);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
  if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  // The scan reads s, which is already in the driver format, so the mask must come from that
  // format too.
  if (t) mOpaque = RowsOpaque(static_cast<const uint8_t*>(s->pixels), s->pitch, s->w, s->h, AlphaMask(format));
  // s may be mSurface itself, which the texture still owns; only the temporary copy is freed.
  if (s != mSurface) SDL_FreeSurface(s);
  return t;
}

// Decodes a band of rows at a time into the driver texture: no whole decoded copy is ever held.
SDL_Texture* Texture::UploadFile(SDL_Renderer* r, uint32_t format) {
  // The size was recorded when the texture was made, and the buffers and driver texture below are
  // sized from it, so a file replaced since with other dimensions is refused.
  PngReader png;
  if (!png.Open(mFile) || png.Width() != width || png.Height() != height) {
    Log::Error("texture " + path + ": cannot decode (" + (png.Error().empty() ? "size changed" : png.Error()) + ")");
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) return nullptr;
  const int pitch = width * 4;
  // At least one row, even when a single row exceeds the band size: a 100000-pixel row takes
  // 400000 bytes and the division gives 0.
  const int band = std::max(1, static_cast<int>(UPLOAD_BAND_BYTES / static_cast<size_t>(pitch)));
  std::vector<uint8_t> rgba(static_cast<size_t>(pitch) * band);
  // Left empty when no conversion is needed; the loop tests for that to choose its source buffer.
  std::vector<uint8_t> converted(format == SDL_PIXELFORMAT_RGBA32 ? 0 : rgba.size());
  const uint32_t amask = AlphaMask(SDL_PIXELFORMAT_RGBA32);
  bool opaque = true;
  for (int y = 0; y < height; y += band) {
    // The last band may be shorter: 100 rows in bands of 64 go as 64 and then 36. ReadRows takes
    // no row number, so bands must be read in order from the top.
    const int rows = std::min(band, height - y);
    if (!png.ReadRows(rgba.data(), rows)) {
      Log::Error("texture " + path + ": cannot decode (" + png.Error() + ")");
      SDL_DestroyTexture(t);
      return nullptr;
    }
    // Checked on the decoded RGBA32 bytes before conversion, hence the RGBA32 mask. Once one band
    // has transparency, later bands are not scanned.
    opaque = opaque && RowsOpaque(rgba.data(), pitch, width, rows, amask);
    const uint8_t* src = rgba.data();
    if (!converted.empty()) {
      SDL_ConvertPixels(width, rows, SDL_PIXELFORMAT_RGBA32, rgba.data(), pitch, format, converted.data(), pitch);
      src = converted.data();
    }
    const SDL_Rect area{0, y, width, rows};
    SDL_UpdateTexture(t, &area, src, pitch);
  }
  mOpaque = opaque;
  return t;
}

// Destroying a renderer also frees its textures, so a handle from an older epoch, or one held with
// no renderer, is just forgotten; destroying it would touch freed memory.
void Texture::Release() {
  if (mNative && Renderer::Native() && mRendererEpoch == Renderer::Epoch()) SDL_DestroyTexture(mNative);
  mNative = nullptr;
}

// Gives width * height RGBA pixels, tightly packed. A file-backed texture is decoded afresh on
// each call, and a render target gives false as it has neither surface nor file. The contents of
// rgba mean something only when the result is true.
bool Texture::ReadPixels(std::vector<uint32_t>& rgba) const {
  if (mSurface) {
    rgba.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      std::memcpy(rgba.data() + static_cast<size_t>(y) * width,
                  static_cast<const uint8_t*>(mSurface->pixels) + y * mSurface->pitch, static_cast<size_t>(width) * 4);
    return true;
  }
  if (mFile.empty()) return false;
  PngReader png;
  if (!png.Open(mFile) || png.Width() != width || png.Height() != height) return false;
  rgba.resize(static_cast<size_t>(width) * height);
  return png.ReadRows(reinterpret_cast<uint8_t*>(rgba.data()), height);
}

// ---- any resource ----

const char* Resource::KindName(Kind k) {
  switch (k) {
    case Kind::None: return "nothing";
    case Kind::Template: return "template";
    case Kind::Text: return "text";
    case Kind::Texture: return "texture";
    case Kind::Mesh: return "mesh";
    case Kind::Sound: return "sound";
    case Kind::Sprite: return "sprite";
    case Kind::SpriteSheet: return "sprite sheet";
    case Kind::Material: return "material";
    case Kind::AnimationClip: return "animation clip";
    case Kind::AnimatorController: return "animation controller";
  }
  // Reached when the value matches no case. Leaving out a default label lets compilers warn when a
  // new kind is not listed above.
  return "resource";
}

// ---- store ----

namespace Resources {
namespace {
// One map per kind, so the same path can name, say, a texture and a template at once. The maps
// hold a strong reference, which UnloadUnused relies on when it counts owners.
struct Store {
  std::vector<std::string> dirs;
  std::unordered_map<std::string, std::shared_ptr<Template>> templates;
  std::unordered_map<std::string, std::shared_ptr<TextAsset>> texts;
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
  std::unordered_map<std::string, std::shared_ptr<Mesh>> meshes;
  std::unordered_map<std::string, std::shared_ptr<SoundClip>> sounds;
  std::unordered_map<std::string, std::shared_ptr<SpriteAsset>> sprites;
  std::unordered_map<std::string, std::shared_ptr<SpriteSheet>> sheets;
  std::unordered_map<std::string, std::shared_ptr<MaterialAsset>> materials;
  std::unordered_map<std::string, std::shared_ptr<AnimationClip>> clips;
  std::unordered_map<std::string, std::shared_ptr<AnimatorController>> controllers;
};
// Built on first use, so it is ready even if called during static initialisation of another source
// file.
Store& S() {
  static Store s;
  return s;
}

// Binary mode keeps bytes and line endings as they are. An empty file succeeds with empty text;
// false means it could not be opened, and out is then unchanged.
bool ReadFile(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Returns the cached object or runs load and stores its result. Null is not stored, so a missing
// or malformed resource is looked up again on the next call and can appear later. The key is the
// path exactly as given: "a/b" and "a//b" are separate entries.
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
  // The last argument turns off parse exceptions; bad input gives a discarded value instead. Empty
  // text counts as bad input.
  out = nlohmann::json::parse(text, nullptr, false);
  if (out.is_discarded()) {
    Log::Error("resource " + path + ": malformed JSON");
    return false;
  }
  return true;
}
}  // namespace

// The cache is emptied because its entries were found through the old directories and could hide
// files in the new ones.
void SetSearchPaths(const std::vector<std::string>& dirs) {
  S().dirs = dirs;
  Clear();
}
const std::vector<std::string>& SearchPaths() { return S().dirs; }

// Accepts relative paths with forward slashes and no ".." component. The test is on whole
// components: "a/../b" is refused while "a..b/c" passes.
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

// Directories take priority over extensions: with directories A then B, A/x.txt is found before
// B/x.xml even though .xml is listed first. Returns an empty string when the path is refused or
// nothing matches.
std::string Locate(const std::string& path, const std::vector<std::string>& extensions) {
  if (!IsSafePath(path)) return "";
  std::error_code ec;
  for (auto& d : S().dirs)
    for (auto& ext : extensions) {
      std::string f = d + "/" + path + ext;
      // The error_code overload reports an inaccessible path as false and does not throw.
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
    auto t = Texture::FromFile(f, path);
    // Covers a file whose size cannot be read. Damage in the pixel data shows up later, when the
    // texture is uploaded.
    if (!t) Log::Error("texture " + path + ": cannot decode (not a PNG)");
    return t;
  });
}

// Missing arrays are read as empty. A wrong element type or a too short entry throws inside the
// try block, and the whole mesh is rejected.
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
    // With 4 vertices the valid indices are 0 to 3. Checking here lets later users of the mesh
    // index the vertices without a range test of their own.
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

namespace {
// A JSON record file of one data kind, read by `fill`; malformed content is logged and gives null.
template <class T, class F>
std::shared_ptr<T> LoadRecord(std::unordered_map<std::string, std::shared_ptr<T>>& map, const std::string& path,
                              const char* ext, const char* what, F&& fill) {
  // The lambda borrows path, ext and fill by reference, which works because Cached runs it before
  // returning.
  return Cached(map, path, [&]() -> std::shared_ptr<T> {
    std::string f = Locate(path, {ext});
    if (f.empty()) return nullptr;
    nlohmann::json j;
    if (!ParseJsonFile(f, path, j) || !j.is_object()) return nullptr;
    auto r = std::make_shared<T>();
    // Set before fill runs, since FillSheet builds its sprites' paths from it.
    r->path = path;
    try {
      fill(j, *r);
    } catch (const std::exception&) {
      Log::Error(std::string(what) + " " + path + ": malformed");
      return nullptr;
    }
    return r;
  });
}

Rect RectOf(const nlohmann::json& j) {
  return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}

// A missing rect throws, and the caller turns that into a malformed record. Texture and pivot keep
// the values s came in with when absent, which is how a sheet's sprites inherit its texture.
void FillSprite(const nlohmann::json& j, SpriteAsset& s) {
  s.name = j.value("name", std::string());
  s.texture = j.value("texture", s.texture);
  s.rect = RectOf(j.at("rect"));
  if (j.contains("pivot")) s.pivot = {j["pivot"].at(0).get<float>(), j["pivot"].at(1).get<float>()};
}
}  // namespace

std::shared_ptr<SpriteAsset> LoadSprite(const std::string& path) {
  return LoadRecord(S().sprites, path, ".sprite", "sprite", [&path](const nlohmann::json& j, SpriteAsset& s) {
    FillSprite(j, s);
    // A nameless sprite takes the last path component: "ui/icons/star" gives "star". Without a
    // slash, npos + 1 wraps to 0 and the whole path is used.
    if (s.name.empty()) s.name = path.substr(path.find_last_of('/') + 1);
  });
}

namespace {
// Needs sheet.path to be set already. Sprite "heart" in sheet "ui/hud" gets the path
// "ui/hud/heart"; it lives in the sheet and is not entered in the sprite cache.
void FillSheet(const nlohmann::json& j, SpriteSheet& sheet) {
  sheet.texture = j.at("texture").get<std::string>();
  for (const auto& e : j.at("sprites")) {
    SpriteAsset s;
    s.texture = sheet.texture;
    FillSprite(e, s);
    s.path = sheet.path + "/" + s.name;
    sheet.sprites.push_back(std::move(s));
  }
}

void FillMaterial(const nlohmann::json& j, MaterialAsset& m) {
  m.shader = j.value("shader", std::string());
  m.texture = j.value("texture", std::string());
  if (j.contains("color")) {
    const auto& c = j["color"];
    m.color = {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.at(3).get<float>()};
  }
}

void FillClip(const nlohmann::json& j, AnimationClip& c) {
  c.length = j.value("length", 0.0f);
  c.frameRate = j.value("frameRate", 60.0f);
  c.loop = j.value("loop", false);
}

// Layers and parameters must have a name, or at throws and the controller is rejected; the other
// fields have defaults.
void FillController(const nlohmann::json& j, AnimatorController& a) {
  for (const auto& l : j.value("layers", nlohmann::json::array()))
    a.layers.push_back({l.at("name").get<std::string>(), l.value("states", std::vector<std::string>()),
                        l.value("default", std::string())});
  for (const auto& p : j.value("parameters", nlohmann::json::array()))
    a.parameters.push_back({p.at("name").get<std::string>(), p.value("type", std::string("float")), p.value("value", 0.0f)});
}
}  // namespace

std::shared_ptr<SpriteSheet> LoadSpriteSheet(const std::string& path) {
  return LoadRecord(S().sheets, path, ".sheet", "sprite sheet", FillSheet);
}

std::shared_ptr<MaterialAsset> LoadMaterial(const std::string& path) {
  return LoadRecord(S().materials, path, ".mat", "material", FillMaterial);
}

std::shared_ptr<AnimationClip> LoadAnimationClip(const std::string& path) {
  return LoadRecord(S().clips, path, ".anim", "animation clip", FillClip);
}

std::shared_ptr<AnimatorController> LoadAnimatorController(const std::string& path) {
  return LoadRecord(S().controllers, path, ".controller", "animation controller", FillController);
}

namespace {
// The in-memory counterpart of LoadRecord: same fill functions and same errors, but no cache, so
// each call makes a new object.
template <class T, class F>
std::shared_ptr<T> RecordFromBytes(const std::string& path, const std::string& bytes, const char* what, F&& fill) {
  const nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
  // A discarded parse result is not an object either, so this one test covers both bad syntax and
  // a wrong top-level type.
  if (!j.is_object()) {
    Log::Error(std::string(what) + " " + path + ": malformed");
    return nullptr;
  }
  auto r = std::make_shared<T>();
  r->path = path;
  try {
    fill(j, *r);
  } catch (const std::exception&) {
    Log::Error(std::string(what) + " " + path + ": malformed");
    return nullptr;
  }
  return r;
}
}  // namespace

Resource FromBytes(Resource::Kind kind, const std::string& path, const std::string& bytes) {
  using K = Resource::Kind;
  switch (kind) {
    case K::Template: {
      const nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
      if (!j.is_object()) {
        Log::Error("resource " + path + ": malformed JSON");
        return {};
      }
      auto t = std::make_shared<Template>();
      t->path = path;
      t->root = j;
      return t;
    }
    case K::Text: {
      auto t = std::make_shared<TextAsset>();
      t->path = path;
      t->text = bytes;
      return t;
    }
    case K::Sprite:
      return RecordFromBytes<SpriteAsset>(path, bytes, "sprite", [&path](const nlohmann::json& j, SpriteAsset& s) {
        FillSprite(j, s);
        if (s.name.empty()) s.name = path.substr(path.find_last_of('/') + 1);
      });
    case K::SpriteSheet: return RecordFromBytes<SpriteSheet>(path, bytes, "sprite sheet", FillSheet);
    case K::Material: return RecordFromBytes<MaterialAsset>(path, bytes, "material", FillMaterial);
    case K::AnimationClip: return RecordFromBytes<AnimationClip>(path, bytes, "animation clip", FillClip);
    case K::AnimatorController:
      return RecordFromBytes<AnimatorController>(path, bytes, "animation controller", FillController);
    // Textures, meshes and sounds are not built from bytes here and give an empty Resource.
    default: return {};
  }
}

// The order decides when several kinds share a path: with both x.prefab and x.png present, the
// template wins. A kind that is found but fails to load also falls through to the next.
Resource LoadAny(const std::string& path) {
  if (auto r = LoadTemplate(path)) return r;
  if (auto r = LoadTexture(path)) return r;
  if (auto r = LoadText(path)) return r;
  if (auto r = LoadMesh(path)) return r;
  if (auto r = LoadSound(path)) return r;
  if (auto r = LoadSprite(path)) return r;
  if (auto r = LoadSpriteSheet(path)) return r;
  if (auto r = LoadMaterial(path)) return r;
  if (auto r = LoadAnimationClip(path)) return r;
  if (auto r = LoadAnimatorController(path)) return r;
  return {};
}

void UnloadUnused() {
  auto sweep = [](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      // A count of 1 means the map is the sole owner. Raw pointers and references do not count, so
      // code that must keep a resource across this call needs its own shared_ptr. erase returns
      // the next iterator, so the loop advances only in the other branch.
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
  sweep(s.sprites);
  sweep(s.sheets);
  sweep(s.materials);
  sweep(s.clips);
  sweep(s.controllers);
}

// Drops the cache's references; objects held elsewhere live on. Loading such a path again then
// makes a second, separate object.
void Clear() {
  auto& s = S();
  s.templates.clear();
  s.texts.clear();
  s.textures.clear();
  s.meshes.clear();
  s.sounds.clear();
  s.sprites.clear();
  s.sheets.clear();
  s.materials.clear();
  s.clips.clear();
  s.controllers.clear();
}

}  // namespace Resources
}  // namespace eng
