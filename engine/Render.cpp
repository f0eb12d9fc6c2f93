#include "engine/Render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace eng {

namespace {
struct RenderState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* headlessSurface = nullptr;
  std::shared_ptr<Texture> screen;  // every frame is drawn here, then shown or read back
  uint64_t epoch = 1;
};
RenderState& R() {
  static RenderState r;
  return r;
}

SDL_Texture* TargetOf(const Camera& cam) {
  if (cam.TargetTexture) return cam.TargetTexture->Native();
  return R().screen ? R().screen->Native() : nullptr;
}

Uint8 ToByte(float v) {
  v = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<Uint8>(v * 255.0f + 0.5f);
}
}  // namespace

// ---- Camera ----

Camera* Camera::Main() {
  for (Object* o : World::Get().FindWithTag("MainCamera"))
    if (Camera* c = o->GetComponent<Camera>())
      if (c->IsActiveAndEnabled() && !o->Doomed()) return c;
  return nullptr;
}

int Camera::TargetWidth() const { return TargetTexture ? TargetTexture->width : SCREEN_WIDTH; }
int Camera::TargetHeight() const { return TargetTexture ? TargetTexture->height : SCREEN_HEIGHT; }

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
  const Vec3 p = Obj().Position();
  const float unitsPerPixel = (2.0f * OrthographicSize) / static_cast<float>(SCREEN_HEIGHT);
  return {p.x + (screen.x - SCREEN_WIDTH * 0.5f) * unitsPerPixel, p.y + (screen.y - SCREEN_HEIGHT * 0.5f) * unitsPerPixel, 0};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  const Vec3 p = Obj().Position();
  const float pixelsPerUnit = static_cast<float>(SCREEN_HEIGHT) / (2.0f * OrthographicSize);
  return {(world.x - p.x) * pixelsPerUnit + SCREEN_WIDTH * 0.5f, (world.y - p.y) * pixelsPerUnit + SCREEN_HEIGHT * 0.5f};
}

// ---- Renderer ----

namespace Renderer {

bool InitHeadless() {
  auto& r = R();
  if (r.renderer) return true;
  r.headlessSurface = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
  if (!r.headlessSurface) return false;
  r.renderer = SDL_CreateSoftwareRenderer(r.headlessSurface);
  if (!r.renderer) return false;
  ++r.epoch;
  r.screen = Texture::CreateRenderTarget(SCREEN_WIDTH, SCREEN_HEIGHT, "<screen>");
  return true;
}

bool InitWindow(const std::string& title) {
  auto& r = R();
  if (r.renderer) return true;
  r.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_WIDTH, SCREEN_HEIGHT,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!r.window) return false;
  r.renderer = SDL_CreateRenderer(r.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!r.renderer) r.renderer = SDL_CreateRenderer(r.window, -1, SDL_RENDERER_SOFTWARE);
  if (!r.renderer) return false;
  ++r.epoch;
  r.screen = Texture::CreateRenderTarget(SCREEN_WIDTH, SCREEN_HEIGHT, "<screen>");
  return true;
}

void Shutdown() {
  auto& r = R();
  if (r.screen) r.screen->Release();
  r.screen.reset();
  if (r.renderer) SDL_DestroyRenderer(r.renderer);
  r.renderer = nullptr;
  ++r.epoch;
  if (r.headlessSurface) SDL_FreeSurface(r.headlessSurface);
  r.headlessSurface = nullptr;
  if (r.window) SDL_DestroyWindow(r.window);
  r.window = nullptr;
}

bool Ready() { return R().renderer != nullptr; }
SDL_Renderer* Native() { return R().renderer; }
uint64_t Epoch() { return R().epoch; }

void DrawMesh(const Camera& cam, const Mesh& mesh, const Mat4& world, Texture* tex, Color tint, Vec2 uvOffset,
              Vec2 uvScale) {
  SDL_Renderer* r = R().renderer;
  if (!r || mesh.vertices.empty() || mesh.indices.empty()) return;
  const float tw = static_cast<float>(cam.TargetWidth());
  const float th = static_cast<float>(cam.TargetHeight());
  const float ppu = th / (2.0f * cam.OrthographicSize);
  const Vec3 cp = cam.Obj().Position();
  static thread_local std::vector<SDL_Vertex> verts;
  verts.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Vec3 w = world.MultiplyPoint(mesh.vertices[i]);
    SDL_Vertex& v = verts[i];
    v.position.x = (w.x - cp.x) * ppu + tw * 0.5f;
    v.position.y = th * 0.5f - (w.y - cp.y) * ppu;
    const Color vc = i < mesh.colors.size() ? mesh.colors[i] : Color(1, 1, 1, 1);
    v.color.r = ToByte(2.0f * tint.r * vc.r);
    v.color.g = ToByte(2.0f * tint.g * vc.g);
    v.color.b = ToByte(2.0f * tint.b * vc.b);
    v.color.a = ToByte(2.0f * tint.a * vc.a);
    const Vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2(0, 0);
    v.tex_coord.x = uv.x * uvScale.x + uvOffset.x;
    v.tex_coord.y = 1.0f - (uv.y * uvScale.y + uvOffset.y);
  }
  SDL_Texture* nt = tex ? tex->Native() : nullptr;
  SDL_RenderGeometry(r, nt, verts.data(), static_cast<int>(verts.size()), mesh.indices.data(),
                     static_cast<int>(mesh.indices.size()));
}

