// Per-frame cost of the engine for N textured quads (update + headless draw), beside drawing the same
// quads straight through SDL in one call: the ratio is the engine's overhead.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/World.h"

namespace {

std::shared_ptr<eng::Texture> Checker() {
  std::vector<uint32_t> px(16 * 16);
  for (int i = 0; i < 256; ++i) px[i] = ((i / 16 + i % 16) % 2) ? 0xffffffffu : 0xff808080u;
  return eng::Texture::FromPixels(16, 16, px.data(), "checker");
}

std::shared_ptr<eng::Mesh> Quad() {
  auto m = std::make_shared<eng::Mesh>();
  m->vertices = {{-8, -8, 0}, {8, -8, 0}, {8, 8, 0}, {-8, 8, 0}};
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

void BM_EngineFrame(benchmark::State& state) {
  eng::Options o;
  o.headless = true;
  o.drawEveryFrame = true;
  eng::HeadlessRunner runner(o);
  auto& w = eng::World::Get();
  eng::Object* cam = w.CreateObject("cam");
  cam->SetTag("MainCamera");
  cam->AddComponent<eng::Camera>();
  auto tex = Checker();
  for (int i = 0; i < state.range(0); ++i) {
    eng::Object* q = w.CreateObject("q");
    q->SetLocalPosition({static_cast<float>(i % 50) * 16 - 400, static_cast<float>(i / 50 % 30) * 16 - 230, 0});
    auto* mr = q->AddComponent<eng::MeshRenderer>();
    mr->MeshData = Quad();
    mr->MainTexture = tex;
  }
  for (auto _ : state) runner.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RawSdlFloor(benchmark::State& state) {
  eng::Options o;
  o.headless = true;
  eng::HeadlessRunner runner(o);
  auto tex = Checker();
  SDL_Renderer* r = eng::Renderer::Native();
  const int n = static_cast<int>(state.range(0));
  std::vector<SDL_Vertex> v(static_cast<size_t>(n) * 4);
  std::vector<int> idx(static_cast<size_t>(n) * 6);
  for (int i = 0; i < n; ++i) {
    float x = static_cast<float>(i % 50) * 16 + 27, y = static_cast<float>(i / 50 % 30) * 16 + 2;
    SDL_Color c{255, 255, 255, 255};
    v[i * 4 + 0] = {{x, y + 16}, c, {0, 1}};
    v[i * 4 + 1] = {{x + 16, y + 16}, c, {1, 1}};
    v[i * 4 + 2] = {{x + 16, y}, c, {1, 0}};
    v[i * 4 + 3] = {{x, y}, c, {0, 0}};
    int b = i * 4;
    int* d = &idx[static_cast<size_t>(i) * 6];
    d[0] = b; d[1] = b + 1; d[2] = b + 2; d[3] = b; d[4] = b + 2; d[5] = b + 3;
  }
  SDL_Texture* nt = tex->Native();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderGeometry(r, nt, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawSdlFloor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
