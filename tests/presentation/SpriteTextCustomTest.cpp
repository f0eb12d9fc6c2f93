#include "presentation/SpriteTextCustom.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "GlyphTestFont.h"
#include "presentation/GlyphTextMesh.h"
#include "presentation/GlyphUtf8.h"

namespace {
using eng::Vec2;
using eng::Vec3;
using glyph_test::GlyphTest;

class SpriteTextCustomTest : public GlyphTest {
 protected:
  // A text object after its first update, with 12 x 12 cells unless the case changes them.
  SpriteTextCustom* MakeText(const std::string& text, bool vertical,
                             SpriteAnchor ax = SpriteAnchor::Middle, SpriteAnchor ay = SpriteAnchor::Middle) {
    auto* t = NewObject("text")->AddComponent<SpriteTextCustom>();
    t->Text = text;
    t->Vertical = vertical;
    t->AnchorX = ax;
    t->AnchorY = ay;
    t->CharacterSize = Vec2(12, 12);
    runner->Step();
    return t;
  }
  // Bottom-left corner of glyph slot k (the cell glyphs fill their cell).
  static Vec2 Slot(const SpriteTextCustom* t, size_t k) {
    const Vec3 v = t->Vertices()[4 * k];
    return Vec2(v.x, v.y);
  }
};

struct LayoutCase {
  const char* text;
  bool vertical;
  SpriteAnchor ax, ay;
  Vec2 offset, span;
  Vec2 boundary;
  std::vector<Vec2> cells;  // bottom-left of each glyph slot, in slot order
};

TEST_F(SpriteTextCustomTest, GlyphLayoutInBothDirections) {
  using A = SpriteAnchor;
  const LayoutCase cases[] = {
      {"AB\nC", false, A::Middle, A::Middle, {0, 0}, {0, 0}, {24, 24}, {{-12, 0}, {0, 0}, {-12, -12}}},
      {"AB\nC", true, A::Middle, A::Middle, {0, 0}, {0, 0}, {24, 24}, {{0, 0}, {0, -12}, {-12, 0}}},
      // Bottom-left on the offset / top-right on the origin.
      {"AB", false, A::Minimum, A::Minimum, {5, 7}, {0, 0}, {24, 12}, {{5, 7}, {17, 7}}},
      {"AB", false, A::Maximum, A::Maximum, {0, 0}, {0, 0}, {24, 12}, {{-24, -12}, {-12, -12}}},
      // Spans widen cells and rows; top-left on the origin.
      {"AB\nC", false, A::Minimum, A::Maximum, {0, 0}, {2, 3}, {26, 27}, {{0, -12}, {14, -12}, {0, -27}}},
      // Vertical: AnchorX Minimum puts the top edge on y, AnchorY Minimum the left edge on x.
      {"AB\nC", true, A::Minimum, A::Minimum, {0, 0}, {0, 0}, {24, 24}, {{12, -12}, {12, -24}, {0, -12}}},
      {"A\n\nB", true, A::Middle, A::Middle, {3, 0}, {0, 0}, {12, 36}, {{9, -6}, {-15, -6}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.text << "] vertical " << c.vertical
                                    << " anchors " << int(c.ax) << "," << int(c.ay));
    auto* t = NewObject("text")->AddComponent<SpriteTextCustom>();
    t->Text = c.text;
    t->Vertical = c.vertical;
    t->AnchorX = c.ax;
    t->AnchorY = c.ay;
    t->Offset = c.offset;
    t->CharacterSpan = c.span;
    runner->Step();
    EXPECT_EQ(t->BoundarySize(), c.boundary);
    ASSERT_EQ(t->CursorIndex, static_cast<int>(c.cells.size()));
    for (size_t k = 0; k < c.cells.size(); ++k) {
      EXPECT_EQ(Slot(t, k), c.cells[k]) << "slot " << k;
      EXPECT_EQ(t->Vertices()[4 * k + 3], Vec3(c.cells[k].x + 12, c.cells[k].y + 12, 0)) << "slot " << k;
    }
  }
}

TEST_F(SpriteTextCustomTest, MeshHoldsFourCornersAndTwoTrianglesPerGlyph) {
  auto* t = MakeText("AB", false);
  const auto& mesh = *t->Mesh();
  ASSERT_EQ(mesh.vertices.size(), 8u);
  EXPECT_EQ(mesh.indices, (std::vector<int>{0, 2, 3, 0, 3, 1, 4, 6, 7, 4, 7, 5}));
  // Atlas rectangle of B: (0.2, 0.1) + (0.125, 0.25).
  EXPECT_FLOAT_EQ(mesh.uv[4].x, 0.2f);
  EXPECT_FLOAT_EQ(mesh.uv[4].y, 0.1f);
  EXPECT_FLOAT_EQ(mesh.uv[7].x, 0.325f);
  EXPECT_FLOAT_EQ(mesh.uv[7].y, 0.35f);
  auto* r = t->GetComponent<eng::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->MeshData, t->Mesh());
  EXPECT_EQ(r->MainTexture, t->Font()->FontMaterial);
}

TEST_F(SpriteTextCustomTest, LineFeedSlotsStayEmpty) {
  auto* t = MakeText("A\r\nB", false);  // a platform line break counts as one line feed
  EXPECT_EQ(t->LineMax(), 2);
  EXPECT_EQ(t->CharMax(), 1);
  EXPECT_EQ(t->CursorIndex, 2);
  ASSERT_EQ(t->Vertices().size(), 12u);
  for (size_t i = 8; i < 12; ++i) EXPECT_EQ(t->Vertices()[i], Vec3());
  for (size_t i = 12; i < 18; ++i) EXPECT_EQ(t->Triangles()[i], 0);
}

// Bounding box of glyph slot k.
eng::Rect Box(const SpriteTextCustom* t, size_t k) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (size_t i = 4 * k; i < 4 * k + 4; ++i) {
    x0 = std::min(x0, t->Vertices()[i].x);
    x1 = std::max(x1, t->Vertices()[i].x);
    y0 = std::min(y0, t->Vertices()[i].y);
    y1 = std::max(y1, t->Vertices()[i].y);
  }
  return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

TEST_F(SpriteTextCustomTest, VerticalWritingTurnsOnlyTheListedCharacters) {
  // The bar glyph is 30 x 6 font units at cell units of 1/3: (1, 5) + (10, 2) inside its cell.
  auto* h = MakeText("ー", false, SpriteAnchor::Minimum, SpriteAnchor::Minimum);
  EXPECT_EQ(Box(h, 0), eng::Rect(1, 5, 10, 2));
  auto* v = MakeText("ー", true, SpriteAnchor::Minimum, SpriteAnchor::Minimum);
  // Vertical cell at (0, -12): the bar stands upright, mirrored across the cell's diagonal.
  EXPECT_EQ(Box(v, 0), eng::Rect(5, -11, 2, 10));
  // Corner order follows the mirror: the first corner moves from bottom-left to top-right.
  EXPECT_EQ(v->Vertices()[0], Vec3(7, -1, 0));
  EXPECT_EQ(v->UVs()[0], h->UVs()[0]);
  auto* a = MakeText("A", true, SpriteAnchor::Minimum, SpriteAnchor::Minimum);
  EXPECT_EQ(Box(a, 0), eng::Rect(0, -12, 12, 12));
  EXPECT_EQ(a->Vertices()[0], Vec3(0, -12, 0));
  EXPECT_EQ(SpriteTextCustom::VerticalChar.size(), 20u);
}

TEST_F(SpriteTextCustomTest, VerticalWritingTurnsTheCornerBracketAQuarterClockwise) {
  // The bracket's ink is 12 x 24 font units in the upper left, (2, 3) + (4, 8) inside a horizontal cell.
  auto* h = MakeText("「", false, SpriteAnchor::Minimum, SpriteAnchor::Minimum);
  EXPECT_EQ(Box(h, 0), eng::Rect(2, 3, 4, 8));
  // Vertical cell at (0, -12): the ink lies along the top, towards the right, as in the form ﹁ (the
  // diagonal mirror would have left it in the upper left, at (1, -6)).
  auto* v = MakeText("「", true, SpriteAnchor::Minimum, SpriteAnchor::Minimum);
  EXPECT_EQ(Box(v, 0), eng::Rect(3, -6, 8, 4));
  // Turned, not mirrored: the glyph's top-left texel lands on the top right, its bottom-left on the top left.
  const auto cornerOf = [&](Vec2 uv) {
    for (size_t i = 0; i < 4; ++i)
      if (v->UVs()[i] == uv) return v->Vertices()[i];
    return Vec3(-99, -99, 0);
  };
  EXPECT_EQ(cornerOf(h->UVs()[2]), Vec3(11, -2, 0));
  EXPECT_EQ(cornerOf(h->UVs()[0]), Vec3(3, -2, 0));
  EXPECT_EQ(cornerOf(h->UVs()[3]), Vec3(11, -6, 0));
}

TEST_F(SpriteTextCustomTest, DigitsOfANumberInARowAdvanceByTheirOwnWidth) {
  struct Case {
    const char* text;
    bool vertical;
    float width;                 // of the boundary along the row
    std::vector<float> inkLeft;  // left edge of each glyph's ink
  };
  // At 12-pixel cells a digit advances 6 and its ink starts 1 into its advance (4 into a whole cell).
  const Case cases[] = {
      {"12A", false, 24, {1, 7, 12}},
      {"A121", false, 30, {0, 13, 19, 25}},
      {"1A2", false, 36, {4, 12, 28}},  // a lone digit keeps its cell
      {"12\n1", false, 12, {1, 7, 4}},
      {"12", true, 24, {4, 4}},         // columns keep their cells
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto* t = MakeText(c.text, c.vertical, SpriteAnchor::Minimum, SpriteAnchor::Minimum);
    EXPECT_EQ(t->BoundarySize().x, c.width);
    ASSERT_EQ(t->CursorIndex, static_cast<int>(c.inkLeft.size()));
    for (size_t k = 0; k < c.inkLeft.size(); ++k) EXPECT_EQ(Box(t, k).x, c.inkLeft[k]) << "slot " << k;
  }
}

TEST_F(SpriteTextCustomTest, FullwidthTildeFallsBackToWaveDash) {
  auto* t = MakeText("～", false);
  EXPECT_EQ(presentation_test::CountLinesContaining("cannot be found"), 0);
  EXPECT_FLOAT_EQ(t->UVs()[0].x, 0.5f);  // the wave dash's atlas rectangle
}

TEST_F(SpriteTextCustomTest, MissingGlyphIsLoggedAndDrawnAsACellOnTexelZero) {
  auto* t = MakeText("AZ", false, SpriteAnchor::Minimum, SpriteAnchor::Minimum);
  EXPECT_TRUE(eng::Log::Contains("W the character Z cannot be found."));
  EXPECT_EQ(Box(t, 1), eng::Rect(12, 0, 12, 12));
  for (size_t i = 4; i < 8; ++i) EXPECT_EQ(t->UVs()[i], Vec2(0, 0));
  EXPECT_EQ(t->CursorIndex, 2);
  auto* cjk = MakeText("字", false);
  EXPECT_TRUE(eng::Log::Contains("W the character 字 cannot be found."));
  EXPECT_EQ(cjk->CursorIndex, 1);
}

TEST_F(SpriteTextCustomTest, EmptyTextBuildsAnEmptyMesh) {
  auto* t = MakeText("", false);
  EXPECT_TRUE(t->Mesh()->vertices.empty());
  EXPECT_TRUE(t->Mesh()->indices.empty());
  EXPECT_EQ(t->CursorIndex, 0);
}

TEST_F(SpriteTextCustomTest, SetColorHoldsUntilTheNextBuild) {
  auto* t = NewObject("text")->AddComponent<SpriteTextCustom>();
  t->Text = "AB";
  t->SetColor(eng::Color(1, 0, 0, 1));  // before the first build: nothing
  EXPECT_TRUE(t->Mesh()->colors.empty());
  t->FontColor = eng::Color(0, 0, 1, 1);
  runner->Step();
  ASSERT_EQ(t->Mesh()->colors.size(), 8u);
  EXPECT_EQ(t->Mesh()->colors[5], eng::Color(0, 0, 1, 1));
  t->SetColor(eng::Color(1, 0, 0, 1));
  for (const auto& c : t->Mesh()->colors) EXPECT_EQ(c, eng::Color(1, 0, 0, 1));
  EXPECT_EQ(t->FontColor, eng::Color(0, 0, 1, 1));
  t->UpdateAll();
  for (const auto& c : t->Mesh()->colors) EXPECT_EQ(c, eng::Color(0, 0, 1, 1));
}

TEST_F(SpriteTextCustomTest, SetVisibleSwitchesTheRenderer) {
  auto* t = MakeText("A", false);
  t->SetVisible(false);
  EXPECT_FALSE(t->GetComponent<eng::MeshRenderer>()->Enabled());
  t->SetVisible(true);
  EXPECT_TRUE(t->GetComponent<eng::MeshRenderer>()->Enabled());
}

TEST_F(SpriteTextCustomTest, TextsOfAFamilyShareOneFontInstance) {
  auto* a = MakeText("A", false);
  auto* b = MakeText("B", true);
  auto* c = NewObject("text")->AddComponent<SpriteTextCustom>();
  c->fontType = SpriteTextCustom::FontType::Ostrel;
  runner->Step();
  ASSERT_NE(a->Font(), nullptr);
  EXPECT_EQ(a->Font(), b->Font());
  EXPECT_EQ(a->Font()->Obj().Name(), "BrenelTest3");  // the Simplified Chinese entry
  EXPECT_EQ(c->Font()->Obj().Name(), "OstrelTest3");
  EXPECT_EQ(StaticManager::Instance()->Obj().ChildCount(), 10u);  // one per template, no more
}

TEST_F(SpriteTextCustomTest, HorizontalLanguageUsesTheFirstEntry) {
  ZoLocalization::language = ZoLocalization::Language::English;
  auto* t = MakeText("A", false);
  ASSERT_NE(t->Font(), nullptr);
  EXPECT_EQ(t->Font()->Obj().Name(), "BrenelTest0");
}

TEST_F(SpriteTextCustomTest, FontNotReadyLeavesTheTextEmpty) {
  auto tpl = glyph_test::FontTemplate("NoAtlas", glyph_test::CellTable());
  res->fontManagersBrenel[3] = tpl;  // its instance has no atlas
  auto* t = MakeText("AB", false);
  EXPECT_TRUE(eng::Log::Contains("W the font is not ready."));
  EXPECT_TRUE(t->Mesh()->vertices.empty());
  t->UpdateAll();
  EXPECT_TRUE(t->Mesh()->vertices.empty());
}

TEST_F(SpriteTextCustomTest, TemplateFieldsBuildTheText) {
  eng::Object* o = presentation_test::Instantiate(
      {{"name", "label"},
       {"components",
        {{{"type", "SpriteTextCustom"},
          {"fields", {{"Text", "CA"}, {"CharacterSize", {24, 24}}, {"AnchorX", 0}, {"AnchorY", 0}}}}}}});
  runner->Step();
  auto* t = o->GetComponent<SpriteTextCustom>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->BoundarySize(), Vec2(48, 24));
  EXPECT_EQ(Slot(t, 1), Vec2(24, 0));
}

}  // namespace

