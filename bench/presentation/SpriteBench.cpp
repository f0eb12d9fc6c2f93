// Per-frame cost of 1,000 animated sprites (update + headless draw) of both families, beside drawing
// the same 1,000 quads straight through SDL in one call (the floor).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "core/ZoScriptTime.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/World.h"
#include "presentation/SpriteTexAnim.h"
#include "presentation/ZoSpriteAnimation.h"

namespace {

constexpr int SPRITES = 1000;

std::shared_ptr<eng::Texture> Sheet() {
  std::vector<uint32_t> px(64 * 16);
  // Cells are 4 x 4 texels: at row 0, columns 0 to 3 are grey, 4 to 7 white, and so on. The 64 x
  // 16 sheet holds four 16 x 16 frames side by side.
  for (size_t i = 0; i < px.size(); ++i) px[i] = ((i / 64 / 4 + i % 64 / 4) % 2) ? 0xffffffffu : 0xff808080u;
  return eng::Texture::FromPixels(64, 16, px.data(), "sheet");
}

// Lays sprites out 50 to a row, 16 units apart. Sprite 0 is at (-400, -230), sprite 49 at (384,
// -230), sprite 50 starts the next row at (-400, -214), and sprite 999 ends row 20 at (384, 74).
// From index 1,500 on, the % 30 would reuse the first rows.
eng::Vec3 Place(int i) {
  return {static_cast<float>(i % 50) * 16 - 400, static_cast<float>(i / 50 % 30) * 16 - 230, 0};
}

void AddCamera() {
  eng::Object* cam = eng::World::Get().CreateObject("cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<eng::Camera>();
}

// Quad sprites: four 16 x 16 frames of one sheet, one frame every engine frame.
void BM_QuadSprites(benchmark::State& state) {
  eng::Options o;
  o.headless = true;
  o.drawEveryFrame = true;
  eng::HeadlessRunner runner(o);
  AddCamera();
  auto tex = Sheet();
  for (int i = 0; i < SPRITES; ++i) {
    eng::Object* q = eng::World::Get().CreateObject("q");
    q->SetLocalPosition(Place(i));
    auto* s = q->AddComponent<SpriteTexAnim>();
    s->Textures = {tex};
    for (int f = 0; f < 4; ++f) s->Frames.push_back({0, eng::Rect(16.0f * f, 0, 16, 16), {}});
    s->Animations = {{0, 3, 1.0f / 60, SpriteTexAnim::AnimLoop::Loop}};
    s->UpdateAll();
  }
  for (auto _ : state) runner.Step();
  state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(BM_QuadSprites)->Unit(benchmark::kMillisecond);

// Shared-plane sprites on the script clock, a new frame every engine frame.
void BM_SharedPlaneSprites(benchmark::State& state) {
  eng::Options o;
  o.headless = true;
  o.drawEveryFrame = true;
  eng::HeadlessRunner runner(o);
  AddCamera();
  // This is static state, set by hand here because the benchmark starts no script that would
  // advance the clock.
  ZoScriptTime::DeltaTime = 1.0f / 60;
  auto tex = Sheet();
  for (int i = 0; i < SPRITES; ++i) {
    eng::Object* q = eng::World::Get().CreateObject("z");
    // The object stays inactive until its textures, frames and animations are filled in, so the
    // sprite doesn't become active with empty tables.
    q->SetActive(false);
    q->SetLocalPosition(Place(i));
    auto* s = q->AddComponent<ZoSpriteAnimation>();
    s->Textures = {tex};
    for (int f = 0; f < 4; ++f) s->Frames.push_back({0, eng::Rect(16.0f * f, 0, 16, 16), {}});
    s->Animations = {{0, 3, 1.0f / 60, ZoSpriteAnimation::AnimLoop::Loop}};
    q->SetActive(true);
  }
  for (auto _ : state) runner.Step();
  // The value outlives this benchmark, so it is set to zero for whatever runs next in the process.
  ZoScriptTime::DeltaTime = 0;
  state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(BM_SharedPlaneSprites)->Unit(benchmark::kMillisecond);

// The floor: the same quads in one SDL_RenderGeometry call.
void BM_RawSdlFloor(benchmark::State& state) {
  eng::Options o;
  o.headless = true;
  eng::HeadlessRunner runner(o);
  auto tex = Sheet();
  SDL_Renderer* r = eng::Renderer::Native();
  // Both arrays get their full size up front, 4 vertices and 6 indices a sprite, because the loop
  // writes them by position.
  std::vector<SDL_Vertex> v(static_cast<size_t>(SPRITES) * 4);
  std::vector<int> idx(static_cast<size_t>(SPRITES) * 6);
  for (int i = 0; i < SPRITES; ++i) {
    float x = static_cast<float>(i % 50) * 16 + 27, y = static_cast<float>(i / 50 % 30) * 16 + 2;
    // Sprite i shows sheet frame i % 4, each a quarter of the width: sprite 5 uses u from 0.25 to
    // 0.5.
    float u = static_cast<float>(i % 4) * 0.25f;
    SDL_Color c{255, 255, 255, 255};
    v[i * 4 + 0] = {{x, y + 16}, c, {u, 1}};
    v[i * 4 + 1] = {{x + 16, y + 16}, c, {u + 0.25f, 1}};
    v[i * 4 + 2] = {{x + 16, y}, c, {u + 0.25f, 0}};
    v[i * 4 + 3] = {{x, y}, c, {u, 0}};
    int b = i * 4;
    int* d = &idx[static_cast<size_t>(i) * 6];
    // Two triangles share the diagonal from corner 0 to corner 2. For sprite 1, b is 4 and the
    // indices are 4, 5, 6, 4, 6, 7.
    d[0] = b; d[1] = b + 1; d[2] = b + 2; d[3] = b; d[4] = b + 2; d[5] = b + 3;
  }
  SDL_Texture* nt = tex->Native();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderGeometry(r, nt, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  }
  state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(BM_RawSdlFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
