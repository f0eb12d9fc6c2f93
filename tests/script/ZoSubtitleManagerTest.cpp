// The subtitle overlay: off in a language written vertically; fades in engine time from a fixed start.
#include <gtest/gtest.h>

#include "core/ZoLocalization.h"
#include "script/runner/ZoSubtitleManager.h"
#include "tests/script/ScriptTestUtil.h"

namespace {

using scripttest::Script;

// Makes a fresh subtitle component for each test but leaves Init to the test, because the language
// has to be chosen before Init runs.
class SubtitleTest : public scripttest::ScriptFixture {
 protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    // The language is static and outlives the test, so TearDown puts this value back.
    mSaved = ZoLocalization::language;
    mSubtitles = eng::World::Get().CreateObject("Subtitles")->AddComponent<ZoSubtitleManager>();
  }
  void TearDown() override {
    ZoLocalization::language = mSaved;
    ScriptFixture::TearDown();
  }
  void Horizontal() {
    ZoLocalization::language = ZoLocalization::Language::English;
    mSubtitles->Init();
  }
  ZoLocalization::Language mSaved{};
  ZoSubtitleManager* mSubtitles = nullptr;
};

TEST_F(SubtitleTest, AVerticalLanguageIgnoresEveryRequest) {
  ZoLocalization::language = ZoLocalization::Language::Chinese_Simplified;
  mSubtitles->Init();
  mSubtitles->Show("hello", true, 0);
  std::string text = "x";
  // The text starts as "x", so an empty result shows that IsShow clears it even when it returns
  // false.
  EXPECT_FALSE(mSubtitles->IsShow(text));
  EXPECT_EQ(text, "");
  EXPECT_EQ(mSubtitles->CanvasAlpha(), 0);
}

TEST_F(SubtitleTest, ShowFadesOverTheScriptsMillisecondsOrTheDefault) {
  struct Case {
    const char* tag;
    // Frames run at 60 per second: 500 ms is 30 frames, and the default's 12 frames are 0.2 s.
    int framesToOpaque;  // 0: at once
  };
  for (const Case& c : {Case{"<showSubtitle fade=\"500\"/>", 30}, Case{"<showSubtitle/>", 12},
                        Case{"<showSubtitle immediate=\"true\"/>", 0}}) {
    SCOPED_TRACE(c.tag);
    // Rebuilds the world for each row, so the alpha left by one fade cannot count for the next.
    TearDown();
    SetUp();
    Horizontal();
    Start(Script(std::string(c.tag) + "<frame count=\"100\"/>"));
    Frame();
    int frames = 0;
    // The cap ends the loop if the overlay never turns opaque; 100 is then far from each expected
    // count.
    while (mSubtitles->CanvasAlpha() < 1 && frames < 100) {
      Frame();
      ++frames;
    }
    EXPECT_NEAR(frames, c.framesToOpaque, 1);
    std::string text;
    EXPECT_TRUE(mSubtitles->IsShow(text));
  }
}

TEST_F(SubtitleTest, HideDuringAShowFadeJumpsToOpaqueAndFalls) {
  Horizontal();
  mSubtitles->Show("line", false, 1);
  Frame();
  Frame();
  // Two frames of a one-second fade give an alpha near 0.03, so the 1 after Hide can only be a
  // jump.
  ASSERT_LT(mSubtitles->CanvasAlpha(), 0.5f);
  mSubtitles->Hide(false, 0.5f);
  EXPECT_EQ(mSubtitles->CanvasAlpha(), 1);
  // Half a second is 30 frames; one more covers rounding in the summed frame times.
  for (int i = 0; i < 31; ++i) Frame();
  EXPECT_EQ(mSubtitles->CanvasAlpha(), 0);
  std::string text = "x";
  EXPECT_FALSE(mSubtitles->IsShow(text));
  EXPECT_EQ(text, "");
}

TEST_F(SubtitleTest, NothingInAPreview) {
  Horizontal();
  Start(Script("<showSubtitle immediate=\"true\"/><frame count=\"100\"/>"));
  // Set before the first frame, since that frame runs the tag.
  mManager->SetPreviewMode(true);
  Frame();
  std::string text;
  EXPECT_FALSE(mSubtitles->IsShow(text));
}

}  // namespace