namespace {
using presentation_test::EngineTest;

// Both families in both directions and a text mesh, drawn from fonts baked for this fixture alone (the
// build's "test-resources", laid over the game's) and compared with the committed reference
// (PELMORA_UPDATE_REFERENCES=1 rewrites it). A channel may differ by 8; at most 0.2 % of the pixels more.
TEST_F(EngineTest, GlyphTextSampleMatchesTheReferenceScreenshot) {
  std::vector<std::string> dirs = eng::DefaultResourceDirs();
  dirs.insert(dirs.begin(), dirs.front() + "/../test-resources");
  eng::Resources::SetSearchPaths(dirs);
  eng::Resources::Clear();
  const ZoLocalization::Language keep = ZoLocalization::language;
  ZoLocalization::language = ZoLocalization::Language::Chinese_Simplified;
  AddMainCamera()->GetComponent<eng::Camera>()->BackgroundColor = eng::Color(0.18f, 0.19f, 0.26f, 1);
  NewObject("Static")->AddComponent<StaticManager>();
  auto* res = NewObject("Shared")->AddComponent<ZoSharedRes>();
  res->fontManagersBrenel.assign(ZoLocalization::LanguageCount, eng::Resources::LoadTemplate("Fonts/FontManagerBrenel"));
  res->fontManagersOstrel.assign(ZoLocalization::LanguageCount, eng::Resources::LoadTemplate("Fonts/FontManagerOstrel"));
  std::ifstream in(std::string(PELMORA_SOURCE_DIR) + "/tests/presentation/fixtures/GlyphTextSample.prefab");
  eng::Template sample;
  sample.path = "fixtures/GlyphTextSample";
  sample.root = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(sample.root.is_object());
  eng::World::Get().Instantiate(sample);
  runner->Step();
  runner->Step();
  ZoLocalization::language = keep;
  eng::Resources::SetSearchPaths(eng::DefaultResourceDirs());
  eng::Resources::Clear();  // later tests must not get the fixture's fonts from the cache
  EXPECT_EQ(presentation_test::CountLinesContaining("cannot be found"), 0);
  EXPECT_EQ(presentation_test::CountLinesContaining("not ready"), 0);

  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(eng::Renderer::ReadScreen(px, w, h));
  const std::string ref = std::string(PELMORA_SOURCE_DIR) + "/tests/presentation/reference/GlyphTextSample.png";
  if (std::getenv("PELMORA_UPDATE_REFERENCES")) {
    ASSERT_TRUE(eng::Renderer::SaveScreenshot(ref));
    GTEST_SKIP() << "reference written: " << ref;
  }
  SDL_Surface* loaded = IMG_Load(ref.c_str());
  ASSERT_NE(loaded, nullptr) << "no reference " << ref;
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(img->w, w);
  ASSERT_EQ(img->h, h);
  int differing = 0;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(static_cast<const uint8_t*>(img->pixels) + y * img->pitch);
    for (int x = 0; x < w; ++x) {
      const auto* a = reinterpret_cast<const uint8_t*>(&px[static_cast<size_t>(y) * w + x]);
      const uint8_t* b = row + 4 * x;
      for (int ch = 0; ch < 3; ++ch)
        if (std::abs(int(a[ch]) - int(b[ch])) > 8) {
          ++differing;
          break;
        }
    }
  }
  SDL_FreeSurface(img);
  EXPECT_LE(differing, w * h / 500) << differing << " pixels differ from " << ref;
}

