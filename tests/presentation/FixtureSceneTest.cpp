// The fixture scene (resources/GameTextures/fixture_scene.prefab) drawn headless and compared with the
// committed reference pictures. PELMORA_UPDATE_REFERENCES=1 writes the references instead.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

#include "core/ZoScriptTime.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "presentation/ScreenFader.h"
#include "presentation/SpritePolygon.h"
#include "presentation/ZoYuragiPlane.h"
#include "PresentationTestKit.h"

namespace {
using namespace presentation_test;

const std::string REFERENCE_DIR = std::string(PELMORA_SOURCE_DIR) + "/tests/presentation/reference/";

// Fraction of pixels whose colour differs from the reference by more than `channelTolerance` in a channel;
// -1 when the reference cannot be read or has another size.
double DifferingFraction(const std::string& referencePng, int channelTolerance) {
  std::vector<uint32_t> screen;
  int w = 0, h = 0;
  // An unreadable screen gives -1 too, so callers must test for a negative result before using the
  // fraction.
  if (!eng::Renderer::ReadScreen(screen, w, h)) return -1;
  SDL_Surface* loaded = IMG_Load(referencePng.c_str());
  if (!loaded) return -1;
  // RGBA32 fixes the byte order to R, G, B, A on any platform, which the bytewise comparison below
  // relies on.
  SDL_Surface* ref = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!ref) return -1;
  if (ref->w != w || ref->h != h) {
    SDL_FreeSurface(ref);
    return -1;
  }
  size_t differing = 0;
  for (int y = 0; y < h; ++y) {
    // Surface rows may be padded, so they are stepped by pitch; the screen buffer is indexed with
    // exactly w pixels a row.
    const uint8_t* row = static_cast<const uint8_t*>(ref->pixels) + static_cast<size_t>(y) * ref->pitch;
    for (int x = 0; x < w; ++x) {
      const uint8_t* a = reinterpret_cast<const uint8_t*>(&screen[static_cast<size_t>(y) * w + x]);
      const uint8_t* b = row + x * 4;
      for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > channelTolerance) {
          // Leaving the channel loop here counts a pixel once even if several channels differ.
          // Alpha is not compared.
          ++differing;
          break;
        }
    }
  }
  SDL_FreeSurface(ref);
  return static_cast<double>(differing) / (static_cast<double>(w) * h);
}

void ExpectLooksLike(const std::string& name) {
  const std::string path = REFERENCE_DIR + name;
  // Any value of the variable, even 0, selects writing; nothing is compared in that mode.
  if (std::getenv("PELMORA_UPDATE_REFERENCES")) {
    ASSERT_TRUE(eng::Renderer::SaveScreenshot(path));
    return;
  }
  double diff = DifferingFraction(path, 24);
  // Has to come before the limit check, since the error value -1 would pass as being under 0.005.
  ASSERT_GE(diff, 0) << "cannot compare with " << path;
  EXPECT_LE(diff, 0.005) << name << ": " << diff * 100 << "% of pixels differ";
}

class FixtureSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed and a fixed time step make the drawn frames repeatable, which the picture
    // comparison needs.
    eng::Random::Seed(4);
    ZoScriptTime::DeltaTime = 1.0f / 60;
    auto tpl = eng::Resources::LoadTemplate("GameTextures/fixture_scene");
    ASSERT_NE(tpl, nullptr);
    root = eng::World::Get().Instantiate(*tpl);
    ASSERT_NE(root, nullptr);
    // The owner of a polygon writes its vertices: a pentagon.
    auto* poly = root->FindChild("polygon")->GetComponent<SpritePolygon>();
    for (int k = 0; k < 5; ++k) {
      // Starts at a quarter turn, the top, and goes on by a fifth of a turn: k = 1 is at 162
      // degrees, about (-28.5, 9.3).
      float a = 1.5707964f + k * 1.2566371f;
      poly->Vertices()[k] = eng::Vec3(30 * std::cos(a), 30 * std::sin(a), 0);
    }
    poly->UpdateVertices();
    root->FindChild("plane")->GetComponent<ZoYuragiPlane>()->SetYuragiEnabled(true);
  }
  void TearDown() override {
    // DeltaTime is static and would otherwise carry over into later tests.
    ZoScriptTime::DeltaTime = 0;
    EngineTest::TearDown();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) runner->Step();
  }
  eng::Object* root = nullptr;
};

TEST_F(FixtureSceneTest, EverySpriteKindAndAFadeHalfWay) {
  // The steps add up: the fade picture is taken after 45 + 31 = 76, so changing this count alters
  // both references.
  Steps(45);
  ExpectLooksLike("fixture_sprites.png");
  ScreenFader* fader = ScreenFader::Main();
  ASSERT_NE(fader, nullptr);
  fader->FadeOut(1);
  Steps(31);  // the first step shows alpha 0, then 1/60 per step
  // The tolerance is far below one step's 1/60, so a fade that is one step early or late fails
  // here before the picture is compared.
  EXPECT_NEAR(fader->GetColor().a, 0.5f, 1e-3f);
  ExpectLooksLike("fixture_fade.png");
}

}  // namespace
