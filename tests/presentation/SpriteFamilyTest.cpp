/*
 * Builds sprite components on engine objects, either directly or from JSON templates, and compares
 * the resulting meshes, child states, text settings and log lines with exact values. Tests of
 * index changes set AnimationIndex and then run a frame, because the relay and the switch act on
 * it during their update. The rect, window and text tests read their results straight after
 * Instantiate, so they also require that creation alone builds the sprite. Log checks count
 * matching lines, so a repeated warning fails as well as a missing one.
 */
#include "presentation/SpriteBroadcast.h"
#include "presentation/SpriteComponent.h"
#include "presentation/SpritePolygon.h"
#include "presentation/SpriteRect.h"
#include "presentation/SpriteSimple.h"
#include "presentation/SpriteText.h"
#include "presentation/SpriteUtil.h"
#include "presentation/SpriteWindow.h"

#include <cmath>

#include "PresentationTestKit.h"

namespace {
using namespace presentation_test;
using eng::Vec2;
using eng::Vec3;

// Records what the relay and switch sprites do to it.
class CountingSprite : public Sprite {
 public:
  // Replaces the base update with a bare counter, so a test can tell how often a parent triggered
  // it.
  void UpdateAll() override { ++updates; }
  int updates = 0;
};

class SpriteFamilyTest : public EngineTest {};

TEST_F(SpriteFamilyTest, BroadcastRelaysANewIndexOnceToChildSprites) {
  eng::Object* root = NewObject("relay");
  auto* b = root->AddComponent<SpriteBroadcast>();
  auto* s1 = NewObject("a", root)->AddComponent<CountingSprite>();
  // Has no sprite component, so the relay must skip it: three children, but a SpriteCount of 2.
  NewObject("plain", root);
  auto* s2 = NewObject("b", root)->AddComponent<CountingSprite>();
  FirstUpdate(b);
  EXPECT_EQ(b->SpriteCount(), 2u);
  b->AnimationIndex = 3;
  Frame(b);
  // The index is still 3 in this second frame, so nothing is relayed again and both update
  // counters stay at 1.
  Frame(b);
  EXPECT_EQ(s1->AnimationIndex, 3);
  EXPECT_EQ(s2->AnimationIndex, 3);
  EXPECT_EQ(s1->updates, 1);
  EXPECT_EQ(s2->updates, 1);
}

TEST_F(SpriteFamilyTest, ComponentShowsExactlyOneAlternative) {
  auto child = [](const char* n) { return nlohmann::json{{"name", n}, {"components", {{{"type", "Sprite"}}}}}; };
  eng::Object* o = Instantiate({{"name", "switch"},
                                {"components", {{{"type", "SpriteComponent"}, {"fields", {{"Sprites", {"a", "b", "c"}}}}}}},
                                {"children", {child("a"), child("b"), child("c")}}});
  auto* sc = o->GetComponent<SpriteComponent>();
  ASSERT_NE(sc, nullptr);
  // Joins the names of the active children in child order, so one string shows both which are
  // visible and how many: two visible children would give "ab", for example.
  auto active = [&] {
    std::string s;
    for (size_t i = 0; i < o->ChildCount(); ++i)
      if (o->Child(i)->ActiveSelf()) s += o->Child(i)->Name();
    return s;
  };
  EXPECT_EQ(active(), "");  // all hidden at creation
  sc->AnimationIndex = 2;
  Frame(sc);
  EXPECT_EQ(active(), "c");
  sc->AnimationIndex = 0;
  Frame(sc);
  EXPECT_EQ(active(), "a");
  // An index outside 0 to 2 changes no child: "a" from the previous step stays visible and one
  // warning is logged.
  sc->AnimationIndex = -1;
  Frame(sc);
  EXPECT_EQ(active(), "a");
  EXPECT_EQ(CountLinesContaining("W sprite: alternative -1 out of range (3 sprites) on 'switch(Clone)'"), 1);
}

TEST_F(SpriteFamilyTest, PolygonIsAFanAndNeverDrawsMissingVertices) {
  struct Case {
    int count;
    std::vector<int> indices;
  };
  // A fan of n vertices has n - 2 triangles, all starting at vertex 0: 5 vertices give (0,1,2),
  // (0,2,3) and (0,3,4), while 2 vertices give none.
  const Case cases[] = {
      {5, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
      {3, {0, 1, 2}},
      {2, {}},
  };
  for (const auto& c : cases) {
    eng::Object* o = Instantiate({{"name", "poly"},
                                  {"components", {{{"type", "SpritePolygon"},
                                                   {"fields", {{"VertexCount", c.count}, {"Color", {1, 0, 0, 1}}}}}}}});
    auto* p = o->GetComponent<SpritePolygon>();
    FirstUpdate(p);
    EXPECT_EQ(p->Mesh()->indices, c.indices) << c.count;
    // Colours follow the vertex count even when no triangle is drawn, so the 2-vertex case still
    // has 2.
    EXPECT_EQ(p->Mesh()->colors.size(), static_cast<size_t>(c.count));
  }
  EXPECT_EQ(CountLinesContaining("W sprite: polygon of 2 vertices draws nothing"), 1);

  eng::Object* o = Instantiate({{"name", "chart"}, {"components", {{{"type", "SpritePolygon"}, {"fields", {{"VertexCount", 6}}}}}}});
  auto* p = o->GetComponent<SpritePolygon>();
  // Writing to Vertices() edits the sprite's points; UpdateVertices then carries them to the mesh.
  p->Vertices()[3] = Vec3(10, 20, 0);
  p->UpdateVertices();
  EXPECT_EQ(p->Mesh()->vertices[3], Vec3(10, 20, 0));
  // Fewer vertices than the triangles name: those triangles are left out.
  eng::Log::Clear();
  // Six vertices made four triangles. With four left, (0,3,4) and (0,4,5) name missing vertices
  // and drop out, while the warning still counts all four triangles.
  p->SetVertices(4);
  p->UpdateAll();
  EXPECT_EQ(p->Mesh()->vertices.size(), 4u);
  EXPECT_EQ(p->Mesh()->indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(p->Mesh()->colors.size(), 4u);
  EXPECT_EQ(p->Mesh()->uv.size(), 4u);
  EXPECT_EQ(CountLinesContaining("W sprite: polygon has 4 vertices for 4 triangles"), 1);
}

TEST_F(SpriteFamilyTest, RectIsCentredAndTinted) {
  eng::Object* o = Instantiate({{"name", "rect"},
                                {"components", {{{"type", "SpriteRect"},
                                                 {"fields", {{"Width", 40}, {"Height", 10}, {"TintColor", {0, 0, 1, 0.5}}}}}}}});
  auto* r = o->GetComponent<SpriteRect>();
  const auto& m = *r->Mesh();
  // Width 40 and height 10 around the origin give corners at x = -20 and 20, y = -5 and 5. Vertex
  // 0 is the bottom left and vertex 3 the top right, so the two triangles share that diagonal.
  EXPECT_EQ(m.vertices[0], Vec3(-20, -5, 0));
  EXPECT_EQ(m.vertices[3], Vec3(20, 5, 0));
  EXPECT_EQ(m.indices, (std::vector<int>{0, 2, 3, 0, 3, 1}));
  EXPECT_EQ(m.colors[1], eng::Color(0, 0, 1, 0.5f));
  EXPECT_EQ(o->GetComponent<eng::MeshRenderer>()->MeshData, r->Mesh());
}

TEST_F(SpriteFamilyTest, WindowIsNineCellsOfEqualTextureThirds) {
  eng::Object* o = Instantiate({{"name", "window"},
                                {"components", {{{"type", "SpriteWindow"},
                                                 {"fields", {{"WindowSize", {100, 60}}, {"CellSize", 10}}}}}}});
  const auto& m = *o->GetComponent<SpriteWindow>()->Mesh();
  // Nine cells need a 4 x 4 grid of vertices, and two triangles per cell make 9 * 6 = 54 indices.
  ASSERT_EQ(m.vertices.size(), 16u);
  EXPECT_EQ(m.indices.size(), 54u);
  // Vertices run row by row from the bottom left, four to a row, so 5 is the inner corner of the
  // first cell: (-50 + 10, -30 + 10). Its texture position is a third each way, whatever the cell
  // size.
  EXPECT_EQ(m.vertices[5], Vec3(-40, -20, 0));
  EXPECT_NEAR(m.uv[5].x, 1.0f / 3, 1e-6f);
  EXPECT_NEAR(m.uv[5].y, 1.0f / 3, 1e-6f);
  EXPECT_EQ(m.vertices[15], Vec3(50, 30, 0));
  EXPECT_EQ(std::vector<int>(m.indices.begin(), m.indices.begin() + 6), (std::vector<int>{0, 1, 5, 0, 5, 4}));
  EXPECT_TRUE(m.colors.empty());
}

TEST_F(SpriteFamilyTest, TextSpriteAnchorsTurnsAndColours) {
  struct Case {
    int ax, ay;
    bool vertical;
    TextAnchor anchor;
    float spacing, rotation;
  };
  // Anchor values 0, 1 and 2 run from left to right and from bottom to top. Vertical text is
  // turned by -90 degrees and has its line spacing reduced to 0.7.
  const Case cases[] = {
      {1, 2, true, TextAnchor::UpperCenter, 0.7f, -90},
      {0, 0, false, TextAnchor::LowerLeft, 1, 0},
      {2, 2, false, TextAnchor::UpperRight, 1, 0},
  };
  for (const auto& c : cases) {
    eng::Object* o = Instantiate({{"name", "label"},
                                  {"components", {{{"type", "SpriteText"},
                                                   {"fields", {{"Text", "Hi"}, {"AnchorX", c.ax}, {"AnchorY", c.ay},
                                                               {"Vertical", c.vertical}, {"Color", {1, 0, 0, 1}}}}}}}});
    auto* st = o->GetComponent<SpriteText>();
    ASSERT_NE(st->TextMesh(), nullptr);
    EXPECT_EQ(st->TextMesh()->Anchor, c.anchor);
    EXPECT_EQ(st->TextMesh()->LineSpacing, c.spacing);
    // Brings angles into 0 to 360 before comparing, since the engine may report -90 as 270.
    auto turn = [](float deg) { return std::fmod(deg + 720.0f, 360.0f); };
    EXPECT_NEAR(turn(o->Euler().z), turn(c.rotation), 1e-3f);
    EXPECT_EQ(st->TextMesh()->Text, "Hi");
    EXPECT_EQ(st->TextMesh()->CharacterSize, 16.0f);
    // Colour tweens read and write the text mesh colour.
    EXPECT_EQ(SpriteUtil::GetVerticesColor(o), eng::Color(1, 0, 0, 1));
    SpriteUtil::SetVerticesColor(o, eng::Color(0, 1, 0, 0.5f));
    EXPECT_EQ(st->TextMesh()->Color, eng::Color(0, 1, 0, 0.5f));
  }
}

}  // namespace
