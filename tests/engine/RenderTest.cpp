#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace {

std::shared_ptr<eng::Mesh> Quad(float half) {
  auto m = std::make_shared<eng::Mesh>();
  m->vertices = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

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
  eng::Camera::Main()->CullingMask = ~(1u << 8);
  runner->Step();
  EXPECT_EQ(Pixel(427, 240), 0x0000ffu);        // centre: red (the green one is culled)
  EXPECT_EQ(Pixel(427 + 20, 240), 0xff0000u);   // blue over red
  EXPECT_EQ(Pixel(10, 10), 0x000000u);          // background
}

TEST_F(RenderTest, RenderTargetCameraFeedsATexture) {
  auto& w = eng::World::Get();
  auto target = eng::Texture::CreateRenderTarget(64, 64, "rt");
  eng::Object* rtCam = w.CreateObject("rtcam");
  rtCam->SetLocalPosition({1000, 0, 0});
  auto* c = rtCam->AddComponent<eng::Camera>();
  c->TargetTexture = target;
  c->OrthographicSize = 32;
  c->BackgroundColor = {0, 1, 0, 1};
  eng::Object* screen = w.CreateObject("screen");
  auto* sr = screen->AddComponent<eng::MeshRenderer>();
  sr->MeshData = Quad(100);
  sr->MainTexture = target;
  runner->Step();
  EXPECT_EQ(Pixel(427, 240), 0x00ff00u);
}

class PressProbe : public eng::Component {
 public:
  std::vector<std::string> log;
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
  EXPECT_EQ(probe->log.size(), 4u);
  EXPECT_EQ(clicks, 1);
}

TEST_F(RenderTest, SameSceneSamePixels) {
  auto& w = eng::World::Get();
  eng::Object* q = w.CreateObject("q");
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

}  // namespace