// Labels larger than the baked size: the enlarged glyphs sample the atlas linearly. Copied texel by
// texel, a glyph drawn at twice the baked size repeats every column and row of its ink once.
TEST_F(EngineTest, GlyphsEnlargedPastTheBakedSizeRepeatNoTexelRows) {
  std::vector<std::string> dirs = eng::DefaultResourceDirs();
  dirs.insert(dirs.begin(), dirs.front() + "/../test-resources");
  eng::Resources::SetSearchPaths(dirs);
  eng::Resources::Clear();
  const ZoLocalization::Language keep = ZoLocalization::language;
  ZoLocalization::language = ZoLocalization::Language::Chinese_Simplified;
  AddMainCamera()->GetComponent<eng::Camera>()->BackgroundColor = eng::Color(0, 0, 0, 1);
  NewObject("Static")->AddComponent<StaticManager>();
  auto* res = NewObject("Shared")->AddComponent<ZoSharedRes>();
  res->fontManagersBrenel.assign(ZoLocalization::LanguageCount, eng::Resources::LoadTemplate("Fonts/FontManagerBrenel"));
  res->fontManagersOstrel.assign(ZoLocalization::LanguageCount, eng::Resources::LoadTemplate("Fonts/FontManagerOstrel"));
  auto* sprite = NewObject("sprite")->AddComponent<SpriteTextCustom>();
  sprite->Obj().SetLocalPosition(Vec3(-200, 0, 0));
  sprite->Text = "开始";
  sprite->CharacterSize = Vec2(72, 72);
  auto* mesh = NewObject("mesh")->AddComponent<GlyphTextMesh>();
  mesh->Obj().SetLocalPosition(Vec3(40, 36, 0));
  mesh->Font = GlyphFont::Load("Fonts/Brenel");
  mesh->Text = "开始";
  mesh->FontSize = 72;
  mesh->CharacterSize = 10;
  runner->Step();
  runner->Step();
  ZoLocalization::language = keep;
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  const bool read = eng::Renderer::ReadScreen(px, w, h);
  eng::Resources::SetSearchPaths(eng::DefaultResourceDirs());
  eng::Resources::Clear();
  ASSERT_TRUE(read);
  ASSERT_TRUE(mesh->Font);
  ASSERT_EQ(mesh->Font->baseFontSize, 36);

  // Of the inked columns (rows) of each half of the screen, those equal to the one before.
  struct Half { const char* what; int x0, x1; };
  for (const Half& half : {Half{"glyph text", 0, w / 2}, Half{"text mesh", w / 2, w}}) {
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * w + x] & 0x00FFFFFFu; };
    int inkedColumns = 0, repeatedColumns = 0, inkedRows = 0, repeatedRows = 0;
    for (int x = half.x0 + 1; x < half.x1; ++x) {
      bool ink = false, same = true;
      for (int y = 0; y < h; ++y) {
        ink = ink || at(x, y) != 0;
        same = same && at(x, y) == at(x - 1, y);
      }
      inkedColumns += ink;
      repeatedColumns += ink && same;
    }
    for (int y = 1; y < h; ++y) {
      bool ink = false, same = true;
      for (int x = half.x0; x < half.x1; ++x) {
        ink = ink || at(x, y) != 0;
        same = same && at(x, y) == at(x, y - 1);
      }
      inkedRows += ink;
      repeatedRows += ink && same;
    }
    SCOPED_TRACE(half.what);
    EXPECT_GT(inkedColumns, 100);
    EXPECT_GT(inkedRows, 50);
    EXPECT_LT(repeatedColumns * 5, inkedColumns) << repeatedColumns << " of " << inkedColumns << " columns repeat";
    EXPECT_LT(repeatedRows * 5, inkedRows) << repeatedRows << " of " << inkedRows << " rows repeat";
  }
}

}  // namespace
