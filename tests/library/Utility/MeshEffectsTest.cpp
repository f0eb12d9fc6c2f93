// Outline, colour-blend, gradient and polygon meshes, built by a UI graphic and its mesh effects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "library/Utility/BlendColor.h"
#include "library/Utility/GradientColorTransparent.h"
#include "library/Utility/ModifiedShadow.h"
#include "library/Utility/PolygonImage.h"
#include "library/Utility/UIGraphic.h"

namespace {
using namespace Quarvo::Utility;

constexpr Color32 WHITE{255, 255, 255, 255};

// Each test gets its own runner, and a failed start skips the test body.
class MeshEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(runner.Ok()) << runner.Error(); }
  // A 10 x 20 quad graphic, pivot bottom-left: six triangle vertices once an effect turns it into a list.
  eng::Object* Quad(Color32 c = WHITE) {
    eng::Object* o = eng::World::Get().CreateObject("quad");
    auto* r = o->AddComponent<eng::UIRect>();
    // With the pivot at the corner, the vertices run from (0, 0) to (10, 20), which the gradient
    // tests rely on.
    r->Size = {10, 20};
    r->Pivot = {0, 0};
    o->AddComponent<UIGraphic>()->color = c.ToColor();
    return o;
  }
  eng::HeadlessRunner runner{eng::Options{}};
};

TEST_F(MeshEffectsTest, ColourBytesRoundToTheNearestHalvesUp) {
  struct Case {
    float v;
    uint8_t want;
  };
  // The float is scaled by 255 and rounded: 0.5 gives 127.5 and so 128, 127.49 goes down to 127.
  // Values outside 0 to 1 are clamped and NaN becomes 0.
  const Case cases[] = {{0.0f, 0}, {-1.0f, 0}, {std::nanf(""), 0}, {0.5f, 128}, {127.49f / 255, 127},
                        {126.5f / 255, 127}, {1.0f, 255}, {2.0f, 255}, {1.0f / 255, 1}};
  for (const Case& c : cases) EXPECT_EQ(Color32::ToByte(c.v), c.want) << c.v;
}

// Vertex i of copy k sits at input vertex i moved by offset k, in the effect colour; the input lies last.
void ExpectCopies(const UIMesh& out, const std::vector<UIVertex>& in, const std::vector<eng::Vec2>& offsets, Color32 color) {
  const size_t n = in.size();
  // Fatal, since the loops below index by this size. It leaves this helper only; the calling test
  // goes on.
  ASSERT_EQ(out.vertices.size(), n * (offsets.size() + 1));
  for (size_t k = 0; k < offsets.size(); ++k)
    for (size_t i = 0; i < n; ++i) {
      const UIVertex& v = out.vertices[k * n + i];
      EXPECT_NEAR(v.position.x, in[i].position.x + offsets[k].x, 1e-4f) << "copy " << k << " vertex " << i;
      EXPECT_NEAR(v.position.y, in[i].position.y + offsets[k].y, 1e-4f) << "copy " << k << " vertex " << i;
      EXPECT_EQ(v.color, color) << "copy " << k;
      EXPECT_EQ(v.uv0, in[i].uv0);
    }
  // Later triangles draw over earlier ones, so the untouched input must come after its copies to
  // stay on top.
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(out.vertices[offsets.size() * n + i], in[i]);
  // The indices simply count up: the stream is a plain triangle list with no shared vertices.
  for (size_t i = 0; i < out.indices.size(); ++i) EXPECT_EQ(out.indices[i], static_cast<int>(i));
}

// Expected offsets of a box outline, column by column, without the centre, where the input itself
// lies. ExpectCopies compares copy by copy, so the order counts. Both half counts must be at least
// 1, as they divide the distance. Grid(1, 1, {2, -3}) yields 8 offsets, the first at (-2, 3).
std::vector<eng::Vec2> Grid(int hx, int hy, eng::Vec2 d) {
  std::vector<eng::Vec2> out;
  for (int x = -hx; x <= hx; ++x)
    for (int y = -hy; y <= hy; ++y)
      if (x || y) out.push_back({d.x / hx * x, d.y / hy * y});
  return out;
}

