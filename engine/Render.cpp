#include "engine/Render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace eng {

namespace {
struct DrawItem {
  MeshRenderer* mr;
  int sortingOrder;
  float depth;
  size_t order;
  Mat4 world;
};

// What the frame does with a component.
enum class Kind : uint8_t { Other, Camera, Mesh, Image };

struct RenderState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* headlessSurface = nullptr;
  std::shared_ptr<Texture> screen;  // every frame is drawn here, then shown or read back
  uint32_t format = SDL_PIXELFORMAT_RGBA32;
  uint64_t epoch = 1;
  // Reused from draw to draw.
  std::vector<SDL_Vertex> verts;
  std::vector<int> pending;
  std::vector<Component*> comps;
  std::vector<Camera*> cams;
  std::vector<std::pair<MeshRenderer*, size_t>> renderers;
  std::vector<Component*> overlay;
  std::vector<uint64_t> ids;
  std::vector<DrawItem> items;
  // Components of one registered class share a dynamic type: each class is classified once.
  std::unordered_map<const ClassInfo*, Kind> kinds;
  // While a camera draws its list nothing else touches textures: the blend mode last set is known.
  bool keepBlend = false;
  SDL_Texture* blendTex = nullptr;
  SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
  const ClassInfo* lastInfo = nullptr;
  Kind lastKind = Kind::Other;
};
RenderState& R() {
  static RenderState r;
  return r;
}

Texture* TargetOf(const Camera& cam) { return cam.TargetTexture ? cam.TargetTexture.get() : R().screen.get(); }

Uint8 ToByte(float v) {
  v = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<Uint8>(v * 255.0f + 0.5f);
}

// First pixel (column or row) that SDL's triangle rasteriser covers from an edge at v: it snaps
// positions to half pixels (toward zero) and covers the pixels whose centre lies at or past the edge,
// ceil(k / 2 - 1 / 2) for k half pixels, which is floor(k / 2).
int CoveredFrom(float v) { return static_cast<int>(v * 2.0f) >> 1; }

