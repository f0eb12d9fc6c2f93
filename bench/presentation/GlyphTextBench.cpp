// Drawing 1,000 glyph-text characters per frame, beside the raw SDL floor (the same 1,000 textured
// quads handed straight to SDL_RenderGeometry).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/PelmoraApp.h"
#include "core/ZoLocalization.h"
#include "core/ZoSharedRes.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "presentation/FontManager.h"
#include "presentation/GlyphTextMesh.h"
#include "presentation/GlyphUtf8.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/StaticManager.h"

namespace {

constexpr int TEXTS = 20;
constexpr int CHARS_PER_TEXT = 50;  // 20 x 50 = 1,000 glyphs

// A headless engine with a camera, the font holder and the baked Brenel font for every language.
struct Scene {
  std::unique_ptr<eng::HeadlessRunner> runner;
  FontManager* font = nullptr;
  std::vector<std::string> lines;  // TEXTS lines of CHARS_PER_TEXT ideographs from the atlas

  // Returns false after marking the benchmark as skipped, and the caller must then return at once,
  // since font and lines may be unset. SetApp comes before the runner and before LoadTemplate
  // because it carries the resource folders of the game.
  bool Up(benchmark::State& state) {
    eng::Log::SetEcho(false);
    eng::SetApp(PelmoraApp());
    eng::Options o;
    o.headless = true;
    o.drawEveryFrame = true;
    runner = std::make_unique<eng::HeadlessRunner>(o);
    if (!runner->Ok()) return Fail(state, runner->Error());
    auto& w = eng::World::Get();
    eng::Object* cam = w.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    w.CreateObject("Static")->AddComponent<StaticManager>();
    auto* res = w.CreateObject("Shared")->AddComponent<ZoSharedRes>();
    auto tpl = eng::Resources::LoadTemplate("Fonts/FontManagerBrenel");
    if (!tpl) return Fail(state, "no font template");
    // Each language slot gets the same template, so the language chosen on the next line doesn't
    // change which font is measured.
    res->fontManagersBrenel.assign(ZoLocalization::LanguageCount, tpl);
    ZoLocalization::language = ZoLocalization::Language::Chinese_Simplified;
    eng::Object* holder = StaticManager::GetInstanceOf(tpl);
    font = holder ? holder->GetComponent<FontManager>() : nullptr;
    if (!font || !font->IsReady()) return Fail(state, "the baked font is missing");
    std::u32string ideographs;
    // Collects ids from U+4E00 upwards in table order and stops adding at 1,000, the number of
    // glyphs drawn. A font with fewer gives a shorter list, which the modulo below repeats.
    for (const auto& r : font->chrRects)
      if (r.id >= 0x4E00 && static_cast<int>(ideographs.size()) < TEXTS * CHARS_PER_TEXT)
        ideographs.push_back(static_cast<char32_t>(r.id));
    for (int i = 0; i < TEXTS; ++i) {
      std::string s;
      // Text i takes the 50 ideographs from position 50 * i on, wrapping at the end of the list.
      // With 600 ideographs, text 12 starts at 600 % 600 = 0 and so repeats text 0.
      for (int k = 0; k < CHARS_PER_TEXT; ++k)
        s += GlyphUtf8::Encode(ideographs[(static_cast<size_t>(i) * CHARS_PER_TEXT + k) % ideographs.size()]);
      lines.push_back(s);
    }
    return true;
  }
  // The result is false in each case, so a caller can report the reason and leave in one
  // statement. SkipWithError doesn't leave the benchmark by itself.
  bool Fail(benchmark::State& state, const std::string& why) {
    state.SkipWithError(why.c_str());
    return false;
  }
};

// 1,000 glyphs in 20 glyph texts of 12-pixel cells, drawn by whole engine frames.
void BM_GlyphTextFrame(benchmark::State& state) {
  Scene s;
  if (!s.Up(state)) return;
  std::vector<SpriteTextCustom*> texts;
  for (int i = 0; i < TEXTS; ++i) {
    auto* t = eng::World::Get().CreateObject("text")->AddComponent<SpriteTextCustom>();
    t->Text = s.lines[i];
    t->CharacterSize = eng::Vec2(12, 12);
    // Rows are 24 units apart, twice the cell height, and run from 228 for the first text to 228 -
    // 24 * 19 = -228 for the last, so they don't overlap.
    t->Obj().SetLocalPosition({0, 228.0f - 24.0f * i, 0});
    texts.push_back(t);
  }
  s.runner->Step();  // first update builds every text
  for (auto _ : state) s.runner->Step();
  state.SetItemsProcessed(state.iterations() * TEXTS * CHARS_PER_TEXT);
}
BENCHMARK(BM_GlyphTextFrame)->Unit(benchmark::kMillisecond);

// The same glyphs in vertical writing, rebuilt every frame (an owner calling UpdateAll each frame).
void BM_GlyphTextRebuild(benchmark::State& state) {
  Scene s;
  if (!s.Up(state)) return;
  std::vector<SpriteTextCustom*> texts;
  for (int i = 0; i < TEXTS; ++i) {
    auto* t = eng::World::Get().CreateObject("text")->AddComponent<SpriteTextCustom>();
    t->Text = s.lines[i];
    t->Vertical = true;
    t->CharacterSize = eng::Vec2(9, 9);
    // Vertical texts stand side by side as columns 40 units apart, from x = 400 down to 400 - 40 *
    // 19 = -360.
    t->Obj().SetLocalPosition({400.0f - 40.0f * i, 0, 0});
    texts.push_back(t);
  }
  s.runner->Step();
  for (auto _ : state) {
    // The rebuild comes before the step, so each timed frame holds one explicit rebuild of all 20
    // texts as well as the engine's own update and draw.
    for (auto* t : texts) t->UpdateAll();
    s.runner->Step();
  }
  state.SetItemsProcessed(state.iterations() * TEXTS * CHARS_PER_TEXT);
}
BENCHMARK(BM_GlyphTextRebuild)->Unit(benchmark::kMillisecond);

// 1,000 glyphs in 20 text meshes at font size 12.
void BM_TextMeshFrame(benchmark::State& state) {
  Scene s;
  if (!s.Up(state)) return;
  for (int i = 0; i < TEXTS; ++i) {
    auto* t = eng::World::Get().CreateObject("mesh")->AddComponent<GlyphTextMesh>();
    t->Font = s.font->textFont;
    t->FontSize = 12;
    t->CharacterSize = 10;
    t->Text = s.lines[i];
    t->Obj().SetLocalPosition({-400, 228.0f - 24.0f * i, 0});
  }
  // One untimed step keeps the work of the first frame out of the measurement.
  s.runner->Step();
  for (auto _ : state) s.runner->Step();
  state.SetItemsProcessed(state.iterations() * TEXTS * CHARS_PER_TEXT);
}
BENCHMARK(BM_TextMeshFrame)->Unit(benchmark::kMillisecond);

// The floor: the same number of 12 x 12 textured quads drawn with one SDL call per text, no engine.
void BM_RawSdlFloor(benchmark::State& state) {
  Scene s;
  if (!s.Up(state)) return;
  SDL_Renderer* r = eng::Renderer::Native();
  SDL_Texture* atlas = s.font->FontMaterial->Native();
  if (!r || !atlas) return (void)s.Fail(state, "no renderer");
  std::vector<std::vector<SDL_Vertex>> quads(TEXTS);
  std::vector<int> indices;
  // Each text has its own vertex array starting at 0, so one index list serves all of them.
  // Corners are stored bottom left, bottom right, top left, top right, and the two triangles share
  // the diagonal 0 to 3. The second glyph (k = 1) gets 4, 6, 7, 4, 7, 5.
  for (int k = 0; k < CHARS_PER_TEXT; ++k)
    for (int i : {0, 2, 3, 0, 3, 1}) indices.push_back(4 * k + i);
  for (int t = 0; t < TEXTS; ++t) {
    for (int k = 0; k < CHARS_PER_TEXT; ++k) {
      // Takes the rectangles in table order, ideographs or not, and wraps when the font has fewer
      // than 1,000. The quad is 12 x 12 whatever the glyph, so only the texture coordinates depend
      // on the choice.
      const auto& g = s.font->chrRects[static_cast<size_t>(t * CHARS_PER_TEXT + k) % s.font->chrRects.size()];
      const float x = 127.0f + 12.0f * k, y = 6.0f + 24.0f * t;
      const SDL_Color c{255, 255, 255, 255};
      // The font's v coordinate counts upwards and SDL's counts downwards, hence the 1 - v. A
      // glyph with uvY 0.75 and uvH 0.125 gets v = 0.25 at its bottom edge and 0.125 at its top
      // edge.
      quads[t].push_back({{x, y + 12}, c, {g.uvX, 1 - g.uvY}});
      quads[t].push_back({{x + 12, y + 12}, c, {g.uvX + g.uvW, 1 - g.uvY}});
      quads[t].push_back({{x, y}, c, {g.uvX, 1 - g.uvY - g.uvH}});
      quads[t].push_back({{x + 12, y}, c, {g.uvX + g.uvW, 1 - g.uvY - g.uvH}});
    }
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const auto& q : quads)
      SDL_RenderGeometry(r, atlas, q.data(), static_cast<int>(q.size()), indices.data(),
                         static_cast<int>(indices.size()));
    // SDL may queue draw calls, and nothing is presented here. The flush makes the queued work run
    // inside the timed loop.
    SDL_RenderFlush(r);
  }
  state.SetItemsProcessed(state.iterations() * TEXTS * CHARS_PER_TEXT);
}
BENCHMARK(BM_RawSdlFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
