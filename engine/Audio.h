// Audio: clips decoded with libsndfile, played by OpenAL Soft with volume and pitch. Headless runs
// use a silent device: playback positions still advance with the frame clock, so timing is the same.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Object.h"

namespace eng {

class SoundClip {
 public:
  ~SoundClip();
  std::string path;
  std::string name;   // file name without folder and extension
  float length = 0;   // seconds at pitch 1
  int frequency = 0;
  int channels = 0;
  uint32_t buffer = 0;  // OpenAL buffer, 0 on the silent device
};

class AudioSource : public Component {
 public:
  std::shared_ptr<SoundClip> Clip;
  float Volume = 1;
  float Pitch = 1;
  bool Loop = false;
  bool PlayOnCreate = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  float Time() const { return mTime; }  // seconds into the clip

  void OnCreate() override;
  void OnFrame() override;
  void OnRemove() override;
  void OnDeactivate() override;

 private:
  void Apply();
  uint32_t mSource = 0;
  bool mPlaying = false;
  bool mPaused = false;
  float mTime = 0;
};

namespace Audio {
bool InitDevice();   // OpenAL device; false (silent) when none
void InitSilent();
void Shutdown();
bool HasDevice();
void SetMasterVolume(float v);  // 0..1
float MasterVolume();
}  // namespace Audio

}  // namespace eng
