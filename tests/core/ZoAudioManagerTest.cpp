/*
 * Drives the audio manager frame by frame in a headless engine and checks channels, fades, master
 * volume and one-shot sounds. SetUp builds the runner, attaches the manager to a fresh object and
 * gives it two clips; the tests then call the manager and let time pass with Seconds. Looping
 * music is observed on channel 0, which has its own child object, while one-shots appear as extra
 * sources on the manager's own object.
 */
#include "core/ZoAudioManager.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/World.h"
#include "tests/core/CoreTestUtil.h"

namespace {

class ZoAudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    mRunner = std::make_unique<eng::HeadlessRunner>(coretest::HeadlessOptions(mData.Path()));
    ASSERT_TRUE(mRunner->Ok()) << mRunner->Error();
    eng::Object* obj = eng::World::Get().CreateObject("Audio");
    // The world owns the component; mAudio is only a view of it and is valid until the runner is
    // destroyed.
    mAudio = obj->AddComponent<ZoAudioManager>();
    for (const char* path : {"Sounds/bgm_title", "Sounds/se_ok"}) {
      auto clip = eng::Resources::LoadSound(path);
      ASSERT_NE(clip, nullptr) << path;
      mAudio->audioClipList.push_back(clip);
    }
    // The clips are in the list before this first frame, so every test starts from a manager that
    // has run once with both of them.
    mRunner->Step();
  }
  void TearDown() override {
    mRunner.reset();
    eng::Log::SetEcho(true);
  }
  // Time passes in frames of 1/60 s, so 0.5 s is 30 steps. Rounding keeps a product such as
  // 62.9999 from being cut to one frame less.
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i) mRunner->Step();
  }
  // The channels' sources sit on child objects and are not counted here, so this is the number of
  // one-shots alone.
  size_t OneShots() const { return mAudio->GetObject()->GetComponents<eng::AudioSource>().size(); }
  // Play calls without a channel argument end up on this one.
  eng::AudioSource* Channel0() const { return mAudio->AudioElement(0)->AudioSource(); }

  coretest::TempDir mData;
  std::unique_ptr<eng::HeadlessRunner> mRunner;
  ZoAudioManager* mAudio = nullptr;
};

TEST_F(ZoAudioManagerTest, ChannelsAreChildObjectsWithTheirOwnSources) {
  ASSERT_NE(mAudio->GetObject()->FindChild("audio0"), nullptr);
  ASSERT_NE(mAudio->GetObject()->FindChild("audio1"), nullptr);
  EXPECT_NE(mAudio->AudioElement(1)->AudioSource(), nullptr);
  EXPECT_EQ(ZoAudioManager::Instance(), mAudio);
}

TEST_F(ZoAudioManagerTest, PlayingThePlayingClipAgainDoesNotRestartIt) {
  mAudio->Play("bgm_title", true);
  Seconds(0.5f);
  const float before = Channel0()->Time();
  EXPECT_GT(before, 0.4f);
  // The second call must still take over the new volume, although the position runs on.
  mAudio->Play("bgm_title", true, 0.5f, 1, 0);
  mRunner->Step();
  EXPECT_GT(Channel0()->Time(), before);
  EXPECT_FLOAT_EQ(Channel0()->Volume, 0.5f);
}

TEST_F(ZoAudioManagerTest, FadeInReachesTheTargetVolume) {
  mAudio->Play("bgm_title", true, 0.8f, 1, 1.0f);
  EXPECT_FLOAT_EQ(Channel0()->Volume, 0.0f);
  Seconds(0.5f);
  // Half of the one-second fade gives 0.8 * 0.5 = 0.4. The tolerance covers one frame of the ramp,
  // 0.8 / 60 or about 0.013.
  EXPECT_NEAR(Channel0()->Volume, 0.4f, 0.02f);
  // 0.5 + 0.6 s lies past the end of the fade, so the volume has to be exactly the target and not
  // overshoot it.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(Channel0()->Volume, 0.8f);
  EXPECT_TRUE(Channel0()->IsPlaying());
}

TEST_F(ZoAudioManagerTest, StopWithFadeStopsAtZeroAndUnpauseRestartsSilently) {
  mAudio->Play("bgm_title", true);
  mRunner->Step();
  mAudio->Stop(2);
  // The name is cleared at once, while the source plays on through the fade. "?" tells an absent
  // value from the empty name.
  EXPECT_EQ(mAudio->AudioElement(0)->PlayingAudio().value_or("?"), "");
  Seconds(1.0f);
  EXPECT_TRUE(Channel0()->IsPlaying());
  // 1.0 + 1.05 s is just past the two-second fade.
  Seconds(1.05f);
  EXPECT_FALSE(Channel0()->IsPlaying());
  EXPECT_FLOAT_EQ(Channel0()->Volume, 0.0f);
  mAudio->Pause(false);
  EXPECT_TRUE(Channel0()->IsPlaying());
  EXPECT_FLOAT_EQ(Channel0()->Volume, 0.0f);
}

