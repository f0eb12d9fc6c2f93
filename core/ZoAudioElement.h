// One audio channel of the audio manager: an audio source on its own child object, with a volume fade.
#pragma once
#include <optional>
#include <string>

#include "engine/Audio.h"
#include "engine/Object.h"

class ZoAudioManager;

class ZoAudioElement : public eng::Component {
 public:
  // Starts the clip unless it is already the channel's clip; fadetime (seconds) fades in from 0.
  // A repeated Play of the playing clip only sets its volume.
  void Play(const std::string& name, bool looping, float volume, float pitch, float fadetime);
  // Stops at once (0) or fades to 0 over fadetime seconds and stops.
  void Stop(float fadetime);
  // true pauses the source; false resumes it, or restarts a stopped clip at its last volume.
  void Pause(bool pause);

  ZoAudioManager* AudioManager() const { return mAudioManager.Get(); }
  void SetAudioManager(ZoAudioManager* m);
  eng::AudioSource* AudioSource() const { return mAudioSource.Get(); }
  // The clip name last played; "" after a stop; nothing before the first play.
  const std::optional<std::string>& PlayingAudio() const { return mPlayingAudio; }
  bool FadeRunning() const { return mFadeRunning; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  void StartFade(float from, float to, float seconds, bool stopWhenZero);

  eng::Ref<ZoAudioManager> mAudioManager;
  eng::Ref<eng::AudioSource> mAudioSource;
  float mFadeTime = 0;
  float mElapsedTime = 0;
  float mStartVolume = 0;
  float mEndVolume = 0;
  bool mFadeRunning = false;
  bool mStopWhenVolumeZero = false;
  bool mPaused = false;
  std::optional<std::string> mPlayingAudio;
};