TEST_F(MeshEffectsTest, OutlinesAddOffsetCopiesUnderTheInput) {
  eng::Object* o = Quad({255, 255, 255, 128});
  std::vector<UIVertex> in;
  // The stream is taken before any effect is added and kept in a separate vector, so later
  // rebuilds leave the reference as it is.
  o->GetComponent<UIGraphic>()->Rebuild().GetTriangleStream(in);
  ASSERT_EQ(in.size(), 6u);

  auto* outline = o->AddComponent<Outline8>();
  outline->effectDistance = {2, -3};
  // Effect alpha 0.5 -> 128, times the vertex's 128 / 255 (integer arithmetic) = 64.
  const Color32 shadow{0, 0, 0, 64};
  const UIMesh& m8 = o->GetComponent<UIGraphic>()->Rebuild();
  // 6 vertices x (8 copies + the input).
  EXPECT_EQ(m8.vertices.size(), 54u);
  ExpectCopies(m8, in, Grid(1, 1, {2, -3}), shadow);

  // Without the graphic's alpha the effect keeps its own 0.5, which is byte 128.
  outline->useGraphicAlpha = false;
  ExpectCopies(o->GetComponent<UIGraphic>()->Rebuild(), in, Grid(1, 1, {2, -3}), {0, 0, 0, 128});
  eng::World::Get().Destroy(outline);
  // A frame passes after the Destroy so that the BoxOutline works on the bare quad and not on the
  // output of Outline8.
  runner.Step();

  auto* box = o->AddComponent<BoxOutline>();
  box->effectDistance = {2, -3};
  ExpectCopies(o->GetComponent<UIGraphic>()->Rebuild(), in, Grid(1, 1, {2, -3}), shadow);  // like Outline8
  box->halfSampleCountX(2);
  box->halfSampleCountY(3);
  // Half counts 2 and 3 make a 5 x 7 grid, so 34 copies without the centre. The outermost still
  // sit at the effect distance; larger counts only fill in between.
  ExpectCopies(o->GetComponent<UIGraphic>()->Rebuild(), in, Grid(2, 3, {2, -3}), shadow);
  box->SetEnabled(false);
  // 4 and not 6: with no active effect, nothing turns the quad into a triangle list.
  EXPECT_EQ(o->GetComponent<UIGraphic>()->Rebuild().vertices.size(), 4u);  // inactive: the graphic's own quad
}

TEST_F(MeshEffectsTest, SampleCountSettersClampAndMarkTheGraphic) {
  eng::Object* o = Quad();
  auto* g = o->GetComponent<UIGraphic>();
  auto* box = o->AddComponent<BoxOutline>();
  auto* circle = o->AddComponent<CircleOutline>();
  g->Rebuild();
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<int()> get;
    int want;
  };
  // Each setter is read back through its getter. The box counts stay within 1 to 20, the circle
  // count and the increment are at least 1, and the first ring has at least 2 samples.
  const Case cases[] = {
      {"box x 50", [&] { box->halfSampleCountX(50); }, [&] { return box->halfSampleCountX(); }, 20},
      {"box x 0", [&] { box->halfSampleCountX(0); }, [&] { return box->halfSampleCountX(); }, 1},
      {"box y -4", [&] { box->halfSampleCountY(-4); }, [&] { return box->halfSampleCountY(); }, 1},
      {"box y 7", [&] { box->halfSampleCountY(7); }, [&] { return box->halfSampleCountY(); }, 7},
      {"circles 0", [&] { circle->circleCount(0); }, [&] { return circle->circleCount(); }, 1},
      {"first sample 1", [&] { circle->firstSample(1); }, [&] { return circle->firstSample(); }, 2},
      {"increment 0", [&] { circle->sampleIncrement(0); }, [&] { return circle->sampleIncrement(); }, 1},
      {"increment 3", [&] { circle->sampleIncrement(3); }, [&] { return circle->sampleIncrement(); }, 3},
  };
  for (const Case& c : cases) {
    // Rebuilding clears the dirty flag, so the flag seen after the setter was raised by that
    // setter.
    g->Rebuild();
    ASSERT_FALSE(g->VerticesDirty());
    c.set();
    EXPECT_EQ(c.get(), c.want) << c.what;
    EXPECT_TRUE(g->VerticesDirty()) << c.what;
  }
  // Out-of-range template data samples within the range too: 20 x 1 half counts.
  box->SetEnabled(false);
  // Both earlier outlines are off, or their copies would multiply the vertex count checked below.
  circle->SetEnabled(false);
  auto* wild = o->AddComponent<BoxOutline>();
  // Writing the fields directly goes round the clamping setters, so the limits have to be applied
  // when the mesh is built.
  wild->m_halfSampleCountX = 90;
  wild->m_halfSampleCountY = 0;
  // 90 is cut to 20 and 0 raised to 1: (2 x 20 + 1) x (2 x 1 + 1) = 123 cells, the centre one
  // being the input.
  EXPECT_EQ(g->Rebuild().vertices.size(), 6u * (41 * 3));
}