TEST_F(ZoAudioManagerTest, MasterVolumeSetsEachChannelsVolume) {
  mAudio->Play("bgm_title", true, 0.8f, 1, 0);
  mAudio->SetMasterVolume(0.5f);
  // The master volume replaces the channel's volume: 0.5, not 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(Channel0()->Volume, 0.5f);
  mAudio->Play("se_ok", false, 0.8f, 1, 0);  // a new clip is scaled by the master volume
  EXPECT_FLOAT_EQ(Channel0()->Volume, 0.4f);
}

TEST_F(ZoAudioManagerTest, OneShotIsRemovedAfterItsLengthOverPitch) {
  const float length = mAudio->GetAudioClip("se_ok")->length;
  // The first wait below is length / 2 - 2/60 s; a clip of 0.1 s or less would leave hardly a
  // frame for it.
  ASSERT_GT(length, 0.1f);
  mAudio->PlayOneShot("se_ok", 1, 2);
  EXPECT_EQ(OneShots(), 1u);
  // Pitch 2 halves the playing time. This stops two frames before the end, and the three frames
  // that follow go one past it.
  Seconds(length / 2 - 2.0f / 60);
  EXPECT_EQ(OneShots(), 1u);
  Seconds(3.0f / 60);
  EXPECT_EQ(OneShots(), 0u);
}

TEST_F(ZoAudioManagerTest, StopAllCutsOneShotsAndUnknownClipsPlayNothing) {
  mAudio->PlayOneShot("se_ok");
  mAudio->Play("bgm_title", true);
  mAudio->StopAll();
  mRunner->Step();
  EXPECT_EQ(OneShots(), 0u);
  EXPECT_FALSE(Channel0()->IsPlaying());
  Seconds(1.0f);  // the cut one-shot's clean-up finds nothing
  eng::Log::Clear();
  mAudio->PlayOneShot("no_such_clip");
  EXPECT_EQ(OneShots(), 0u);
  EXPECT_TRUE(eng::Log::Contains("I audio play one shot:no_such_clip"));
  mAudio->Play("no_such_clip", true);
  // The channel keeps the requested name even though there is no such clip.
  EXPECT_EQ(mAudio->AudioElement(0)->PlayingAudio().value_or(""), "no_such_clip");
}

// A clip played in every frame (a held button) keeps its newest voices only; another clip is not cut.
TEST_F(ZoAudioManagerTest, OneClipSoundsWithAtMostItsVoiceCap) {
  mAudio->MaxVoicesPerClip = 3;
  // This voice must survive the ten that follow, because the cap counts each clip by itself.
  mAudio->PlayOneShot("bgm_title");
  std::vector<eng::AudioSource*> voices;
  // All ten start within one frame. Seven of them are removed again, so of these pointers only the
  // last may be used after the Step.
  for (int i = 0; i < 10; ++i) voices.push_back(mAudio->PlayOneShot(mAudio->GetAudioClip("se_ok"), {}, 1, 1));
  mRunner->Step();
  size_t playing = 0;
  for (eng::AudioSource* s : mAudio->GetObject()->GetComponents<eng::AudioSource>())
    if (s->IsPlaying() && s->Clip == mAudio->GetAudioClip("se_ok")) ++playing;
  EXPECT_EQ(playing, 3u);
  EXPECT_EQ(OneShots(), 4u);  // the three newest and the other clip
  EXPECT_TRUE(voices.back()->IsPlaying());
}

}  // namespace

TEST_F(ZoAudioManagerTest, OneShotSoundsByClipNameUntilItEnds) {
  const float length = mAudio->GetAudioClip("se_ok")->length;
  EXPECT_FALSE(mAudio->IsOneShotSounding("se_ok"));
  mAudio->Play("bgm_title", true);  // a channel's clip is no one-shot
  mRunner->Step();
  EXPECT_FALSE(mAudio->IsOneShotSounding("bgm_title"));
  mAudio->PlayOneShot("se_ok");
  EXPECT_TRUE(mAudio->IsOneShotSounding("se_ok"));
  // The whole name has to match; a prefix of a sounding clip is not enough.
  EXPECT_FALSE(mAudio->IsOneShotSounding("se_o"));
  // Two frames beyond the length leave room for the clean-up.
  Seconds(length + 2.0f / 60);
  EXPECT_FALSE(mAudio->IsOneShotSounding("se_ok"));
}