namespace {
struct DrawItem {
  MeshRenderer* mr;
  float depth;
  size_t order;
};

void DrawCamera(Camera& cam, const std::vector<std::pair<MeshRenderer*, size_t>>& renderers) {
  SDL_Renderer* r = R().renderer;
  SDL_Texture* target = TargetOf(cam);
  if (!target) return;
  SDL_SetRenderTarget(r, target);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  if (cam.ClearColor) {
    SDL_SetRenderDrawColor(r, ToByte(cam.BackgroundColor.r), ToByte(cam.BackgroundColor.g),
                           ToByte(cam.BackgroundColor.b), ToByte(cam.BackgroundColor.a));
    SDL_RenderClear(r);
  }
  std::vector<DrawItem> items;
  items.reserve(renderers.size());
  for (auto& [mr, order] : renderers) {
    const Object& o = mr->Obj();
    if (!(cam.CullingMask & (1u << o.Layer()))) continue;
    items.push_back({mr, o.Position().z, order});
  }
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.mr->SortingOrder != b.mr->SortingOrder) return a.mr->SortingOrder < b.mr->SortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });
  for (auto& it : items) {
    MeshRenderer* mr = it.mr;
    DrawMesh(cam, *mr->MeshData, mr->Obj().WorldMatrix(), mr->MainTexture.get(), mr->TintColor, mr->TextureOffset,
             mr->TextureScale);
  }
}
}  // namespace

void DrawFrame() {
  auto& rs = R();
  SDL_Renderer* r = rs.renderer;
  if (!r || !rs.screen) return;
  std::vector<Component*> comps;
  World::Get().CollectActiveComponents(comps);
  std::vector<Camera*> cams;
  std::vector<std::pair<MeshRenderer*, size_t>> renderers;
  std::vector<Component*> overlay;
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i];
    if (!c->Enabled() || c->Removed() || c->Obj().Doomed() || !c->Obj().ActiveInHierarchy()) continue;
    if (auto* cam = dynamic_cast<Camera*>(c)) cams.push_back(cam);
    else if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
      if (mr->Visible && mr->MeshData) renderers.emplace_back(mr, i);
    }
    overlay.push_back(c);
  }
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
    const bool at = a->TargetTexture != nullptr, bt = b->TargetTexture != nullptr;
    if (at != bt) return at;
    return a->Depth < b->Depth;
  });
  // The screen starts black each frame; screen cameras draw over it in depth order.
  SDL_SetRenderTarget(r, rs.screen->Native());
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (Camera* cam : cams) DrawCamera(*cam, renderers);
  SDL_SetRenderTarget(r, rs.screen->Native());
  Ui::Draw();
  std::vector<uint64_t> ids;
  for (Component* c : overlay) ids.push_back(c->Id());
  for (size_t i = 0; i < overlay.size(); ++i)
    if (ComponentAlive(ids[i])) overlay[i]->OnOverlayDraw();
  if (rs.window) {
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    int ow, oh;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    const float scale = std::min(ow / static_cast<float>(SCREEN_WIDTH), oh / static_cast<float>(SCREEN_HEIGHT));
    SDL_FRect dst{(ow - SCREEN_WIDTH * scale) * 0.5f, (oh - SCREEN_HEIGHT * scale) * 0.5f, SCREEN_WIDTH * scale,
                  SCREEN_HEIGHT * scale};
    SDL_RenderCopyF(r, rs.screen->Native(), nullptr, &dst);
    SDL_RenderPresent(r);
  }
}

void DrawScreenTexture(Texture* tex, Rect rect, Color color) {
  auto& rs = R();
  SDL_Renderer* r = rs.renderer;
  if (!r || !rs.screen || !World::Get().DrawEnabled()) return;  // an undrawn frame's overlay hooks
  SDL_SetRenderTarget(r, rs.screen->Native());
  SDL_FRect dst{rect.x, SCREEN_HEIGHT - (rect.y + rect.height), rect.width, rect.height};
  SDL_Texture* nt = tex ? tex->Native() : nullptr;
  if (!nt) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderFillRectF(r, &dst);
    return;
  }
  SDL_SetTextureColorMod(nt, ToByte(color.r), ToByte(color.g), ToByte(color.b));
  SDL_SetTextureAlphaMod(nt, ToByte(color.a));
  SDL_RenderCopyF(r, nt, nullptr, &dst);
  SDL_SetTextureColorMod(nt, 255, 255, 255);
  SDL_SetTextureAlphaMod(nt, 255);
}

bool ReadScreen(std::vector<uint32_t>& rgba, int& w, int& h) {
  auto& rs = R();
  if (!rs.renderer || !rs.screen) return false;
  w = SCREEN_WIDTH;
  h = SCREEN_HEIGHT;
  rgba.assign(static_cast<size_t>(w) * h, 0);
  SDL_SetRenderTarget(rs.renderer, rs.screen->Native());
  return SDL_RenderReadPixels(rs.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

bool SaveScreenshot(const std::string& path) {
  std::vector<uint32_t> px;
  int w, h;
  if (!ReadScreen(px, w, h)) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // Screenshots are opaque: the screen's alpha is whatever the last blend left.
  for (auto& p : px) p |= 0xff000000u;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

Vec2 WindowToScreen(int wx, int wy) {
  auto& rs = R();
  if (!rs.window || !rs.renderer) return {static_cast<float>(wx), static_cast<float>(SCREEN_HEIGHT - wy)};
  int ww, wh;
  SDL_GetWindowSize(rs.window, &ww, &wh);
  const float scale = std::min(ww / static_cast<float>(SCREEN_WIDTH), wh / static_cast<float>(SCREEN_HEIGHT));
  const float ox = (ww - SCREEN_WIDTH * scale) * 0.5f, oy = (wh - SCREEN_HEIGHT * scale) * 0.5f;
  const float sx = (wx - ox) / scale, sy = (wy - oy) / scale;
  return {sx, SCREEN_HEIGHT - sy};
}

}  // namespace Renderer
}  // namespace eng
