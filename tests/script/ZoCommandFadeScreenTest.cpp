// The commands that reach outside the script: the script's white fader, the audio channels and the drag
// behaviour.
#include <gtest/gtest.h>

#include "core/ZoAudioManager.h"
#include "engine/Resources.h"
#include "presentation/SpriteUtil.h"
#include "script/motion/ZoTweener.h"
#include "script/ZoDragControl.h"
#include "tests/script/ScriptTestUtil.h"

namespace {

using scripttest::Script;

// Adds an audio manager to the script fixture, so that sound commands have channels to act on.
class RunnerCommandTest : public scripttest::ScriptFixture {
 protected:
  // The base set-up has to come first: it resets the world, and an audio object made before that
  // would be lost.
  void SetUp() override {
    ScriptFixture::SetUp();
    eng::Object* obj = eng::World::Get().CreateObject("Audio");
    mAudio = obj->AddComponent<ZoAudioManager>();
    for (const char* path : {"Sounds/bgm_title", "Sounds/se_ok"})
      if (auto clip = eng::Resources::LoadSound(path)) mAudio->audioClipList.push_back(clip);
  }
  size_t OneShots() const { return mAudio->GetObject()->GetComponents<eng::AudioSource>().size(); }
  // Tells a channel that has never played, "(never)", from one whose sound has ended, which gives
  // an empty string.
  std::string Channel(int i) const { return mAudio->AudioElement(i)->PlayingAudio().value_or("(never)"); }
  ZoAudioManager* mAudio = nullptr;
};

// The first 39 frames run counts 0 to 38: past the 30 of the fade-out, short of the label at 40.
// Thirty more reach count 68, past 40 + 12, so the fade-in is over too. A single tweener on the
// fader shows that the second fade added no other.
TEST_F(RunnerCommandTest, TwoFadesReuseOneFaderAndEndWhiteOrClear) {
  Start(Script("<fadeScreen kind=\"fadeout\" duration=\"30\"/><frame count=\"40\"/><fadeScreen kind=\"fadein\" "
               "duration=\"12\"/><frame count=\"90\"/>"));
  Frame();
  eng::Object* fader = Find("_fader");
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->Tag(), "ZoObject");
  EXPECT_EQ(fader->Parent(), mRoot);
  EXPECT_EQ(fader->Layer(), 8);  // the trim window is on
  for (int i = 0; i < 38; ++i) Frame();
  EXPECT_FLOAT_EQ(SpriteUtil::GetVerticesColor(fader).a, 1);  // white
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Find("_fader"), fader);
  EXPECT_FLOAT_EQ(SpriteUtil::GetVerticesColor(fader).a, 0);
  EXPECT_EQ(fader->GetComponents<ZoTweener>().size(), 1u);
}

TEST_F(RunnerCommandTest, FadeEndMakesTheFaderAndChangesNothing) {
  Start(Script("<fadeScreen kind=\"fadeend\"/><frame count=\"10\"/>"));
  Frame();
  Frame();
  eng::Object* fader = Find("_fader");
  ASSERT_NE(fader, nullptr);
  EXPECT_FLOAT_EQ(SpriteUtil::GetVerticesColor(fader).a, 0);
}

// Each Frame() is one count here: the first runs count 0, two more reach the label at 2, and two
// more the label at 4 with the endSound. Its fade of 1 second takes 60 frames, which the last 70
// cover.
TEST_F(RunnerCommandTest, SoundsByTrackAndLoop) {
  Start(Script("<beginSound track=\"2\" name=\"bgm_title\" loop=\"true\"/>"
               "<beginSound track=\"1\" name=\"se_ok\"/>"
               "<frame count=\"2\"/><beginSound track=\"1\" name=\"bgm_title\" loop=\"true\"/>"
               "<frame count=\"4\"/><endSound/><frame count=\"200\"/>"));
  Frame();
  EXPECT_EQ(Channel(0), "(never)");  // track 2 plays nothing
  EXPECT_EQ(Channel(1), "(never)");  // a one-shot ignores its track
  EXPECT_EQ(OneShots(), 1u);
  Frame();
  Frame();
  EXPECT_EQ(Channel(1), "bgm_title");
  Frame();
  Frame();
  EXPECT_TRUE(mAudio->AudioElement(1)->FadeRunning());  // the default fade of 1 second
  for (int i = 0; i < 70; ++i) Frame();
  EXPECT_EQ(Channel(1), "");
}

// The first frame runs count 0 and five more pass the label at 3, where both endDrag commands run
// in the same tick.
TEST_F(RunnerCommandTest, DragIsAddedAndRemoved) {
  Start(Script("<useEmpty id=\"box\"/><beginDrag id=\"box\" range=\"0,0,100,50\" rewind=\"true\" moveScale=\"2\"/>"
               "<frame count=\"3\"/><endDrag id=\"box\"/><endDrag id=\"box\"/><frame count=\"9\"/>"));
  Frame();
  auto* drag = Find("box")->GetComponent<ZoDragControl>();
  ASSERT_NE(drag, nullptr);
  EXPECT_TRUE(drag->UseRange);
  EXPECT_EQ(drag->Range, eng::Rect(0, 0, 100, 50));
  EXPECT_TRUE(drag->Rewind);
  EXPECT_EQ(drag->MoveScale, 2);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Find("box")->GetComponent<ZoDragControl>(), nullptr);
  EXPECT_EQ(mManager->LastResult(), ZoResult::Success);  // the second endDrag finds nothing to remove
}

TEST_F(RunnerCommandTest, DragOnAMissingObjectAndInAPreview) {
  Start(Script("<beginDrag id=\"nobody\"/><var name=\"after\" value=\"1\"/><frame count=\"9\"/>"));
  Frame();
  EXPECT_EQ(mManager->LastResult(), ZoResult::ObjectNotFoundError);
  EXPECT_EQ(mManager->GetVariable("after"), 0);

  // The second half needs a new world, since Start() makes another runner object. SetUp() also
  // renews mAudio, whose object went with the old world.
  TearDown();
  SetUp();
  Start(Script("<useEmpty id=\"box\"/><beginDrag id=\"box\"/><frame count=\"9\"/>"));
  // Set before the first frame, because that is when the commands run.
  mManager->SetPreviewMode(true);
  Frame();
  EXPECT_EQ(Find("box")->GetComponent<ZoDragControl>(), nullptr);
  EXPECT_EQ(mManager->LastResult(), ZoResult::Success);
}

}  // namespace
