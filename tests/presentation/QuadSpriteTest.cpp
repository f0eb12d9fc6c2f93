/*
 * Tests the sprites that build their own quad, from the bare SpriteMesh up to components that fill
 * it from a texture, a list of frames or a sheet of tiles. The tests set public fields, apply them
 * with UpdateAll or UpdateFrame, or let time pass by calling Frame after Time::Reset has fixed the
 * step. They then read the quad's vertices and texture coordinates, the MeshRenderer and the log.
 * The fields are plain data, so a change shows only after one of those calls.
 */
#include "presentation/SpriteMesh.h"
#include "presentation/SpriteSimple.h"
#include "presentation/SpriteTexAnim.h"
#include "presentation/SpriteTiled.h"
#include "presentation/SpriteUtil.h"

#include "PresentationTestKit.h"

namespace {
using namespace presentation_test;
using eng::Vec2;
using eng::Vec3;

// Corners: bottom-left, bottom-right, top-left, top-right.
struct AnchorCase {
  // The anchor names the side of the quad that lies on the origin. With Maximum on y and a height
  // of 20 the top edge is at 0, so the bottom-left corner is at y -20.
  SpriteAnchor ax, ay;
  Vec2 size;
  float x0, y0;  // bottom-left corner
};

TEST(SpriteMeshTest, AnchorsPlaceTheQuad) {
  const AnchorCase cases[] = {
      {SpriteAnchor::Minimum, SpriteAnchor::Maximum, {10, 20}, 0, -20},
      {SpriteAnchor::Middle, SpriteAnchor::Middle, {10, 20}, -5, -10},
      {SpriteAnchor::Maximum, SpriteAnchor::Minimum, {10, 20}, -10, 0},
      {SpriteAnchor::Minimum, SpriteAnchor::Minimum, {7, 3}, 0, 0},
      {SpriteAnchor::Maximum, SpriteAnchor::Maximum, {7, 3}, -7, -3},
  };
  for (const auto& c : cases) {
    SpriteMesh m;
    m.UpdateVertices(c.ax, c.ay, c.size);
    const auto& v = m.Vertices();
    SCOPED_TRACE(testing::Message() << int(c.ax) << "," << int(c.ay));
    EXPECT_EQ(v[0], Vec3(c.x0, c.y0, 0));
    EXPECT_EQ(v[1], Vec3(c.x0 + c.size.x, c.y0, 0));
    EXPECT_EQ(v[2], Vec3(c.x0, c.y0 + c.size.y, 0));
    EXPECT_EQ(v[3], Vec3(c.x0 + c.size.x, c.y0 + c.size.y, 0));
  }
  // This overload takes a centre and a size: 4 - 2/2 = 3 and 6 - 2/2 = 5 give the bottom-left
  // corner.
  SpriteMesh centred;
  centred.UpdateVertices(Vec2(4, 6), Vec2(2, 2));
  EXPECT_EQ(centred.Vertices()[0], Vec3(3, 5, 0));
  EXPECT_EQ(centred.Vertices()[3], Vec3(5, 7, 0));
}

TEST(SpriteMeshTest, FlipsMirrorTextureCoordinates) {
  struct Case {
    SpriteFlip flip;
    Vec2 bl, br, tl, tr;
  };
  // FlipX exchanges u between the left and right corners, FlipY exchanges v between bottom and
  // top. FlipXY does both, so the bottom-left corner reads (1, 1).
  const Case cases[] = {
      {SpriteFlip::None, {0, 0}, {1, 0}, {0, 1}, {1, 1}},
      {SpriteFlip::FlipX, {1, 0}, {0, 0}, {1, 1}, {0, 1}},
      {SpriteFlip::FlipY, {0, 1}, {1, 1}, {0, 0}, {1, 0}},
      {SpriteFlip::FlipXY, {1, 1}, {0, 1}, {1, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    SpriteMesh m;
    m.DefaultUVs(c.flip);
    SCOPED_TRACE(int(c.flip));
    EXPECT_EQ(m.UVs()[0], c.bl);
    EXPECT_EQ(m.UVs()[1], c.br);
    EXPECT_EQ(m.UVs()[2], c.tl);
    EXPECT_EQ(m.UVs()[3], c.tr);
  }
}

TEST(SpriteMeshTest, UploadsTrianglesAndUnknownFlipIsIgnored) {
  // There is no fixture here to clear the log, and the count below must not take in lines left by
  // earlier tests.
  eng::Log::Clear();
  SpriteMesh m;
  // The cast makes a value outside the enum. It is reported once and the first corner still reads
  // (0, 0).
  m.SetUVs(static_cast<SpriteFlip>(7), 0, 1, 0, 1);
  EXPECT_EQ(m.UVs()[0], Vec2(0, 0));
  EXPECT_EQ(CountLinesContaining("W sprite: flip 7 out of range"), 1);
  m.UpdateMesh();
  // Both triangles share the diagonal from corner 0 to corner 3 and wind the same way:
  // bottom-left, top-left, top-right, then bottom-left, top-right, bottom-right.
  EXPECT_EQ(m.Mesh()->indices, (std::vector<int>{0, 2, 3, 0, 3, 1}));
  EXPECT_EQ(m.Mesh()->vertices.size(), 4u);
  EXPECT_EQ(m.Mesh()->colors.size(), 4u);
}

class QuadSpriteTest : public EngineTest {};

TEST_F(QuadSpriteTest, SimpleClipRectanglesAndPixelFitting) {
  struct Case {
    const char* name;
    bool clip;
    eng::Rect rect;
    SpriteFlip flip;
    Vec2 size;
    Vec2 uvMin, uvMax;  // coordinates of the bottom-left and top-right corners
  };
  // Texture coordinates are the clip divided by the 128 x 64 texture. For 32,0,64,16 this gives u
  // from 32/128 = 0.25 to 96/128 = 0.75 and v from 0 to 16/64 = 0.25. The clip's y counts from the
  // bottom, so y 32 is v 0.5, the upper half.
  const Case cases[] = {
      {"clip 32,0,64,16", true, {32, 0, 64, 16}, SpriteFlip::None, {64, 16}, {0.25f, 0}, {0.75f, 0.25f}},
      {"whole texture", false, {}, SpriteFlip::None, {128, 64}, {0, 0}, {1, 1}},
      {"clip top right", true, {64, 32, 64, 32}, SpriteFlip::None, {64, 32}, {0.5f, 0.5f}, {1, 1}},
      {"flip x whole", false, {}, SpriteFlip::FlipX, {128, 64}, {1, 0}, {0, 1}},
  };
  auto tex = MakeTexture(128, 64);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* s = NewObject(c.name)->AddComponent<SpriteSimple>();
    s->Texture = tex;
    s->UpdateTexture();
    s->ClipEnabled = c.clip;
    s->ClipRect = c.rect;
    s->Flip = c.flip;
    s->UpdateAll();
    // No Size is set by the test: it comes from the clip rectangle, or from the whole texture when
    // the clip is off.
    EXPECT_EQ(s->Size, c.size);
    const auto& v = s->Quad()->Vertices();
    // The default anchors centre the quad, so its bottom-left corner is at minus half the size,
    // (-32, -8) for the 64 x 16 clip.
    EXPECT_EQ(v[0], Vec3(-c.size.x / 2, -c.size.y / 2, 0));
    EXPECT_EQ(s->Quad()->UVs()[0], c.uvMin);
    EXPECT_EQ(s->Quad()->UVs()[3], c.uvMax);
    auto* r = s->GetComponent<eng::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->MeshData, s->Quad()->Mesh());
    EXPECT_EQ(r->MainTexture, tex);
  }
}

TEST_F(QuadSpriteTest, SimpleLogsTheMaterialItCreatesAndKeepsAGivenSize) {
  eng::Object* o = NewObject("plain");
  auto* s = o->AddComponent<SpriteSimple>();
  EXPECT_TRUE(eng::Log::Contains("I create material : plain"));
  // With pixel fitting off the given 30 x 10 stays, even without a texture, and the top-right
  // corner is at (15, 5).
  s->PixelFitting = false;
  s->Size = Vec2(30, 10);
  s->MainColor = eng::Color(1, 0, 0, 1);
  s->UpdateAll();
  EXPECT_EQ(s->Quad()->Vertices()[3], Vec3(15, 5, 0));
  EXPECT_EQ(s->Quad()->Mesh()->colors[2], eng::Color(1, 0, 0, 1));
}

TEST_F(QuadSpriteTest, EachSpriteOwnsItsTextureTintAndMesh) {
  auto a = MakeTexture(8, 8), b = MakeTexture(16, 16);
  auto* s1 = NewObject("one")->AddComponent<SpriteSimple>();
  auto* s2 = NewObject("two")->AddComponent<SpriteSimple>();
  s1->Texture = a;
  s1->UpdateTexture();
  s2->Texture = b;
  s2->UpdateTexture();
  // Two separate colours of the first sprite are changed, the renderer's tint and the vertex
  // colours of the mesh. If the sprites shared a renderer state or a mesh, one of them would show
  // up in the second sprite.
  s1->GetComponent<eng::MeshRenderer>()->TintColor = eng::Color(1, 0, 0, 0.2f);
  SpriteUtil::SetVerticesColor(s1->GetObject(), eng::Color(0, 1, 0, 1));
  auto* r2 = s2->GetComponent<eng::MeshRenderer>();
  EXPECT_EQ(r2->MainTexture, b);
  // The untouched tint is one half in all four channels, while untouched vertex colours are white.
  EXPECT_EQ(r2->TintColor, eng::Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_NE(r2->MeshData, s1->GetComponent<eng::MeshRenderer>()->MeshData);
  EXPECT_EQ(SpriteUtil::GetVerticesColor(s2->GetObject()), eng::Color(1, 1, 1, 1));
  EXPECT_EQ(SpriteUtil::GetVerticesColor(s1->GetObject()), eng::Color(0, 1, 0, 1));
}

TEST_F(QuadSpriteTest, VerticesColorOfASharedResourceMeshGoesToACopy) {
  auto plane = eng::Resources::LoadMesh("GameMeshes/SimplePlane");
  ASSERT_NE(plane, nullptr);
  eng::Object* a = NewObject("a");
  eng::Object* b = NewObject("b");
  a->AddComponent<eng::MeshRenderer>()->MeshData = plane;
  b->AddComponent<eng::MeshRenderer>()->MeshData = plane;
  // Both renderers start on the same loaded mesh. Painting one must first give it a mesh of its
  // own, or b and later users of the plane would turn red too.
  SpriteUtil::SetVerticesColor(a, eng::Color(1, 0, 0, 0.5f));
  EXPECT_EQ(SpriteUtil::GetVerticesColor(a), eng::Color(1, 0, 0, 0.5f));
  EXPECT_EQ(SpriteUtil::GetVerticesColor(b), eng::Color(1, 1, 1, 1));
  EXPECT_EQ(plane->colors[0], eng::Color(1, 1, 1, 1));
}

TEST_F(QuadSpriteTest, VerticesColorWithoutAMeshIsTransparentBlack) {
  eng::Object* bare = NewObject("bare");
  EXPECT_EQ(SpriteUtil::GetVerticesColor(bare), eng::Color(0, 0, 0, 0));
  auto* r = bare->AddComponent<eng::MeshRenderer>();
  // The white tint shows that GetVerticesColor does not fall back to the tint when the renderer
  // has no mesh.
  r->TintColor = eng::Color(1, 1, 1, 1);
  EXPECT_EQ(SpriteUtil::GetVerticesColor(bare), eng::Color(0, 0, 0, 0));
  SpriteUtil::SetVerticesColor(bare, eng::Color(1, 0, 0, 1));  // nothing to colour
  EXPECT_EQ(r->TintColor, eng::Color(1, 1, 1, 1));
}

TEST_F(QuadSpriteTest, CreateSpriteFromTextureKeepsAnExistingMesh) {
  auto tex = MakeTexture(40, 20);
  eng::Object* o = NewObject("made");
  // The object has no renderer yet, so the call adds one. The quad takes the texture's 40 x 20
  // pixels and is centred, which puts the first corner at (-20, -10).
  SpriteUtil::CreateSpriteFromTexture(o, tex);
  auto* r = o->GetComponent<eng::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->MainTexture, tex);
  EXPECT_EQ(r->MeshData->vertices[0], Vec3(-20, -10, 0));
  EXPECT_TRUE(eng::Log::Contains("I create material : made"));
  // The second texture has another size, yet the renderer must keep the very same mesh object, not
  // an equal one.
  auto before = r->MeshData;
  SpriteUtil::CreateSpriteFromTexture(o, MakeTexture(2, 2));
  EXPECT_EQ(r->MeshData, before);
}

// A texture-animation sprite with `frames` textures of distinct sizes (frame i is (i+1) x 4 pixels).
SpriteTexAnim* MakeTexAnim(eng::Object* o, int frames, std::vector<SpriteTexAnim::AnimInfo> anims) {
  auto* s = o->AddComponent<SpriteTexAnim>();
  // The distinct widths let a test tell from the quad alone which texture is shown.
  for (int i = 0; i < frames; ++i) s->Textures.push_back(MakeTexture(i + 1, 4));
  s->Animations = std::move(anims);
  // The component exists before its lists are filled, so they are applied here by hand.
  s->UpdateAll();
  return s;
}

TEST_F(QuadSpriteTest, TexAnimAdvancesAtMostOneFramePerEngineFrame) {
  struct Case {
    float delta;
    int engineFrames;
    std::vector<int> shown;  // FrameIndex after each engine frame
  };
  // At 1/30 s per step the first call only starts the animation. The third brings the time to 2/30
  // = 0.067 s, past the 0.05 s interval, and index 1 appears. Counting then begins again from
  // zero, so index 2 comes two calls later.
  const Case cases[] = {
      // The first frame starts the animation afresh (its index is new to the sprite).
      // 30 fps: every second frame (the time beyond the interval is dropped).
      {1.0f / 30, 6, {0, 0, 1, 1, 2, 2}},
      // 10 fps: one frame per engine frame, never two; wraps to 0 after 3.
      {0.1f, 6, {0, 1, 2, 3, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delta);
    // Frame calls the hook without stepping the engine, so the delta set here holds for each call
    // below.
    eng::Time::Reset(c.delta);
    auto* s = MakeTexAnim(NewObject("anim"), 4, {{0, 3, 0.05f, SpriteTexAnim::AnimLoop::Loop}});
    std::vector<int> got;
    for (int i = 0; i < c.engineFrames; ++i) {
      Frame(s);
      got.push_back(s->FrameIndex);
    }
    EXPECT_EQ(got, c.shown);
  }
}

TEST_F(QuadSpriteTest, TexAnimWithoutLoopHoldsTheEndAndStopAnimationHoldsAFrame) {
  eng::Time::Reset(0.1f);
  auto* s = MakeTexAnim(NewObject("once"), 6, {{0, 2, 0.05f, SpriteTexAnim::AnimLoop::None}});
  // The first call shows frame 0 and the next two advance by one each, so the end frame 2 is
  // reached at the third. The last two calls prove that it is held.
  for (int i = 0; i < 5; ++i) Frame(s);
  EXPECT_EQ(s->FrameIndex, 2);
  EXPECT_FALSE(s->AnimationRunning());
  // Shows frame 2's texture at its pixel size, centred.
  EXPECT_EQ(s->Quad()->Vertices()[0], Vec3(-1.5f, -2, 0));

  auto* held = MakeTexAnim(NewObject("held"), 6, {{0, 5, 0.05f, SpriteTexAnim::AnimLoop::Loop}});
  Frame(held);
  // Once the animation is stopped, FrameIndex belongs to the caller: later frames show texture 5
  // and do not move on.
  held->StopAnimation();
  held->FrameIndex = 5;
  for (int i = 0; i < 4; ++i) Frame(held);
  EXPECT_EQ(held->FrameIndex, 5);
  EXPECT_EQ(held->GetComponent<eng::MeshRenderer>()->MainTexture, held->Textures[5]);
}

TEST_F(QuadSpriteTest, TexAnimFrameClipsAndMissingTexture) {
  auto* s = MakeTexAnim(NewObject("frames"), 2, {{0, 2, 0, SpriteTexAnim::AnimLoop::Loop}});
  s->Textures[1] = MakeTexture(64, 32);
  s->Frames = {{1, {0, 0, 0, 8}, {10, 10}},    // width 0: a zero-width quad, not the whole texture
               {1, {0, 0, 0, 0}, {0, 0}},      // no clip: the whole texture
               {0, {}, {}}};
  // The third entry of the list uses texture index 0, so clearing that slot leaves it nothing to
  // draw.
  s->Textures[0] = nullptr;
  auto* r = s->GetComponent<eng::MeshRenderer>();
  s->FrameIndex = 0;
  s->UpdateFrame();
  // The clip is 0 wide and 8 high around the position (10, 10): the bottom is 10 - 8/2 = 6, and
  // the left and right corners meet at x 10.
  EXPECT_EQ(s->Quad()->Vertices()[0], Vec3(10, 6, 0));
  EXPECT_EQ(s->Quad()->Vertices()[1], Vec3(10, 6, 0));
  s->FrameIndex = 1;
  s->UpdateFrame();
  EXPECT_EQ(s->Quad()->Vertices()[3], Vec3(32, 16, 0));
  s->FrameIndex = 2;
  s->UpdateFrame();
  EXPECT_FALSE(r->Enabled());
  // Going back to a frame that has a texture must switch the renderer on again, or one missing
  // texture would hide the sprite for good.
  s->FrameIndex = 1;
  s->UpdateFrame();
  EXPECT_TRUE(r->Enabled());
}

TEST_F(QuadSpriteTest, TexAnimIndexesOutOfRangeAreIgnoredWithAWarning) {
  auto* s = MakeTexAnim(NewObject("guard"), 3, {{0, 2, 0.05f, SpriteTexAnim::AnimLoop::Loop}});
  Frame(s);
  eng::Log::Clear();
  s->AnimationIndex = -1;
  Frame(s);
  EXPECT_EQ(CountLinesContaining("W sprite: animation index -1 out of range (1 animations) on 'guard'"), 1);
  Frame(s);
  EXPECT_EQ(CountLinesContaining("animation index -1"), 1);  // once, not every frame

  // The animation is stopped so that it does not replace the index set by hand on the next line.
  s->StopAnimation();
  s->FrameIndex = 9;
  Frame(s);
  EXPECT_EQ(CountLinesContaining("W sprite: frame 9 out of range (3 textures) on 'guard'"), 1);

  // With a frame list there are two checks: the frame index picks an entry, and that entry's
  // texture index is tested on its own. Frame 0 exists here, texture 7 of 3 does not.
  s->Frames = {{7, {}, {}}};
  s->FrameIndex = 0;
  s->UpdateFrame();
  EXPECT_EQ(CountLinesContaining("texture index 7 of frame 0 out of range"), 1);
}

TEST_F(QuadSpriteTest, TiledSheetTilesAndTiming) {
  eng::Time::Reset(0.25f);
  auto tex = MakeTexture(128, 64);
  eng::Object* o = NewObject("tiles");
  auto* s = o->AddComponent<SpriteTiled>();
  s->Texture = tex;
  s->TileRect = eng::Rect(0, 0, 32, 32);
  s->Stride = Vec2(32, 32);
  s->FirstDimension = 4;
  // The sheet has room for 4 x 2 tiles but only six are used, so the wrap comes after index 5 and
  // not after 7.
  s->TileCount = 6;
  s->UpdateTime = 1;
  struct Case {
    int frame;
    Vec2 uvMin;  // bottom-left corner: (clip.x / 128, clip.y / 64) with clip y from the bottom
  };
  // Tiles run left to right, four to a row, from the top row down. Tile 3 starts at x 3 * 32 = 96
  // and y 32, giving (0.75, 0.5); tile 4 opens the lower row at (0, 0).
  const Case cases[] = {{3, {0.75f, 0.5f}}, {0, {0, 0.5f}}, {4, {0, 0}}, {5, {0.25f, 0}}};
  for (const auto& c : cases) {
    s->FrameIndex = c.frame;
    s->UpdateAll();
    EXPECT_EQ(s->Quad()->UVs()[0], c.uvMin) << "frame " << c.frame;
    EXPECT_EQ(s->Quad()->UVs()[3], c.uvMin + Vec2(0.25f, 0.5f)) << "frame " << c.frame;
  }
  // 1 s per tile at 0.25 s frames: after four frames the time equals 1 but must exceed it.
  s->FrameIndex = 5;
  for (int i = 0; i < 4; ++i) Frame(s);
  EXPECT_EQ(s->FrameIndex, 5);
  Frame(s);
  EXPECT_EQ(s->FrameIndex, 0);  // after 5 comes 0
}

}  // namespace