// The texel boundary a texture coordinate in [0, 1] lands on (within 1/256 of a texel); false between
// boundaries.
bool TexelEdge(float uv, int size, int& texel) {
  const float t = uv * static_cast<float>(size);
  const int n = static_cast<int>(t + 0.5f);
  if (std::fabs(t - static_cast<float>(n)) > 1.0f / 256.0f) return false;
  texel = n;
  return true;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

struct RectCopy {
  SDL_Rect src;
  SDL_Rect dst;
  int flip;  // SDL_RendererFlip bits
  SDL_Color color;
};

// Two triangles covering an axis-aligned rectangle of the target, with one colour and texture
// coordinates that follow the axes and sit on texel boundaries: the copy that covers the same pixels
// (SDL's triangles would sample a texel off). False for anything else, which is drawn as triangles.
bool AsRectCopy(const SDL_Vertex* v, const int* t1, const int* t2, int texW, int texH, RectCopy& out) {
  int shared[2] = {-1, -1}, n = 0, a = -1, b = -1;
  for (int i = 0; i < 3; ++i) {
    const int k = t1[i];
    if (k == t2[0] || k == t2[1] || k == t2[2]) {
      if (n == 2) return false;
      shared[n++] = k;
    } else {
      a = k;
    }
  }
  if (n != 2 || a < 0 || shared[0] == shared[1]) return false;
  for (int i = 0; i < 3; ++i)
    if (t2[i] != shared[0] && t2[i] != shared[1]) b = t2[i];
  if (b < 0 || b == a) return false;
  // The shared edge is a diagonal from p to q; the other two vertices are the remaining corners.
  const SDL_Vertex& p = v[shared[0]];
  const SDL_Vertex& q = v[shared[1]];
  const SDL_FPoint pp = p.position, qp = q.position;
  if (pp.x == qp.x || pp.y == qp.y) return false;
  if (!(std::fabs(pp.x) < 1e6f && std::fabs(pp.y) < 1e6f && std::fabs(qp.x) < 1e6f && std::fabs(qp.y) < 1e6f))
    return false;
  auto at = [](const SDL_Vertex& c, float x, float y) { return c.position.x == x && c.position.y == y; };
  const SDL_Vertex* belowP;  // (p.x, q.y)
  const SDL_Vertex* besideP; // (q.x, p.y)
  if (at(v[a], pp.x, qp.y) && at(v[b], qp.x, pp.y)) {
    belowP = &v[a];
    besideP = &v[b];
  } else if (at(v[b], pp.x, qp.y) && at(v[a], qp.x, pp.y)) {
    belowP = &v[b];
    besideP = &v[a];
  } else {
    return false;
  }
  // u follows x and v follows y.
  if (belowP->tex_coord.x != p.tex_coord.x || besideP->tex_coord.y != p.tex_coord.y ||
      besideP->tex_coord.x != q.tex_coord.x || belowP->tex_coord.y != q.tex_coord.y)
    return false;
  if (!SameColor(p.color, q.color) || !SameColor(p.color, belowP->color) || !SameColor(p.color, besideP->color))
    return false;
  const bool pLeft = pp.x < qp.x, pTop = pp.y < qp.y;
  const int x0 = CoveredFrom(pLeft ? pp.x : qp.x), x1 = CoveredFrom(pLeft ? qp.x : pp.x);
  const int y0 = CoveredFrom(pTop ? pp.y : qp.y), y1 = CoveredFrom(pTop ? qp.y : pp.y);
  if (x1 <= x0 || y1 <= y0) return false;
  const float uLeft = pLeft ? p.tex_coord.x : q.tex_coord.x, uRight = pLeft ? q.tex_coord.x : p.tex_coord.x;
  const float vTop = pTop ? p.tex_coord.y : q.tex_coord.y, vBottom = pTop ? q.tex_coord.y : p.tex_coord.y;
  int sx0, sx1, sy0, sy1;
  if (!TexelEdge(std::min(uLeft, uRight), texW, sx0) || !TexelEdge(std::max(uLeft, uRight), texW, sx1) ||
      !TexelEdge(std::min(vTop, vBottom), texH, sy0) || !TexelEdge(std::max(vTop, vBottom), texH, sy1))
    return false;
  if (sx1 <= sx0 || sy1 <= sy0) return false;
  out.src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
  out.dst = {x0, y0, x1 - x0, y1 - y0};
  out.flip = (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);
  out.color = p.color;
  return true;
}

// Whole triangles with indices in range. SDL refuses other index lists, and texture coordinates outside
// the texture: such meshes go to SDL unchanged, which refuses them as before.
bool WholeTriangles(const std::vector<int>& indices, int vertices) {
  if (indices.size() % 3 != 0) return false;
  for (int i : indices)
    if (i < 0 || i >= vertices) return false;
  return true;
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
  r.format = r.headlessSurface->format->format;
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
  // The frame loop holds itself at 60 frames a second; waiting for a display whose rate is no multiple of
  // 60 (75 Hz, 144 Hz) would beat against that, so there it presents at once.
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(r.window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0 ||
      (mode.refresh_rate % 60 > 1 && mode.refresh_rate % 60 < 59))
    SDL_RenderSetVSync(r.renderer, 0);
  // The driver's first 32-bit format with alpha: textures and targets in it blit without conversion.
  r.format = SDL_PIXELFORMAT_RGBA32;
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r.renderer, &info) == 0)
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
      const Uint32 f = info.texture_formats[i];
      if (!SDL_ISPIXELFORMAT_FOURCC(f) && SDL_ISPIXELFORMAT_ALPHA(f) && SDL_BYTESPERPIXEL(f) == 4) {
        r.format = f;
        break;
      }
    }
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
uint32_t TextureFormat() { return R().format; }

