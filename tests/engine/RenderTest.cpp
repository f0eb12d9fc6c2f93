/*
 * Draws small scenes through a headless runner and checks the pixels read back from the screen. A
 * test builds objects in the world, calls Step to produce a frame, then samples single pixels or
 * compares whole screens. One world unit is one pixel and the world origin lands at pixel (427,
 * 240), with y up in the world and down on the screen. Colours are compared as 0xBBGGRR with alpha
 * removed. Button presses and touches are tested on the same fixture.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace {

// A square of side 2 * half around the origin, with corners running from bottom left to bottom
// right, top right and top left. The triangles share the diagonal from corner 0 to corner 2. Each
// call makes a new mesh, so a test may alter its own.
std::shared_ptr<eng::Mesh> Quad(float half) {
  auto m = std::make_shared<eng::Mesh>();
  m->vertices = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

// Reads back the whole screen on each call, so use Screen when many pixels are needed. Red is in
// the low byte: pure red is 0x0000ff and pure blue 0xff0000.
uint32_t Pixel(int x, int yFromTop) {
  std::vector<uint32_t> px;
  int w, h;
  EXPECT_TRUE(eng::Renderer::ReadScreen(px, w, h));
  return px[static_cast<size_t>(yFromTop) * w + x] & 0x00ffffffu;  // RGB of RGBA32 in memory order
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Options o;
    o.headless = true;
    o.drawEveryFrame = true;  // the tests read the screen after their steps
    runner = std::make_unique<eng::HeadlessRunner>(o);
    ASSERT_TRUE(runner->Ok()) << runner->Error();
    eng::Object* cam = eng::World::Get().CreateObject("Main Camera");
    // Tests reach this camera again through Camera::Main().
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
  }
  void TearDown() override { runner.reset(); }
  std::unique_ptr<eng::HeadlessRunner> runner;
};

TEST_F(RenderTest, TintAndDepthOrderAndLayers) {
  auto& w = eng::World::Get();
  eng::Object* back = w.CreateObject("back");
  back->SetLocalPosition({0, 0, 5});
  auto* br = back->AddComponent<eng::MeshRenderer>();
  br->MeshData = Quad(50);
  // A tint of 0.5 is neutral and leaves a channel at full strength, so this gives red 255 and not
  // 128.
  br->TintColor = {0.5f, 0, 0, 0.5f};  // red
  eng::Object* front = w.CreateObject("front");
  front->SetLocalPosition({20, 0, 1});  // nearer: drawn last
  auto* fr = front->AddComponent<eng::MeshRenderer>();
  fr->MeshData = Quad(10);
  fr->TintColor = {0, 0, 0.5f, 0.5f};  // blue
  eng::Object* hidden = w.CreateObject("hidden");
  hidden->SetLayer(8);  // main camera culls nothing by default; restrict it
  auto* hr = hidden->AddComponent<eng::MeshRenderer>();
  hr->MeshData = Quad(5);
  hr->TintColor = {0, 0.5f, 0, 0.5f};
  // Clears only bit 8, the hidden object's layer. That object lies over the centre, so the first
  // check below would see green if it were drawn.
  eng::Camera::Main()->CullingMask = ~(1u << 8);
  runner->Step();
  EXPECT_EQ(Pixel(427, 240), 0x0000ffu);        // centre: red (the green one is culled)
  // The blue quad spans x from 10 to 30, so 20 is its middle, while the red one reaches from -50
  // to 50 behind it.
  EXPECT_EQ(Pixel(427 + 20, 240), 0xff0000u);   // blue over red
  EXPECT_EQ(Pixel(10, 10), 0x000000u);          // background
}

TEST_F(RenderTest, RenderTargetCameraFeedsATexture) {
  auto& w = eng::World::Get();
  auto target = eng::Texture::CreateRenderTarget(64, 64, "rt");
  eng::Object* rtCam = w.CreateObject("rtcam");
  // Far enough away that the quad shown by the main camera is not in this camera's view, so the
  // target holds nothing but the green background.
  rtCam->SetLocalPosition({1000, 0, 0});
  auto* c = rtCam->AddComponent<eng::Camera>();
  c->TargetTexture = target;
  c->OrthographicSize = 32;
  c->BackgroundColor = {0, 1, 0, 1};
  eng::Object* screen = w.CreateObject("screen");
  auto* sr = screen->AddComponent<eng::MeshRenderer>();
  sr->MeshData = Quad(100);
  sr->MainTexture = target;
  // A single step must be enough: the target has to be filled before the main camera draws the
  // quad that samples it, although the target's camera was created later.
  runner->Step();
  EXPECT_EQ(Pixel(427, 240), 0x00ff00u);
}

class PressProbe : public eng::Component {
 public:
  std::vector<std::string> log;
  // A null event is logged under its own name, so the test also proves that a named press brings
  // an event with it.
  void OnPressDown(const eng::PointerEvent* e) override { log.push_back(e ? "down" : "down-null"); }
  void OnPressUp(const eng::PointerEvent* e) override { log.push_back("up"); }
};

TEST_F(RenderTest, NamedPressesAndTouchesReachButtons) {
  auto& w = eng::World::Get();
  eng::Object* b = w.CreateObject("Space");
  auto* r = b->AddComponent<eng::UIRect>();
  r->Anchor = {0, 0};
  r->Pivot = {0, 0};
  r->Size = {100, 100};
  b->AddComponent<eng::UIImage>();
  auto* btn = b->AddComponent<eng::UIButton>();
  int clicks = 0;
  btn->AddClickListener([&] { ++clicks; });
  auto* probe = b->AddComponent<PressProbe>();
  // The name matches the object's name. Press and release are queued in separate steps, so each is
  // handled in its own frame.
  eng::Ui::QueueNamed("Space", true);
  runner->Step();
  eng::Ui::QueueNamed("Space", false);
  runner->Step();
  EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(clicks, 1);
  // A touch released outside the button sends the release but no click.
  eng::Input::BeginFrame();
  eng::Input::TouchDown(0, {50, 50});
  eng::World::Get().BeginFrame();
  eng::World::Get().RunPasses();
  eng::Input::BeginFrame();
  eng::Input::TouchUp(0, {300, 300});
  eng::World::Get().BeginFrame();
  eng::World::Get().RunPasses();
  // Two entries from the named press and two from the touch.
  EXPECT_EQ(probe->log.size(), 4u);
  EXPECT_EQ(clicks, 1);
}

TEST_F(RenderTest, SameSceneSamePixels) {
  auto& w = eng::World::Get();
  eng::Object* q = w.CreateObject("q");
  // Turned by 30 degrees, so the edges are slanted and cross pixels at many different offsets.
  q->SetLocalEuler({0, 0, 30});
  auto* mr = q->AddComponent<eng::MeshRenderer>();
  mr->MeshData = Quad(80);
  runner->Step();
  std::vector<uint32_t> a, b;
  int ww, hh;
  ASSERT_TRUE(eng::Renderer::ReadScreen(a, ww, hh));
  runner->Step();
  ASSERT_TRUE(eng::Renderer::ReadScreen(b, ww, hh));
  EXPECT_EQ(a, b);
}

// ---- rectangles ----

std::vector<uint32_t> Screen() {
  std::vector<uint32_t> px;
  int w, h;
  EXPECT_TRUE(eng::Renderer::ReadScreen(px, w, h));
  for (auto& p : px) p &= 0x00ffffffu;
  return px;
}

// Builds a value in the layout that Pixel and Screen return. Arguments must be 0 to 255, since a
// larger one would spill into the next channel.
uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

// 8 x 8 opaque texels whose red and green name their column and row (row 0 at the top).
std::shared_ptr<eng::Texture> NumberedTexels() {
  std::vector<uint32_t> px(64);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) px[y * 8 + x] = Rgb(10 + 20 * x, 10 + 20 * y, 0) | 0xff000000u;
  return eng::Texture::FromPixels(8, 8, px.data(), "numbered");
}

// Both ways of splitting a rectangle into triangles, and mirroring by negative scale, must give an
// exact copy of the texture with no texel lost, doubled or blurred.
TEST_F(RenderTest, RectangleQuadsShowEveryTexelOnce) {
  struct Case {
    const char* name;
    std::vector<int> indices;
    eng::Vec3 scale;
    bool mirrorX, mirrorY;
  };
  const Case cases[] = {
      {"split bottom-left to top-right", {0, 1, 2, 0, 2, 3}, {1, 1, 1}, false, false},
      {"split top-left to bottom-right", {0, 1, 3, 1, 2, 3}, {1, 1, 1}, false, false},
      {"mirrored left to right", {0, 1, 2, 0, 2, 3}, {-1, 1, 1}, true, false},
      {"mirrored top to bottom", {0, 1, 2, 0, 2, 3}, {1, -1, 1}, false, true},
      {"turned half round by scale", {0, 1, 3, 1, 2, 3}, {-1, -1, 1}, true, true},
  };
  auto tex = NumberedTexels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Object* q = eng::World::Get().CreateObject("q");
    q->SetLocalScale(c.scale);
    auto* mr = q->AddComponent<eng::MeshRenderer>();
    mr->MeshData = Quad(4);
    mr->MeshData->indices = c.indices;
    mr->MainTexture = tex;
    runner->Step();
    const std::vector<uint32_t> px = Screen();
    // The quad covers pixels 423..430 across and 236..243 down, texel for pixel.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // With mirrorX the leftmost pixel shows column 7, whose red is 150.
        const int tx = c.mirrorX ? 7 - x : x, ty = c.mirrorY ? 7 - y : y;
        ASSERT_EQ(px[static_cast<size_t>(236 + y) * eng::SCREEN_WIDTH + 423 + x], Rgb(10 + 20 * tx, 10 + 20 * ty, 0))
            << "pixel " << x << "," << y;
      }
    // The row just above and the column just right of the quad must stay background, which catches
    // a copy that is one pixel too large.
    EXPECT_EQ(px[static_cast<size_t>(235) * eng::SCREEN_WIDTH + 423], 0u);
    EXPECT_EQ(px[static_cast<size_t>(236) * eng::SCREEN_WIDTH + 431], 0u);
    // Destroyed and stepped once more, so the next case starts without this quad.
    eng::World::Get().Destroy(q);
    runner->Step();
  }
}

// A rectangle is copied over exactly the pixels SDL's triangles covered; a quad whose corners differ in
// colour still goes as triangles, so the two can be compared.
TEST_F(RenderTest, RectangleCopiesCoverTheTrianglesPixels) {
  struct Case {
    eng::Vec3 position;
    float half;
  };
  // Mostly fractional edges, where rounding decides which pixels belong: the second case runs from
  // x = 423.25 to 431.25 on the screen. The last two hang over the left edge and the bottom right
  // corner, so clipping is compared as well.
  const Case cases[] = {
      {{0, 0, 0}, 4},          {{0.25f, 0.25f, 0}, 4},   {{0.5f, 0.5f, 0}, 3.3f},   {{0.75f, -0.6f, 0}, 5.75f},
      {{-0.25f, 0.49f, 0}, 2.6f}, {{-430.3f, 100.7f, 0}, 6.2f}, {{425.6f, -237.1f, 0}, 3.9f},
  };
  std::vector<uint32_t> white(64, 0xffffffffu);
  auto tex = eng::Texture::FromPixels(8, 8, white.data(), "white");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position.x << "," << c.position.y << " half " << c.half);
    eng::Object* q = eng::World::Get().CreateObject("q");
    q->SetLocalPosition(c.position);
    auto* mr = q->AddComponent<eng::MeshRenderer>();
    mr->MeshData = Quad(c.half);
    mr->MainTexture = tex;
    runner->Step();
    const std::vector<uint32_t> copied = Screen();
    // A blue of 0.99 at one corner is enough to make the corners differ and force triangles, yet
    // the quad stays far from black, so the coverage test still works.
    mr->MeshData->colors = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 0.99f, 1}, {1, 1, 1, 1}};
    runner->Step();
    const std::vector<uint32_t> triangles = Screen();
    size_t covered = 0, same = 0;
    for (size_t i = 0; i < copied.size(); ++i) {
      // Only drawn or not drawn is compared, as the slight colour change would make exact values
      // differ.
      covered += copied[i] != 0;
      same += (copied[i] != 0) == (triangles[i] != 0);
    }
    // Without this, two empty screens would count as a match.
    EXPECT_GT(covered, 0u);
    EXPECT_EQ(same, copied.size());
    eng::World::Get().Destroy(q);
    runner->Step();
  }
}

// Opaque texels under opaque colours are copied without blending; everything else still blends.
TEST_F(RenderTest, TranslucentTexelsTintsAndTargetsBlend) {
  struct Case {
    const char* name;
    int texelAlpha;        // of the texture's texels (a render target when 0)
    float targetAlpha;     // the target camera's background alpha
    float tintAlpha;       // 0.5 is neutral
    bool blended;
  };
  const Case cases[] = {
      {"opaque texels", 255, 0, 0.5f, false},
      {"translucent texels", 128, 0, 0.5f, true},
      {"opaque texels, translucent tint", 255, 0, 0.25f, true},
      {"opaque target", 0, 1, 0.5f, false},
      {"opaque target, translucent tint", 0, 1, 0.25f, true},
      {"translucent target", 0, 0.5f, 0.5f, true},
  };
  eng::Camera::Main()->BackgroundColor = {0, 1, 0, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& w = eng::World::Get();
    std::shared_ptr<eng::Texture> tex;
    eng::Object* rtCam = nullptr;
    if (c.texelAlpha > 0) {
      std::vector<uint32_t> px(64, Rgb(255, 0, 0) | static_cast<uint32_t>(c.texelAlpha) << 24);
      tex = eng::Texture::FromPixels(8, 8, px.data(), "red");
    } else {
      tex = eng::Texture::CreateRenderTarget(64, 64, "rt");
      rtCam = w.CreateObject("rtcam");
      // Away from the quad at the origin, so the target is filled evenly with its background
      // colour and alpha.
      rtCam->SetLocalPosition({1000, 0, 0});
      auto* cam = rtCam->AddComponent<eng::Camera>();
      cam->TargetTexture = tex;
      cam->OrthographicSize = 32;
      cam->BackgroundColor = {1, 0, 0, c.targetAlpha};
    }
    eng::Object* q = w.CreateObject("q");
    auto* mr = q->AddComponent<eng::MeshRenderer>();
    mr->MeshData = Quad(8);
    mr->MainTexture = tex;
    // The colour part is neutral, so only alpha matters. A tint alpha of 0.25 is half of neutral
    // and gives about half opacity.
    mr->TintColor = {0.5f, 0.5f, 0.5f, c.tintAlpha};
    runner->Step();
    const uint32_t p = Pixel(427, 240);
    if (c.blended) {
      // At about half opacity red and green each come to roughly 128, so 60 leaves ample room for
      // rounding.
      EXPECT_GT(p & 0xffu, 60u);          // some red
      EXPECT_GT(p >> 8 & 0xffu, 60u);     // some of the green below
    } else {
      EXPECT_EQ(p, Rgb(255, 0, 0));
    }
    w.Destroy(q);
    // The camera has to go too, or it would keep drawing during later cases.
    if (rtCam) w.Destroy(rtCam);
    runner->Step();
  }
}

// SDL refuses texture coordinates outside the texture for the whole mesh; splitting it changes nothing.
TEST_F(RenderTest, CoordinatesOutsideTheTextureDrawNothing) {
  eng::Object* q = eng::World::Get().CreateObject("q");
  auto* mr = q->AddComponent<eng::MeshRenderer>();
  auto m = std::make_shared<eng::Mesh>();
  // Two separate quads in one mesh, centred at x = -16 and x = 16. Only the second has coordinates
  // outside the texture, with u reaching 1.5.
  m->vertices = {{-20, -4, 0}, {-12, -4, 0}, {-12, 4, 0}, {-20, 4, 0}, {12, -4, 0}, {20, -4, 0}, {20, 4, 0}, {12, 4, 0}};
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1.5f, 0}, {1.5f, 1}, {0, 1}};
  m->indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  mr->MeshData = m;
  mr->MainTexture = NumberedTexels();
  runner->Step();
  // The left quad is valid by itself but shares the mesh, so it must stay undrawn too. No texel is
  // black, so 0 means that nothing was drawn.
  EXPECT_EQ(Pixel(427 - 16, 240), 0u);
  EXPECT_EQ(Pixel(427 + 16, 240), 0u);
}

}  // namespace