TEST_F(MeshEffectsTest, CircleOutlineRingsStartOffsetOnOddRings) {
  eng::Object* o = Quad();
  std::vector<UIVertex> in;
  o->GetComponent<UIGraphic>()->Rebuild().GetTriangleStream(in);
  auto* circle = o->AddComponent<CircleOutline>();
  circle->effectDistance = {4, 4};
  std::vector<eng::Vec2> offsets;
  const float pi = std::numbers::pi_v<float>;
  // The inner of the two rings has radius 4 / 2 = 2 and four samples, turned by 45 degrees.
  for (int i = 0; i < 4; ++i) offsets.push_back({2 * std::cos(pi / 4 + i * pi / 2), 2 * std::sin(pi / 4 + i * pi / 2)});
  // The outer ring has the full distance of 4 and two samples more, and starts at 0 degrees.
  for (int i = 0; i < 6; ++i) offsets.push_back({4 * std::cos(i * pi / 3), 4 * std::sin(i * pi / 3)});
  const UIMesh& m = o->GetComponent<UIGraphic>()->Rebuild();
  ExpectCopies(m, in, offsets, {0, 0, 0, 128});  // 10 copies, the first at 45 degrees
  circle->circleCount(3);
  // Three rings of 4, 6 and 8 samples plus the input, 19 x 6 = 114 vertices.
  EXPECT_EQ(o->GetComponent<UIGraphic>()->Rebuild().vertices.size(), 6u * (4 + 6 + 8 + 1));
}

