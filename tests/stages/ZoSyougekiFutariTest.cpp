// The mosaic pair stage: the patch's grid mesh, its drawing and its re-roll on engine time, and the judge on a
// fixture with target 1 at -160..-100 x -66..-6 and target 2 at 100..160 x -107..-47, where the test places the
// patches; label 1000 notes the jump in "landed".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Render.h"
#include "engine/World.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"

namespace stagetest {
namespace {

class MosaicGame : public FixtureGame {
 public:
  using FixtureGame::FixtureGame;
  static void Place(const char* name, float x, float y) { Manager()->Find(name)->SetPosition({x, y, 0}); }
  static int Landed() { return ZoCommandManager::ToInt(Manager()->GetVariable("landed")); }
  static const eng::Mesh& Mesh(const char* name) {
    return *Manager()->Find(name)->GetComponent<eng::MeshRenderer>()->MeshData;
  }
};

// 64 x 64 in 8 x 8 cells: four vertices of its own per cell, rows from the bottom, two triangles of opposite
// windings, no texture; one grey per cell within 0.2 .. 0.8.
TEST(ZoSyogekiMosaic, GridOfGreyCellsWithoutTexture) {
  MosaicGame game("syougeki_fixture");
  ASSERT_TRUE(game.Ok());
  const eng::MeshRenderer* r = MosaicGame::Manager()->Find("mosaic1")->GetComponent<eng::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->MainTexture, nullptr);
  const eng::Mesh& m = *r->MeshData;
  ASSERT_EQ(m.vertices.size(), 256u);
  ASSERT_EQ(m.colors.size(), 256u);
  EXPECT_EQ(std::vector<int>(m.indices.begin(), m.indices.begin() + 12), (std::vector<int>{0, 2, 1, 2, 1, 3, 4, 6, 5, 6, 5, 7}));
  EXPECT_EQ(m.indices.size(), 384u);
  // Cell (column 1, row 0) and cell (column 0, row 1).
  EXPECT_FLOAT_EQ(m.vertices[4].x, -24);
  EXPECT_FLOAT_EQ(m.vertices[7].x, -16);
  EXPECT_FLOAT_EQ(m.vertices[7].y, -24);
  EXPECT_FLOAT_EQ(m.vertices[32].x, -32);
  EXPECT_FLOAT_EQ(m.vertices[32].y, -24);
  EXPECT_FLOAT_EQ(m.vertices[35].y, -16);
  for (size_t v = 0; v < m.colors.size(); ++v) {
    const eng::Color c = m.colors[v], first = m.colors[v / 4 * 4];
    EXPECT_TRUE(c.r == first.r && c.g == c.r && c.b == c.r && c.a == 1) << v;
    EXPECT_TRUE(c.r >= 0.2f && c.r <= 0.8f) << v;
    EXPECT_EQ(m.uv[v].x, 0);
  }
}

// Both windings are drawn: the whole 64 x 64 square of patch 1 (at -100, 150) comes out grey.
TEST(ZoSyogekiMosaic, EveryCellIsDrawnWhole) {
  MosaicGame game("syougeki_fixture");
  ASSERT_TRUE(game.Ok());
  game.Frames(60);
  eng::Renderer::DrawFrame();
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(eng::Renderer::ReadScreen(px, w, h));
  int grey = 0;
  const int x0 = w / 2 - 100 - 32, y0 = h / 2 - 150 - 32;
  for (int y = y0 + 1; y < y0 + 63; ++y)
    for (int x = x0 + 1; x < x0 + 63; ++x) {
      const auto* b = reinterpret_cast<const uint8_t*>(&px[static_cast<size_t>(y * w + x)]);
      grey += b[0] == b[1] && b[1] == b[2] && b[0] >= 45 && b[0] <= 210;
    }
  EXPECT_EQ(grey, 62 * 62);
}

// The shades are drawn again once a second of engine time, also while the script is paused.
TEST(ZoSyogekiMosaic, RerollsEverySecondWhileThePauseHoldsTheScript) {
  MosaicGame game("syougeki_fixture");
  ASSERT_TRUE(game.Ok());
  eng::World::Get().FindComponent<ZoGameEngine>()->Pause(true);
  std::vector<eng::Color> before = MosaicGame::Mesh("mosaic1").colors;
  int n = 0;
  while (n < 70 && MosaicGame::Mesh("mosaic1").colors == before) {
    game.Frames(1);
    ++n;
  }
  ASSERT_LT(n, 70);
  before = MosaicGame::Mesh("mosaic1").colors;
  game.Frames(50);
  EXPECT_EQ(MosaicGame::Mesh("mosaic1").colors, before);
  game.Frames(15);
  EXPECT_NE(MosaicGame::Mesh("mosaic1").colors, before);
}

// Both patches in target 1: neither is done; patch 2 on to target 2 and both are: one jump to 1000, once.
TEST(ZoSyougekiFutari, SharedTargetCountsForNeitherAndTheJumpComesOnce) {
  MosaicGame game("syougeki_fixture");
  ASSERT_TRUE(game.Ok());
  MosaicGame::Place("mosaic1", -130, -36);
  MosaicGame::Place("mosaic2", -120, -30);
  game.Frames(5);
  EXPECT_EQ(MosaicGame::Landed(), 0);
  MosaicGame::Place("mosaic2", 130, -77);
  game.Frames(3);
  EXPECT_EQ(MosaicGame::Landed(), 1000);
  MosaicGame::Manager()->SetVariable("landed", 0);
  game.Frames(5);
  EXPECT_EQ(MosaicGame::Landed(), 0);
}

// Patch 1 done in target 1 stays done after it leaves; patch 2 entering target 1 while patch 1 is there is not
// done, but is in target 2.
TEST(ZoSyougekiFutari, DoneStaysDoneAndTheLaterPatchNeedsAFreeTarget) {
  MosaicGame game("syougeki_fixture");
  ASSERT_TRUE(game.Ok());
  MosaicGame::Place("mosaic1", -130, -36);
  game.Frames(3);
  MosaicGame::Place("mosaic2", -140, -40);
  game.Frames(5);
  EXPECT_EQ(MosaicGame::Landed(), 0);
  MosaicGame::Place("mosaic1", 0, 200);
  MosaicGame::Place("mosaic2", 0, 150);
  game.Frames(3);
  EXPECT_EQ(MosaicGame::Landed(), 0);
  MosaicGame::Place("mosaic2", 101, -48);
  game.Frames(3);
  EXPECT_EQ(MosaicGame::Landed(), 1000);
}

// A missing patch and missing targets: each logged once, the judge idles, never a jump.
TEST(ZoSyougekiFutari, MissingSiblingsAreLoggedOnceAndTheJudgeIdles) {
  MosaicGame game("syougeki_alone");
  ASSERT_TRUE(game.Ok());
  MosaicGame::Place("mosaic1", -130, -36);
  game.Frames(10);
  EXPECT_EQ(MosaicGame::Landed(), 0);
  EXPECT_EQ(game.Count("E syougeki: no 'mosaic2' beside 'ctrl'; the stage idles"), 1);
  EXPECT_EQ(game.Count("E syougeki: no condition 'cond1' beside 'ctrl'; the stage idles"), 1);
  EXPECT_EQ(game.Count("E syougeki: no condition 'cond2' beside 'ctrl'; the stage idles"), 1);
}

}  // namespace
}  // namespace stagetest
