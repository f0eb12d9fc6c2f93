// All sound of the game: two looping channels with fades (channel 0 for music) and one-shot sounds
// found by clip name, under one master volume. A single component of the first scene.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ZoAudioElement.h"
#include "engine/Audio.h"
#include "library/Utility/SingletonBehaviour.h"

class ZoAudioManager : public SingletonBehaviour<ZoAudioManager> {
 public:
  static constexpr int AudioElementCount = 2;
  enum class FadeState : int { None = 0, FadeIn = 1, FadeOut = 2 };

  float DefaultFadeTime = 1.0f;  // seconds of Stop()
  // One-shots of one clip sounding at once; a further one cuts the oldest.
  int MaxVoicesPerClip = 4;
  // Every clip the game can play, looked up by the clip's name (scene data).
  std::vector<std::shared_ptr<eng::SoundClip>> audioClipList;

  void PlayOneShot(const std::string& name) { PlayOneShot(name, 1, 1); }
  // Plays the clip once on a new source of this object, removed after clip length / pitch seconds; at
  // MaxVoicesPerClip voices of that clip the oldest is cut first.
  void PlayOneShot(const std::string& name, float volume, float pitch);
  // The clip form; `position` is not used (2D game). Returns the source, or null for a null clip.
  eng::AudioSource* PlayOneShot(const std::shared_ptr<eng::SoundClip>& clip, eng::Vec3 position, float volume,
                                float pitch);
  void Play(const std::string& name, bool looping) { Play(name, looping, 1, 1, 0); }
  // Channel 0.
  void Play(const std::string& name, bool looping, float volume, float pitch, float fadetime);
  void Pause(bool pause);
  void Stop() { Stop(DefaultFadeTime); }
  void Stop(float fadetime);
  // Stops both channels at once and cuts every one-shot still sounding.
  void StopAll();
  // Whether a one-shot of the clip with that name is still sounding.
  bool IsOneShotSounding(const std::string& name) const;

  float MasterVolume() const { return mMasterVolume; }
  // Stores the master volume and sets each channel's volume to it.
  void SetMasterVolume(float v);
  // The first listed clip with that name, or null; nothing is loaded from resources.
  std::shared_ptr<eng::SoundClip> GetAudioClip(const std::string& name) const;
  ZoAudioElement* AudioElement(int i) const { return mAudioElements[static_cast<size_t>(i)].Get(); }

  void OnCreate() override;

 private:
  float mMasterVolume = 1.0f;
  std::array<eng::Ref<ZoAudioElement>, AudioElementCount> mAudioElements;
};