TEST_F(MeshEffectsTest, BlendColorModesKeepTheVertexAlpha) {
  struct Case {
    BlendColor::BLEND_MODE mode;
    eng::Color k;
    Color32 vertex, want;
  };
  using M = BlendColor::BLEND_MODE;
  // The effect's alpha has no part in the result: Override with alpha 0 still replaces the colour.
  // Additive 0.4 is 102, so 200 is capped at 255 and 51 becomes 153. Subtractive takes 127.5 from
  // 255, which rounds to 128, and stops at 0 where 100 meets 255.
  const Case cases[] = {
      {M::Override, {1, 0, 0, 0}, {255, 255, 255, 128}, {255, 0, 0, 128}},
      {M::Multiply, {0.5f, 0.5f, 0.5f, 1}, {255, 100, 0, 200}, {128, 50, 0, 200}},  // 127.5 rounds up
      {M::Additive, {0.4f, 0.4f, 0.4f, 1}, {200, 51, 0, 10}, {255, 153, 102, 10}},
      {M::Subtractive, {0.5f, 0.2f, 1, 1}, {255, 51, 100, 255}, {128, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    eng::Object* o = Quad(c.vertex);
    auto* blend = o->AddComponent<BlendColor>();
    blend->blendMode = c.mode;
    blend->color = c.k;
    const UIMesh& m = o->GetComponent<UIGraphic>()->Rebuild();
    ASSERT_EQ(m.vertices.size(), 6u);
    for (const UIVertex& v : m.vertices) EXPECT_EQ(v.color, c.want) << static_cast<int>(c.mode);
    // Leaves the graphic up to date, so the dirty flag checked next comes from Refresh.
    o->GetComponent<UIGraphic>()->Rebuild();
    blend->Refresh();
    EXPECT_TRUE(o->GetComponent<UIGraphic>()->VerticesDirty());
  }
}

TEST_F(MeshEffectsTest, GradientsInEachDirection) {
  // A quad from (0, 0) to (10, 20): corners bottom-left, top-left, top-right, bottom-right.
  struct Case {
    GradientColorTransparent::DIRECTION direction;
    Color32 bl, tl, tr, br;
  };
  using D = GradientColorTransparent::DIRECTION;
  // The default colours are black at the bottom, white at the top, red on the left and blue on the
  // right. Both multiplies the two axes: white x red gives red at the top left, and black turns
  // both bottom corners black.
  const Case cases[] = {
      {D::Vertical, {0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}},
      {D::Horizontal, {255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}},
      {D::Both, {0, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    eng::Object* o = Quad();
    o->AddComponent<GradientColorTransparent>()->direction = c.direction;
    const UIMesh& m = o->GetComponent<UIGraphic>()->Rebuild();
    // Unlike the outlines, the gradient recolours the quad's four vertices in place and adds none.
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.vertices[0].color, c.bl) << static_cast<int>(c.direction);
    EXPECT_EQ(m.vertices[1].color, c.tl) << static_cast<int>(c.direction);
    EXPECT_EQ(m.vertices[2].color, c.tr) << static_cast<int>(c.direction);
    EXPECT_EQ(m.vertices[3].color, c.br) << static_cast<int>(c.direction);
  }
}

TEST_F(MeshEffectsTest, GradientAlphaMultipliesAndBoundsIncludeTheOrigin) {
  eng::Object* o = Quad({255, 255, 255, 128});
  auto* r = o->GetComponent<eng::UIRect>();
  r->Position = {0, 0};
  r->Pivot = {-1, 0};  // the quad from x 10 to 20: the bounds still start at 0
  auto* grad = o->AddComponent<GradientColorTransparent>();
  grad->direction = GradientColorTransparent::DIRECTION::Horizontal;
  // With bounds from 0 to 20, x 10 lies half way between the alphas 0 and 1. Bounds taken from the
  // vertices alone would put it at the start, with alpha 0.
  grad->colorLeft = {1, 1, 1, 0};
  grad->colorRight = {1, 1, 1, 1};
  const UIMesh& m = o->GetComponent<UIGraphic>()->Rebuild();
  EXPECT_EQ(m.vertices[0].color, (Color32{255, 255, 255, 64}));   // x 10: half way, 128 x 0.5 = 64
  EXPECT_EQ(m.vertices[2].color, (Color32{255, 255, 255, 128}));  // x 20: the vertex's own alpha
}

TEST_F(MeshEffectsTest, AFlatMeshTakesTheStartColourOfItsFlatAxis) {
  eng::Object* o = Quad();
  auto* r = o->GetComponent<eng::UIRect>();
  // With no height there is no vertical position to divide by, so the bottom colour applies; black
  // times any horizontal colour stays black.
  r->Size = {10, 0};
  r->Pivot = {0, 0};
  o->AddComponent<GradientColorTransparent>();  // Both: bottom black x left-to-right
  const UIMesh& m = o->GetComponent<UIGraphic>()->Rebuild();
  for (const UIVertex& v : m.vertices) EXPECT_EQ(v.color, (Color32{0, 0, 0, 255}));
  auto* grad = o->GetComponent<GradientColorTransparent>();
  // A white bottom leaves the horizontal colour unchanged, so with no width either, the start
  // colour on the left, red, becomes visible.
  grad->colorBottom = {1, 1, 1, 1};
  r->Size = {0, 0};
  for (const UIVertex& v : o->GetComponent<UIGraphic>()->Rebuild().vertices) EXPECT_EQ(v.color, (Color32{255, 0, 0, 255}));
}

TEST_F(MeshEffectsTest, GradientAddsAGraphicWhenThereIsNone) {
  eng::Object* o = eng::World::Get().CreateObject("bare");
  // The object has no graphic beforehand; adding the gradient brings one along.
  o->AddComponent<GradientColorTransparent>();
  EXPECT_NE(o->GetComponent<UIGraphic>(), nullptr);
}

TEST_F(MeshEffectsTest, PolygonVerticesAndTextureCoordinates) {
  struct Case {
    int vertexNum;
    float amount, radius;
    int usedSides;
  };
  // Half a circle at radius 2 and a vertexNum of 1 are the special cases: the latter is raised to
  // 3, the fewest sides a polygon can have.
  const Case cases[] = {{4, 1.0f, 1.0f, 4}, {4, 0.5f, 2.0f, 4}, {1, 1.0f, 1.0f, 3}, {6, 1.0f, 3.0f, 6}};
  for (const Case& c : cases) {
    eng::Object* o = eng::World::Get().CreateObject("poly");
    // The object's local z is expected in the vertices themselves.
    o->SetLocalPosition({0, 0, 5});
    auto* p = o->AddComponent<PolygonImage>();
    p->vertexNum = c.vertexNum;
    p->circumferenceAmount = c.amount;
    p->radius = c.radius;
    p->color = {1, 0, 0, 1};
    const UIMesh& m = p->Rebuild();
    const int n = c.usedSides;
    // The corrected count is written back to the field.
    EXPECT_EQ(p->vertexNum, n);
    // n + 1 points on the rim plus the centre, which comes last. On a full circle the first and
    // last rim points coincide.
    ASSERT_EQ(m.vertices.size(), static_cast<size_t>(n + 2));
    for (int j = 0; j <= n; ++j) {
      // The arc is split into n equal steps: amount 0.5 with 4 sides gives 45 degrees a step,
      // ending at 180.
      const float a = c.amount * 2 * std::numbers::pi_v<float> / n * j;
      const UIVertex& v = m.vertices[static_cast<size_t>(j)];
      EXPECT_NEAR(v.position.x, c.radius * std::cos(a), 1e-4f) << n << " point " << j;
      EXPECT_NEAR(v.position.y, c.radius * std::sin(a), 1e-4f) << n << " point " << j;
      EXPECT_EQ(v.position.z, 5.0f);
      // The radius does not enter the texture coordinates, so a polygon of any size shows the same
      // circle of the texture.
      EXPECT_NEAR(v.uv0.x, 0.5f + 0.5f * std::cos(a), 1e-4f);
      EXPECT_NEAR(v.uv0.y, 0.5f + 0.5f * std::sin(a), 1e-4f);
      EXPECT_EQ(v.color, (Color32{255, 0, 0, 255}));
    }
    EXPECT_EQ(m.vertices.back().position, (eng::Vec3{0, 0, 5}));
    EXPECT_EQ(m.vertices.back().uv0, (eng::Vec2{0.5f, 0.5f}));
    ASSERT_EQ(m.indices.size(), static_cast<size_t>(3 * (n + 1)));
    // Each triangle joins a rim point, the centre and the next rim point. For n = 4 the first is
    // 0, 5, 1, and the last, 4, 5, 5, has no area.
    for (int j = 0; j <= n; ++j) {
      EXPECT_EQ(m.indices[3 * j], j % (n + 2));
      EXPECT_EQ(m.indices[3 * j + 1], n + 1);
      EXPECT_EQ(m.indices[3 * j + 2], (j + 1) % (n + 2));
    }
  }
  // The square on the unit circle: its corners at 0, 90, 180, 270 degrees.
  eng::Object* sq = eng::World::Get().CreateObject("square");
  auto* p = sq->AddComponent<PolygonImage>();
  // Amount and radius keep their defaults, a full turn on the unit circle, so each step is 90
  // degrees.
  p->vertexNum = 4;
  const UIMesh& m = p->Rebuild();
  EXPECT_NEAR(m.vertices[1].position.y, 1, 1e-6f);
  EXPECT_NEAR(m.vertices[2].position.x, -1, 1e-6f);
}

TEST_F(MeshEffectsTest, GraphicCastBuildsAnEmptyMesh) {
  eng::Object* o = eng::World::Get().CreateObject("cast");
  // The rectangle is there, so the empty mesh comes from GraphicCast itself and not from a lack of
  // layout.
  o->AddComponent<eng::UIRect>();
  auto* g = o->AddComponent<GraphicCast>();
  const UIMesh& m = g->Rebuild();
  EXPECT_TRUE(m.vertices.empty());
  EXPECT_TRUE(m.indices.empty());
}

}  // namespace
