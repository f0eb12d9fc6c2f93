// Per-frame cost of the engine for N textured quads (update + headless draw), beside drawing the same
// quads straight through SDL on its fastest path (one rectangle copy each): the ratio is the engine's
// overhead. Both are timed warm: textures uploaded and the first frames drawn before the clock starts.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/World.h"

namespace {

constexpr int WARM_FRAMES = 3;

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
  for (int i = 0; i < WARM_FRAMES; ++i) runner.Step();
  for (auto _ : state) runner.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The engine's quads, as the rectangles it draws them over.
void BM_RawSdlFloor(benchmark::State& state) {
  eng::Options o;
  o.headless = true;
  eng::HeadlessRunner runner(o);
  auto tex = Checker();
  SDL_Renderer* r = eng::Renderer::Native();
  const int n = static_cast<int>(state.range(0));
  std::vector<SDL_Rect> rects(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) rects[i] = {i % 50 * 16 + 19, 462 - i / 50 % 30 * 16, 16, 16};
  SDL_Texture* nt = tex->Native();
  SDL_SetTextureBlendMode(nt, SDL_BLENDMODE_NONE);  // opaque texels: the engine does not blend them either
  auto frame = [&] {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const SDL_Rect& d : rects) SDL_RenderCopy(r, nt, nullptr, &d);
    SDL_RenderFlush(r);
  };
  for (int i = 0; i < WARM_FRAMES; ++i) frame();
  for (auto _ : state) frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RawSdlFloor)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
