/*
 * Tests the screen fade both by its colour and by the pixels it leaves. FadeIn or FadeOut starts a
 * fade, and each later Frame call sets the alpha from the time passed. The pixel tests instead
 * step the whole engine and read the screen back. ScreenFader::Main gives static callers such as
 * SetColorMain the current fader, or null when there is none.
 */
#include "presentation/ScreenFader.h"

#include "PresentationTestKit.h"

namespace {
using namespace presentation_test;

class ScreenFaderTest : public EngineTest {
 protected:
  ScreenFader* MakeFader(eng::Color fadeColor) {
    eng::Object* cam = AddMainCamera();
    auto* f = cam->AddComponent<ScreenFader>();
    f->FadeColor = fadeColor;
    return f;
  }
};

struct FadeCase {
  const char* name;
  bool fadeOut;
  float duration;
  float delta;
  std::vector<float> alphas;  // alpha after each step
  int endStep;                // the step after which FadeRunning is false (1-based)
};

TEST_F(ScreenFaderTest, StepsFollowTheFrameTime) {
  // The first step shows the starting alpha and time counts from the second. For 0.5 s in steps of
  // 0.3 s that gives 0, then 0.3/0.5 = 0.6, then 0.6 s is past the end and the alpha stops at 1. A
  // fade of no length reaches its end in the first step.
  const FadeCase cases[] = {
      {"out 1s at 0.25", true, 1.0f, 0.25f, {0, 0.25f, 0.5f, 0.75f, 1}, 5},
      {"in 1s at 0.25", false, 1.0f, 0.25f, {1, 0.75f, 0.5f, 0.25f, 0}, 5},
      {"in 0s", false, 0.0f, 0.25f, {0}, 1},
      {"out 0s", true, 0.0f, 0.25f, {1}, 1},
      {"out 0.5s at 0.3", true, 0.5f, 0.3f, {0, 0.6f, 1}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* f = MakeFader(eng::Color(0.2f, 0.4f, 0.6f, 1));
    eng::Time::Reset(c.delta);
    if (c.fadeOut) f->FadeOut(c.duration);
    else f->FadeIn(c.duration);
    EXPECT_TRUE(f->FadeRunning());
    for (size_t i = 0; i < c.alphas.size(); ++i) {
      Frame(f);
      EXPECT_NEAR(f->GetColor().a, c.alphas[i], 1e-6f) << "step " << i + 1;
      EXPECT_EQ(f->FadeRunning(), static_cast<int>(i + 1) < c.endStep) << "step " << i + 1;
    }
    // The end colour is exact and the channels are those of FadeColor.
    EXPECT_EQ(f->GetColor().r, 0.2f);
    EXPECT_EQ(f->GetColor().a, c.fadeOut ? 1.0f : 0.0f);
    // Empties the world so that the next case's camera and fader are the only ones; f must not be
    // used after this.
    eng::World::Get().Reset();
  }
}

TEST_F(ScreenFaderTest, ZeroLengthFadeOutCoversTheScreenOnTheNextFrame) {
  auto* f = MakeFader(eng::Color(0, 0, 0, 1));
  eng::Camera::Main()->BackgroundColor = eng::Color(0, 1, 0, 1);
  // The overlay starts fully clear, so black pixels can come only from the fade.
  f->SetColor(eng::Color(0, 0, 0, 0));
  f->FadeOut(0);
  // One step both runs the fader and draws, so the finished fade must already be on the screen
  // read below.
  runner->Step();
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(eng::Renderer::ReadScreen(px, w, h));
  EXPECT_FALSE(f->FadeRunning());
  // The green background is covered in black everywhere.
  EXPECT_EQ(px[0] & 0x00ffffffu, 0u);
  EXPECT_EQ(px[static_cast<size_t>(h / 2) * w + w / 2] & 0x00ffffffu, 0u);
}

TEST_F(ScreenFaderTest, OverlayCoversTheSceneAndNothingAtAlphaZero) {
  eng::Object* cam = AddMainCamera();
  cam->GetComponent<eng::Camera>()->BackgroundColor = eng::Color(0, 1, 0, 1);
  auto* f = cam->AddComponent<ScreenFader>();
  f->FadeColor = eng::Color(1, 0, 0, 1);
  auto centre = [] {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(eng::Renderer::ReadScreen(px, w, h));
    // The mask drops the alpha byte. Red is the lowest byte, so pure red reads 0x0000ff.
    return px[static_cast<size_t>(h / 2) * w + w / 2] & 0x00ffffffu;
  };
  f->SetColor(eng::Color(1, 0, 0, 0));
  runner->Step();
  EXPECT_EQ(centre(), 0x00ff00u);  // green background, no overlay
  f->SetColor(eng::Color(1, 0, 0, 1));
  runner->Step();
  EXPECT_EQ(centre(), 0x0000ffu);  // red overlay
  // A negative alpha draws nothing, just like zero.
  f->SetColor(eng::Color(1, 0, 0, -0.5f));
  runner->Step();
  EXPECT_EQ(centre(), 0x00ff00u);
}

TEST_F(ScreenFaderTest, InitialFadeEndFadeAndSetColorMain) {
  eng::Object* cam = AddMainCamera();
  // A template sets fields before creation; here the fader is created covered by its own default.
  auto* f = cam->AddComponent<ScreenFader>();
  EXPECT_EQ(ScreenFader::Main(), f);
  f->FadeColor = eng::Color(0, 0, 0, 1);
  eng::Time::Reset(0.25f);
  f->FadeIn(1);
  Frame(f);
  Frame(f);
  EXPECT_NEAR(f->GetColor().a, 0.75f, 1e-6f);
  f->EndFade();
  Frame(f);
  EXPECT_FALSE(f->FadeRunning());
  EXPECT_NEAR(f->GetColor().a, 0.75f, 1e-6f);  // frozen

  // The restarted fade begins again at alpha 1. SetColorMain changes the colour but not the fade's
  // clock, so the next step still works out 1 - 0.25/1 = 0.75.
  f->FadeIn(1);
  Frame(f);
  ScreenFader::SetColorMain(eng::Color(0, 0, 0, 0));
  EXPECT_EQ(f->GetColor().a, 0.0f);
  Frame(f);  // the running fade writes over it
  EXPECT_NEAR(f->GetColor().a, 0.75f, 1e-6f);
}

TEST_F(ScreenFaderTest, MainIsNullWithoutAFaderAndFollowsDestruction) {
  EXPECT_EQ(ScreenFader::Main(), nullptr);
  ScreenFader::SetColorMain(eng::Color(1, 1, 1, 1));  // nothing to colour; no crash
  eng::Object* cam = AddMainCamera();
  auto* f = cam->AddComponent<ScreenFader>();
  EXPECT_EQ(ScreenFader::Main(), f);
  eng::World::Get().Destroy(cam);
  // The step lets the engine carry out the destruction before Main is asked again.
  runner->Step();
  EXPECT_EQ(ScreenFader::Main(), nullptr);
}

}  // namespace
