/*
 * Plays one named clip at a time on an audio source and moves its volume over time. Play and Stop
 * can set up a fade; OnFrame then carries it out frame by frame and stops the source when a
 * fade-out ends. mPaused separates a source halted by Pause from one that was stopped, so
 * Pause(false) can choose between resuming and restarting.
 */
#include "core/ZoAudioElement.h"

#include "engine/Log.h"

#include <algorithm>

#include "core/ZoAudioManager.h"
#include "engine/Time.h"
#include "library/Utility/Register.h"

void ZoAudioElement::SetAudioManager(ZoAudioManager* m) { mAudioManager = m; }

void ZoAudioElement::OnCreate() { mAudioSource = GetObject()->AddComponent<eng::AudioSource>(); }

void ZoAudioElement::StartFade(float from, float to, float seconds, bool stopWhenZero) {
  mStartVolume = from;
  mEndVolume = to;
  mFadeTime = seconds;
  mElapsedTime = 0;
  mStopWhenVolumeZero = stopWhenZero;
  mFadeRunning = true;
}

void ZoAudioElement::Play(const std::string& name, bool looping, float volume, float pitch, float fadetime) {
  eng::AudioSource* src = mAudioSource.Get();
  if (!src) return;
  ZoAudioManager* manager = ZoAudioManager::Instance();
  const float master = manager ? manager->MasterVolume() : 1.0f;
  if (!mPlayingAudio || *mPlayingAudio != name) {
    eng::Log::Info("audio play:" + name);
    src->Stop();
    src->Clip = manager ? manager->GetAudioClip(name) : nullptr;
    src->Pitch = pitch;
    src->Loop = looping;
    src->Play();
    mPaused = false;
    mPlayingAudio = name;
    if (fadetime != 0) {
      StartFade(0, master * volume, fadetime, false);
      src->Volume = 0;
      return;
    }
    // Cancels a fade-out left by Stop, which would otherwise silence and stop the new clip.
    mFadeRunning = false;
  }
  src->Volume = master * volume;
}

void ZoAudioElement::Stop(float fadetime) {
  eng::AudioSource* src = mAudioSource.Get();
  if (src) {
    if (fadetime == 0) {
      mFadeRunning = false;
      src->Stop();
      mPaused = false;
    } else {
      StartFade(src->Volume, 0, fadetime, true);
    }
  }
  // Cleared at once, even while a fade-out still sounds, so playing the same name again restarts
  // it.
  mPlayingAudio = std::string();
}

void ZoAudioElement::Pause(bool pause) {
  eng::AudioSource* src = mAudioSource.Get();
  if (!src) return;
  if (pause) {
    if (src->IsPlaying()) {
      src->Pause();
      mPaused = true;
    }
  } else if (mPaused) {
    src->UnPause();
    mPaused = false;
  } else if (!src->IsPlaying() && src->Clip) {
    src->Play();  // a stopped channel starts its clip again at its last volume
  }
}

void ZoAudioElement::OnFrame() {
  if (!mFadeRunning) return;
  eng::AudioSource* src = mAudioSource.Get();
  if (!src) return;
  mElapsedTime += eng::Time::DeltaTime();
  // A fade time of zero or less counts as finished, which avoids the division. From 0.8 to 0 over
  // 2 seconds, 0.5 seconds in, t is 0.25 and the volume 0.6.
  const float t = mFadeTime > 0 ? std::clamp(mElapsedTime / mFadeTime, 0.0f, 1.0f) : 1.0f;
  src->Volume = mStartVolume + (mEndVolume - mStartVolume) * t;
  if (t >= 1.0f) {
    mFadeRunning = false;
    if (src->Volume == 0 && mStopWhenVolumeZero) {
      src->Stop();
      mPaused = false;
      mStopWhenVolumeZero = false;
    }
  }
}

ZO_REGISTER(ZoAudioElement) {}