namespace {
// A camera's mapping from world units to its target's pixels.
struct View {
  float ppu, halfW, halfH;
  Vec3 position;
};

View ViewOf(const Camera& cam) {
  const float tw = static_cast<float>(cam.TargetWidth());
  const float th = static_cast<float>(cam.TargetHeight());
  return {th / (2.0f * cam.OrthographicSize), tw * 0.5f, th * 0.5f, cam.Obj().Position()};
}

void DrawMeshIn(const View& view, const Mesh& mesh, const Mat4& world, Texture* tex, Color tint, Vec2 uvOffset,
                Vec2 uvScale) {
  RenderState& rs = R();
  SDL_Renderer* r = rs.renderer;
  if (!r || mesh.vertices.empty() || mesh.indices.empty()) return;
  const float ppu = view.ppu, halfW = view.halfW, halfH = view.halfH;
  const Vec3 cp = view.position;
  const float tr = 2.0f * tint.r, tg = 2.0f * tint.g, tb = 2.0f * tint.b, ta = 2.0f * tint.a;
  const size_t nv = mesh.vertices.size();
  const bool coloured = mesh.colors.size() >= nv, mapped = mesh.uv.size() >= nv;
  std::vector<SDL_Vertex>& verts = rs.verts;
  verts.resize(nv);
  // Vertices without a colour of their own are white: the tint alone.
  const SDL_Color white{ToByte(tr), ToByte(tg), ToByte(tb), ToByte(ta)};
  bool opaqueColours = true, uvInside = true;
  for (size_t i = 0; i < nv; ++i) {
    const Vec3 w = world.MultiplyPoint(mesh.vertices[i]);
    SDL_Vertex& v = verts[i];
    v.position.x = (w.x - cp.x) * ppu + halfW;
    v.position.y = halfH - (w.y - cp.y) * ppu;
    if (coloured || i < mesh.colors.size()) {
      const Color vc = mesh.colors[i];
      v.color.r = ToByte(tr * vc.r);
      v.color.g = ToByte(tg * vc.g);
      v.color.b = ToByte(tb * vc.b);
      v.color.a = ToByte(ta * vc.a);
    } else {
      v.color = white;
    }
    opaqueColours = opaqueColours && v.color.a == 255;
    const Vec2 uv = mapped || i < mesh.uv.size() ? mesh.uv[i] : Vec2(0, 0);
    v.tex_coord.x = uv.x * uvScale.x + uvOffset.x;
    v.tex_coord.y = 1.0f - (uv.y * uvScale.y + uvOffset.y);
    uvInside = uvInside && v.tex_coord.x >= 0.0f && v.tex_coord.x <= 1.0f && v.tex_coord.y >= 0.0f &&
               v.tex_coord.y <= 1.0f;
  }
  SDL_Texture* nt = tex ? tex->Native() : nullptr;
  const int count = static_cast<int>(mesh.indices.size());
  if (!nt || !uvInside || !WholeTriangles(mesh.indices, static_cast<int>(nv))) {
    SDL_RenderGeometry(r, nt, verts.data(), static_cast<int>(nv), mesh.indices.data(), count);
    return;
  }
  // Opaque texels under opaque colours replace what is below: blending them gives the same pixels.
  const SDL_BlendMode blend = tex->Opaque() && opaqueColours ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (nt != rs.blendTex || blend != rs.blendMode) {
    SDL_SetTextureBlendMode(nt, blend);
    if (rs.keepBlend) {
      rs.blendTex = nt;
      rs.blendMode = blend;
    }
  }
  std::vector<int>& pending = rs.pending;
  pending.clear();
  auto flush = [&] {
    if (pending.empty()) return;
    SDL_RenderGeometry(r, nt, verts.data(), static_cast<int>(nv), pending.data(), static_cast<int>(pending.size()));
    pending.clear();
  };
  const int* idx = mesh.indices.data();
  SDL_Color mod{255, 255, 255, 255};
  bool linear = false;
  for (int i = 0; i < count;) {
    RectCopy rc;
    if (i + 6 <= count && AsRectCopy(verts.data(), idx + i, idx + i + 3, tex->width, tex->height, rc)) {
      flush();
      if (rc.color.a == 0) {  // a blended copy at alpha 0 changes nothing
        i += 6;
        continue;
      }
      if (!SameColor(rc.color, mod)) {
        mod = rc.color;
        SDL_SetTextureColorMod(nt, mod.r, mod.g, mod.b);
        SDL_SetTextureAlphaMod(nt, mod.a);
      }
      if (tex->smoothEnlarged) {
        const bool enlarged = rc.dst.w > rc.src.w || rc.dst.h > rc.src.h;
        if (enlarged != linear) {
          linear = enlarged;
          SDL_SetTextureScaleMode(nt, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        }
      }
      if (rc.flip) SDL_RenderCopyEx(r, nt, &rc.src, &rc.dst, 0, nullptr, static_cast<SDL_RendererFlip>(rc.flip));
      else SDL_RenderCopy(r, nt, &rc.src, &rc.dst);
      i += 6;
    } else {
      pending.insert(pending.end(), idx + i, idx + i + 3);
      i += 3;
    }
  }
  flush();
  if (linear) SDL_SetTextureScaleMode(nt, SDL_ScaleModeNearest);
  if (!SameColor(mod, SDL_Color{255, 255, 255, 255})) {
    SDL_SetTextureColorMod(nt, 255, 255, 255);
    SDL_SetTextureAlphaMod(nt, 255);
  }
}
}  // namespace

void DrawMesh(const Camera& cam, const Mesh& mesh, const Mat4& world, Texture* tex, Color tint, Vec2 uvOffset,
              Vec2 uvScale) {
  DrawMeshIn(ViewOf(cam), mesh, world, tex, tint, uvOffset, uvScale);
}

namespace {
Kind KindOf(Component* c) {
  auto& rs = R();
  auto& kinds = rs.kinds;
  const ClassInfo* info = c->Info();
  if (info && info == rs.lastInfo) return rs.lastKind;  // neighbours are often of one class
  if (info) {
    auto it = kinds.find(info);
    if (it != kinds.end()) {
      rs.lastInfo = info;
      rs.lastKind = it->second;
      return it->second;
    }
  }
  const Kind k = dynamic_cast<Camera*>(c)         ? Kind::Camera
                 : dynamic_cast<MeshRenderer*>(c) ? Kind::Mesh
                 : dynamic_cast<UIImage*>(c)      ? Kind::Image
                                                  : Kind::Other;
  if (info) kinds.emplace(info, k);
  return k;
}

void DrawCamera(Camera& cam, const std::vector<std::pair<MeshRenderer*, size_t>>& renderers) {
  SDL_Renderer* r = R().renderer;
  Texture* targetTexture = TargetOf(cam);
  SDL_Texture* target = targetTexture ? targetTexture->Native() : nullptr;
  if (!target) return;
  SDL_SetRenderTarget(r, target);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  if (cam.ClearColor) {
    const Uint8 alpha = ToByte(cam.BackgroundColor.a);
    SDL_SetRenderDrawColor(r, ToByte(cam.BackgroundColor.r), ToByte(cam.BackgroundColor.g),
                           ToByte(cam.BackgroundColor.b), alpha);
    SDL_RenderClear(r);
    // Blended drawing keeps an opaque target opaque.
    targetTexture->SetOpaque(alpha == 255);
  }
  std::vector<DrawItem>& items = R().items;
  items.clear();
  for (auto& [mr, order] : renderers) {
    const Object& o = mr->Obj();
    if (!(cam.CullingMask & (1u << o.Layer()))) continue;
    const Mat4 world = o.WorldMatrix();
    items.push_back({mr, mr->SortingOrder, world.Translation().z, order, world});
  }
  // A total order (walk order last); most frames are already in it.
  auto before = [](const DrawItem& a, const DrawItem& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  };
  if (!std::is_sorted(items.begin(), items.end(), before)) std::sort(items.begin(), items.end(), before);
  const View view = ViewOf(cam);
  RenderState& rs = R();
  rs.keepBlend = true;
  rs.blendTex = nullptr;
  for (auto& it : items) {
    MeshRenderer* mr = it.mr;
    DrawMeshIn(view, *mr->MeshData, it.world, mr->MainTexture.get(), mr->TintColor, mr->TextureOffset,
             mr->TextureScale);
  }
  rs.keepBlend = false;
  rs.blendTex = nullptr;
}
}  // namespace

void DrawFrame() {
  auto& rs = R();
  SDL_Renderer* r = rs.renderer;
  if (!r || !rs.screen) return;
  auto& comps = rs.comps;
  auto& cams = rs.cams;
  auto& renderers = rs.renderers;
  auto& overlay = rs.overlay;
  auto& ids = rs.ids;
  comps.clear();
  cams.clear();
  renderers.clear();
  overlay.clear();
  ids.clear();
  World::Get().CollectActiveComponents(comps);
  bool images = false;  // Ui::Draw draws images of active objects only, all of them collected here
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i];
    const Kind kind = KindOf(c);
    images = images || kind == Kind::Image;
    if (!c->Enabled() || c->Removed() || c->Obj().Doomed() || !c->Obj().ActiveInHierarchy()) continue;
    if (kind == Kind::Camera) {
      cams.push_back(static_cast<Camera*>(c));
    } else if (kind == Kind::Mesh) {
      auto* mr = static_cast<MeshRenderer*>(c);
      if (mr->Visible && mr->MeshData) renderers.emplace_back(mr, i);
    }
    overlay.push_back(c);
  }
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
    const bool at = a->TargetTexture != nullptr, bt = b->TargetTexture != nullptr;
    if (at != bt) return at;
    return a->Depth < b->Depth;
  });
  // The screen starts black each frame; screen cameras draw over it in depth order. When the first of
  // them clears the screen, black would be overwritten before anything is drawn on it.
  SDL_SetRenderTarget(r, rs.screen->Native());
  auto firstOnScreen = std::find_if(cams.begin(), cams.end(), [](Camera* c) { return !c->TargetTexture; });
  if (firstOnScreen == cams.end() || !(*firstOnScreen)->ClearColor) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    rs.screen->SetOpaque(true);
  }
  for (Camera* cam : cams) DrawCamera(*cam, renderers);
  SDL_SetRenderTarget(r, rs.screen->Native());
  if (images) Ui::Draw();
  for (Component* c : overlay) ids.push_back(c->Id());
  World& world = World::Get();
  const uint64_t gone = world.ComponentsGone();
  for (size_t i = 0; i < overlay.size(); ++i)
    if (world.ComponentsGone() == gone || world.IsComponentAlive(ids[i])) overlay[i]->OnOverlayDraw();
  if (rs.window) {
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    int ow, oh;
    SDL_GetRendererOutputSize(r, &ow, &oh);
    const float scale = std::min(ow / static_cast<float>(SCREEN_WIDTH), oh / static_cast<float>(SCREEN_HEIGHT));
    SDL_FRect dst{(ow - SCREEN_WIDTH * scale) * 0.5f, (oh - SCREEN_HEIGHT * scale) * 0.5f, SCREEN_WIDTH * scale,
                  SCREEN_HEIGHT * scale};
    SDL_Texture* screen = rs.screen->Native();
    SDL_SetTextureBlendMode(screen, rs.screen->Opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(r, screen, nullptr, &dst);
    SDL_RenderPresent(r);
  }
}

void DrawScreenTexture(Texture* tex, Rect rect, Color color) {
  auto& rs = R();
  SDL_Renderer* r = rs.renderer;
  if (!r || !rs.screen || !World::Get().DrawEnabled()) return;  // an undrawn frame's overlay hooks
  SDL_SetRenderTarget(r, rs.screen->Native());
  SDL_FRect dst{rect.x, SCREEN_HEIGHT - (rect.y + rect.height), rect.width, rect.height};
  // Blending at alpha 0 leaves every pixel as it was, and at 255 gives what a plain fill or copy gives.
  const Uint8 alpha = ToByte(color.a);
  if (alpha == 0) return;
  SDL_Texture* nt = tex ? tex->Native() : nullptr;
  if (!nt) {
    SDL_SetRenderDrawBlendMode(r, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, ToByte(color.r), ToByte(color.g), ToByte(color.b), alpha);
    SDL_RenderFillRectF(r, &dst);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return;
  }
  SDL_SetTextureBlendMode(nt, tex->Opaque() && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(nt, ToByte(color.r), ToByte(color.g), ToByte(color.b));
  SDL_SetTextureAlphaMod(nt, alpha);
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
