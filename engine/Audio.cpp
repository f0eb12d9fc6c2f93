/*
 * Decodes sound files into OpenAL buffers and plays them through sources attached to components.
 * Each AudioSource keeps its own playing, paused and time state, advanced by the frame clock, and
 * OpenAL follows that state when a context exists. The shared AudioState says whether there is
 * one, so without it clips still load, run and end on time. Sources and clips should be released
 * before Shutdown, while their OpenAL objects can still be deleted.
 */
#include "engine/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {

namespace {
struct AudioState {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  float master = 1;
};
// Created on first use and shared by clips, sources and device functions; `context` being null is
// the sign of silent running.
AudioState& A() {
  static AudioState a;
  return a;
}
}  // namespace

SoundClip::~SoundClip() {
  // After Shutdown the context is null and no OpenAL call is made.
  if (buffer && A().context) alDeleteBuffers(1, &buffer);
}

namespace Resources {
std::shared_ptr<SoundClip> LoadSoundFile(const std::string& file, const std::string& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
  if (!f) {
    Log::Error("sound " + path + ": cannot decode");
    return nullptr;
  }
  auto clip = std::make_shared<SoundClip>();
  clip->path = path;
  clip->name = std::filesystem::path(path).filename().string();
  clip->frequency = info.samplerate;
  clip->channels = info.channels;
  clip->length = info.samplerate > 0 ? static_cast<float>(info.frames) / static_cast<float>(info.samplerate) : 0;
  // Only mono and stereo data is uploaded. A clip with more channels keeps buffer 0 but has its
  // length, so it plays silently for the right time.
  if (A().context && (info.channels == 1 || info.channels == 2)) {
    std::vector<short> pcm(static_cast<size_t>(info.frames) * info.channels);
    sf_readf_short(f, pcm.data(), info.frames);
    alGenBuffers(1, &clip->buffer);
    alBufferData(clip->buffer, info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(short)), info.samplerate);
  }
  sf_close(f);
  return clip;
}
}  // namespace Resources

// ---- AudioSource ----

void AudioSource::OnCreate() {
  if (PlayOnCreate) Play();
}

void AudioSource::Apply() {
  if (!mSource) return;
  alSourcef(mSource, AL_GAIN, Volume < 0 ? 0 : Volume);
  // OpenAL requires a pitch above zero, hence the small floor.
  alSourcef(mSource, AL_PITCH, Pitch <= 0 ? 0.01f : Pitch);
  alSourcei(mSource, AL_LOOPING, Loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::Play() {
  mTime = 0;
  mPaused = false;
  // Set before the context check, so that IsPlaying and the clock work on the silent device as
  // well.
  mPlaying = Clip != nullptr;
  if (!mPlaying || !A().context) return;
  if (!mSource) alGenSources(1, &mSource);
  // OpenAL refuses to change the buffer of a source that is playing or paused, so it is stopped
  // first.
  alSourceStop(mSource);
  alSourcei(mSource, AL_BUFFER, static_cast<ALint>(Clip->buffer));
  Apply();
  alSourcePlay(mSource);
}

void AudioSource::Stop() {
  mPlaying = false;
  mPaused = false;
  mTime = 0;
  if (mSource) alSourceStop(mSource);
}

void AudioSource::Pause() {
  if (!mPlaying) return;
  mPaused = true;
  if (mSource) alSourcePause(mSource);
}

void AudioSource::UnPause() {
  // The guard matters: alSourcePlay on a source already playing would start it again from the
  // beginning.
  if (!mPaused) return;
  mPaused = false;
  if (mSource) alSourcePlay(mSource);
}

bool AudioSource::IsPlaying() const { return mPlaying && !mPaused; }

void AudioSource::OnFrame() {
  if (!mPlaying || mPaused || !Clip) return;
  // Repeated each frame so that changes to the public Volume, Pitch and Loop fields take effect
  // during playback.
  Apply();
  // The clock of record is the frame clock, so headless runs end clips on the same frame.
  mTime += Time::DeltaTime() * (Pitch > 0 ? Pitch : 0);
  if (Clip->length <= 0) {
    Stop();
  } else if (mTime >= Clip->length) {
    // The overshoot is kept: with a length of 2 s, a time of 2.1 continues at 0.1.
    if (Loop) mTime = std::fmod(mTime, Clip->length);
    else Stop();
  }
}

void AudioSource::OnDeactivate() {
  if (mSource) alSourceStop(mSource);
  mPlaying = false;
}

void AudioSource::OnRemove() {
  if (mSource && A().context) {
    alSourceStop(mSource);
    alDeleteSources(1, &mSource);
  }
  mSource = 0;
}

// ---- device ----

namespace Audio {

bool InitDevice() {
  auto& a = A();
  // A second call keeps the open device.
  if (a.context) return true;
  a.device = alcOpenDevice(nullptr);
  if (!a.device) {
    Log::Warning("audio: no output device; running silent");
    return false;
  }
  a.context = alcCreateContext(a.device, nullptr);
  if (!a.context || !alcMakeContextCurrent(a.context)) {
    Log::Warning("audio: cannot create a context; running silent");
    if (a.context) alcDestroyContext(a.context);
    alcCloseDevice(a.device);
    a.context = nullptr;
    a.device = nullptr;
    return false;
  }
  // Applies a volume chosen before the device was opened; SetMasterVolume only stores it until
  // then.
  alListenerf(AL_GAIN, a.master);
  return true;
}

void InitSilent() {}

void Shutdown() {
  auto& a = A();
  if (a.context) {
    // A context must not be current when it is destroyed, and the device can be closed only after
    // its contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(a.context);
  }
  if (a.device) alcCloseDevice(a.device);
  a.context = nullptr;
  a.device = nullptr;
}

bool HasDevice() { return A().context != nullptr; }

void SetMasterVolume(float v) {
  v = v < 0 ? 0 : (v > 1 ? 1 : v);
  A().master = v;
  if (A().context) alListenerf(AL_GAIN, v);
}

float MasterVolume() { return A().master; }

}  // namespace Audio
}  // namespace eng
