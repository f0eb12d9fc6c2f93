/*
 * Checks how ZoWindow builds a resizable frame from nine sprites cut out of one texture. The
 * texture is split into a grid of three by three cells: corners keep their size, edges stretch
 * along one axis and the centre along both. The layout happens during world frames, so the fields
 * must be set before the first one, and the nine child objects are read afterwards.
 */
#include "input/ZoWindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "presentation/ZoSprite.h"

namespace {

class ZoWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Reset();
    eng::Time::Reset(1.0f / 60.0f);
    // With a grid size of 16, a 48 by 48 texture holds exactly three cells each way.
    std::vector<uint32_t> pixels(48 * 48, 0xffffffffu);
    tex = eng::Texture::FromPixels(48, 48, pixels.data(), "frame");
    win = w.CreateObject("window")->AddComponent<ZoWindow>();
    win->Texture = tex;
    win->GridSize = 16;
    win->WindowSize = {200, 100};
  }
  void TearDown() override { w.Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      w.Frame();
      eng::Time::Advance(1.0f / 60.0f);
    }
  }
  eng::World& w = eng::World::Get();
  std::shared_ptr<eng::Texture> tex;
  ZoWindow* win = nullptr;
};

TEST_F(ZoWindowTest, LaysOutNineFramesWithStretchedEdgesAndCentre) {
  Frames(4);
  struct Expect {
    int k;
    eng::Vec3 position;
    eng::Vec3 scale;
  };
  // Follows from the 200 by 100 window and the grid size of 16. Corner centres lie half a cell
  // inside the border, at 100 - 8 = 92 and 50 - 8 = 42; the stretched parts fill what the corners
  // leave, 200 - 32 = 168 and 100 - 32 = 68.
  const Expect table[] = {
      {0, {-92, 42, 0}, {16, 16, 1}},  {1, {0, 42, 0}, {168, 16, 1}},   {2, {92, 42, 0}, {16, 16, 1}},
      {3, {-92, 0, 0}, {16, 68, 1}},   {4, {0, 0, 0}, {168, 68, 1}},    {5, {92, 0, 0}, {16, 68, 1}},
      {6, {-92, -42, 0}, {16, 16, 1}}, {7, {0, -42, 0}, {168, 16, 1}},  {8, {92, -42, 0}, {16, 16, 1}},
  };
  for (const Expect& e : table) {
    eng::Object* f = win->Frame(e.k);
    ASSERT_NE(f, nullptr) << e.k;
    EXPECT_EQ(f->Name(), "frame" + std::to_string(e.k));
    EXPECT_EQ(f->Parent(), win->GetObject());
    EXPECT_EQ(f->LocalPosition(), e.position) << e.k;
    EXPECT_EQ(f->LocalScale(), e.scale) << e.k;
  }
}

TEST_F(ZoWindowTest, EachFrameShowsItsCellClippedFromTheTop) {
  Frames(1);
  for (int k = 0; k < 9; ++k) {
    auto* s = win->Frame(k)->GetComponent<ZoSprite>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Texture, tex);
    // Cells count row by row from the top left, so frame 5 takes the one at (32, 16).
    EXPECT_EQ(s->ClipRect, (eng::Rect{16.0f * (k % 3), 16.0f * (k / 3), 16, 16})) << k;
  }
}

TEST_F(ZoWindowTest, WindowSizeIsReadOnlyAtTheFirstLayout) {
  Frames(3);
  // If the new size were used, the centre would grow to 368 by 268; it stays at 168 by 68.
  win->WindowSize = {400, 300};
  Frames(3);
  EXPECT_EQ(win->Frame(4)->LocalScale(), eng::Vec3(168, 68, 1));
}

}  // namespace
