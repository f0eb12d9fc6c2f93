/*
 * Checks the grid mesh builder and the plane component that wobbles and fades such a grid. The
 * plane tests rely on the default 10 x 10 cells, that is 11 x 11 points stored row by row, so
 * point (i, j) is number i * 11 + j. Movement is judged against RestPositions, and fading by the
 * alpha of the mesh colours.
 */
#include "presentation/PlaneMeshGenerator.h"
#include "presentation/ZoYuragiPlane.h"

#include "engine/Random.h"
#include "PresentationTestKit.h"

namespace {
using namespace presentation_test;
using eng::Vec2;
using eng::Vec3;

TEST(PlaneMeshGeneratorTest, GridLayout) {
  struct Case {
    Vec2 size;
    int w, h;
    size_t points, indexes;
    Vec3 last;
  };
  // A grid has (w + 1) * (h + 1) points and six indexes per cell: 2 x 1 cells give 3 * 2 = 6
  // points and 12 indexes.
  const Case cases[] = {
      {{480, 480}, 10, 10, 121, 600, {240, 240, 0}},
      {{100, 50}, 2, 1, 6, 12, {50, 25, 0}},
      {{10, 10}, 1, 1, 4, 6, {5, 5, 0}},
  };
  for (const auto& c : cases) {
    auto m = PlaneMeshGenerator(c.size, c.w, c.h).Generate();
    SCOPED_TRACE(c.points);
    ASSERT_EQ(m->vertices.size(), c.points);
    EXPECT_EQ(m->indices.size(), c.indexes);
    EXPECT_EQ(m->vertices.front(), Vec3(-c.size.x / 2, -c.size.y / 2, 0));
    EXPECT_EQ(m->vertices.back(), c.last);
    EXPECT_EQ(m->uv.back(), Vec2(1, 1));
    EXPECT_EQ(m->colors.size(), c.points);
  }
  // First cell of a 10 x 10 grid: (0, 11, 1) and (11, 12, 1).
  auto m = PlaneMeshGenerator({480, 480}, 10, 10).Generate();
  EXPECT_EQ(std::vector<int>(m->indices.begin(), m->indices.begin() + 6), (std::vector<int>{0, 11, 1, 11, 12, 1}));
  // Point (row 1, column 2) sits one cell up and two across.
  EXPECT_EQ(m->vertices[13], Vec3(-144, -192, 0));
  // Number 13 is 1 * 11 + 2. Cells are 48 wide, so x is -240 + 96 and y is -240 + 48, while the uv
  // is 2/10 and 1/10.
  EXPECT_EQ(m->uv[13], Vec2(0.2f, 0.1f));
}

class ZoYuragiPlaneTest : public EngineTest {
 protected:
  ZoYuragiPlane* MakePlane() { return NewObject("screen")->AddComponent<ZoYuragiPlane>(); }
  static bool IsBorder(int k) {
    int i = k / 11, j = k % 11;
    return i == 0 || i == 10 || j == 0 || j == 10;
  }
};

TEST_F(ZoYuragiPlaneTest, WobbleMovesInnerPointsWithinTheRadiusEveryUpdateTime) {
  // A fixed seed makes the random offsets, and so the count of moved points, repeat from run to
  // run.
  eng::Random::Seed(7);
  auto* p = MakePlane();
  ASSERT_EQ(p->Mesh()->vertices.size(), 121u);
  EXPECT_EQ(p->GetComponent<eng::MeshRenderer>()->MeshData, p->Mesh());
  eng::Time::Reset(0.05f);
  // Ten frames make 0.5 s. Had that time been gathered, the first move would come too early for
  // the check on the fourth frame below.
  for (int i = 0; i < 10; ++i) Frame(p);  // off: nothing moves, no time gathers
  EXPECT_EQ(p->Mesh()->vertices, p->RestPositions());

  p->SetYuragiEnabled(true);
  // 0.2 s at 0.05 s per frame: the float sum reaches 0.2 on the fourth or fifth frame.
  int moved = 0;
  for (int i = 1; i <= 5 && !moved; ++i) {
    Frame(p);
    if (p->Mesh()->vertices != p->RestPositions()) moved = i;
  }
  // Also fails when nothing moved at all, since moved is then still 0.
  EXPECT_GE(moved, 4);
  int inner = 0, border = 0;
  for (int k = 0; k < 121; ++k) {
    Vec3 d = p->Mesh()->vertices[k] - p->RestPositions()[k];
    if (IsBorder(k)) {
      EXPECT_EQ(d, Vec3(0, 0, 0)) << k;
      ++border;
    } else {
      // The radius of 10 is checked for each axis on its own, not as a length.
      EXPECT_LE(std::abs(d.x), 10.0f);
      EXPECT_LE(std::abs(d.y), 10.0f);
      EXPECT_EQ(d.z, 0.0f);
      if (d.x != 0 || d.y != 0) ++inner;
    }
  }
  EXPECT_EQ(border, 40);
  EXPECT_GT(inner, 70);  // nearly all 81 inner points moved

  // A copy, so the next frame can be compared with it.
  auto shaken = p->Mesh()->vertices;
  Frame(p);
  EXPECT_EQ(p->Mesh()->vertices, shaken);  // the next move waits another UpdateTime
  p->SetYuragiEnabled(false);
  EXPECT_EQ(p->Mesh()->vertices, p->RestPositions());  // flat at once
}

TEST_F(ZoYuragiPlaneTest, PreviewFadeTowardsTheEdges) {
  auto* p = MakePlane();
  p->SetupPreview();
  const auto& c = p->Mesh()->colors;
  auto alpha = [&](int i, int j) { return c[i * 11 + j].a; };
  struct Case {
    int i, j;
    float a;
  };
  // Distance from the centre point (5, 5): 0..2 opaque, 3 -> 0.8, 4 -> 0.4, border 0.
  const Case cases[] = {{5, 5, 1}, {3, 7, 1}, {2, 5, 0.8f}, {5, 9, 0.4f}, {1, 1, 0.4f}, {0, 0, 0}, {10, 10, 0}, {0, 5, 0}};
  // Distance is the larger of the row and column differences, so (1, 1) is at 4, not 5.7. Alpha
  // fits (5 - distance) * 0.4 capped at 1: 3 gives 0.8, and 2 would give 1.2 and is cut to 1.
  for (const auto& k : cases) EXPECT_NEAR(alpha(k.i, k.j), k.a, 1e-6f) << k.i << "," << k.j;

  // Must be a copy: c refers to the live colours, which UpdateFade rewrites.
  auto preview = c;
  p->UpdateFade(2);
  EXPECT_EQ(p->Mesh()->colors, preview);
  p->UpdateFade(0);
  for (const auto& col : p->Mesh()->colors) EXPECT_EQ(col.a, 0.0f);
}

}  // namespace
