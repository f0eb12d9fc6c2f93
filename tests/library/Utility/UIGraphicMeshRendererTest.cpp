// UI graphics and their mesh effects drawn through the engine's meshes, compared with a committed
// reference picture. PELMORA_UPDATE_REFERENCES=1 writes the reference instead.
#include "library/Utility/UIGraphicMeshRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "library/Utility/BlendColor.h"
#include "library/Utility/GradientColorTransparent.h"
#include "library/Utility/ModifiedShadow.h"
#include "library/Utility/PolygonImage.h"

namespace {
using namespace Quarvo::Utility;

const std::string REFERENCE = std::string(PELMORA_SOURCE_DIR) + "/tests/library/Utility/fixtures/ui_effects.png";

// Fraction of pixels whose colour differs from the reference by more than `tolerance` in a channel; -1 when
// the reference cannot be read or has another size.
double DifferingFraction(const std::string& png, int tolerance) {
  std::vector<uint32_t> screen;
  int w = 0, h = 0;
  if (!eng::Renderer::ReadScreen(screen, w, h)) return -1;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return -1;
  SDL_Surface* ref = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!ref) return -1;
  double result = -1;
  if (ref->w == w && ref->h == h) {
    size_t differing = 0;
    for (int y = 0; y < h; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(ref->pixels) + static_cast<size_t>(y) * ref->pitch;
      for (int x = 0; x < w; ++x) {
        const uint8_t* a = reinterpret_cast<const uint8_t*>(&screen[static_cast<size_t>(y) * w + x]);
        for (int c = 0; c < 3; ++c)
          if (std::abs(int(a[c]) - int(row[x * 4 + c])) > tolerance) {
            ++differing;
            break;
          }
      }
    }
    result = static_cast<double>(differing) / (static_cast<double>(w) * h);
  }
  SDL_FreeSurface(ref);
  return result;
}

// RGB of the screen pixel at (x, y from the top).
uint32_t Pixel(int x, int y) {
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(eng::Renderer::ReadScreen(px, w, h));
  return px[static_cast<size_t>(y) * w + x] & 0x00ffffffu;
}

eng::Object* Graphic(const char* name, eng::Vec3 at) {
  eng::Object* o = eng::World::Get().CreateObject(name);
  o->SetActive(false);
  o->SetLocalPosition(at);
  o->AddComponent<eng::MeshRenderer>();
  return o;
}

TEST(UIGraphicMeshRendererTest, OutlinesGradientAndBlendDrawnAsMeshes) {
  eng::Options opts;
  opts.headless = true;
  eng::HeadlessRunner runner(opts);
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  eng::Object* cam = eng::World::Get().CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<eng::Camera>()->BackgroundColor = {0.2f, 0.2f, 0.25f, 1};

  eng::Object* hex = Graphic("hex", {-250, 0, 0});
  auto* poly = hex->AddComponent<PolygonImage>();
  poly->vertexNum = 6;
  poly->radius = 80;
  poly->color = {1, 0.8f, 0.2f, 1};
  auto* ring = hex->AddComponent<CircleOutline>();
  ring->effectDistance = {8, 8};
  ring->effectColor = {0, 0, 0, 1};
  hex->AddComponent<UIGraphicMeshRenderer>();

  eng::Object* grad = Graphic("gradient", {0, 0, 0});
  auto* rect = grad->AddComponent<eng::UIRect>();
  rect->Size = {160, 160};
  rect->Pivot = {0, 0};  // from the origin up and right: the gradient spans the whole quad
  grad->SetLocalPosition({-80, -80, 0});
  grad->AddComponent<UIGraphic>();
  grad->AddComponent<GradientColorTransparent>();
  grad->AddComponent<UIGraphicMeshRenderer>();

  eng::Object* tinted = Graphic("blend", {250, 0, 0});
  tinted->AddComponent<eng::UIRect>()->Size = {120, 120};
  tinted->AddComponent<UIGraphic>();
  auto* blend = tinted->AddComponent<BlendColor>();
  blend->blendMode = BlendColor::BLEND_MODE::Override;
  blend->color = {0.2f, 0.6f, 1, 1};
  auto* box = tinted->AddComponent<Outline8>();
  box->effectDistance = {6, -6};
  box->effectColor = {1, 1, 1, 1};
  tinted->AddComponent<UIGraphicMeshRenderer>();

  for (eng::Object* o : {hex, grad, tinted}) o->SetActive(true);
  runner.DrawNextFrame();
  runner.Step();

  // Gradient corners (screen centre 427, 240): top-left red, top-right blue, bottom black.
  EXPECT_GT(Pixel(427 - 78, 240 - 78) & 0xffu, 0xe0u);           // red channel high at the top left
  EXPECT_GT((Pixel(427 + 78, 240 - 78) >> 16) & 0xffu, 0xe0u);   // blue channel high at the top right
  EXPECT_LT(Pixel(427, 240 + 78) & 0xffffffu, 0x101010u);        // near black at the bottom
  EXPECT_EQ(Pixel(250 + 427, 240), 0xff9933u);                   // the blended quad: (0.2, 0.6, 1) as bytes
  EXPECT_EQ(Pixel(250 + 427 + 63, 240 - 63), 0xffffffu);         // its white outline past the corner

  if (std::getenv("PELMORA_UPDATE_REFERENCES")) {
    ASSERT_TRUE(eng::Renderer::SaveScreenshot(REFERENCE));
    return;
  }
  const double diff = DifferingFraction(REFERENCE, 24);
  ASSERT_GE(diff, 0) << "cannot compare with " << REFERENCE;
  EXPECT_LE(diff, 0.005) << diff * 100 << "% of pixels differ";
}

}  // namespace
