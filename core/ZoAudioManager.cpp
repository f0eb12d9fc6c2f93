/*
 * Builds the channel elements as child objects and finds clips by name for them and for one-shots.
 * Channel sound goes through the elements, while each one-shot gets an audio source on the
 * manager's own object, so that object's components are what the voice count, StopAll and
 * IsOneShotSounding go through. The elements read the master volume back through the singleton
 * when they play a clip.
 */
#include "core/ZoAudioManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/CoroutineCommon.h"
#include "library/Utility/Register.h"

void ZoAudioManager::OnCreate() {
  for (int i = 0; i < AudioElementCount; ++i) {
    eng::Object* child = eng::World::Get().CreateObject("audio" + std::to_string(i), GetObject());
    ZoAudioElement* element = child->AddComponent<ZoAudioElement>();
    element->SetAudioManager(this);
    mAudioElements[static_cast<size_t>(i)] = element;
  }
}

std::shared_ptr<eng::SoundClip> ZoAudioManager::GetAudioClip(const std::string& name) const {
  for (const auto& clip : audioClipList)
    if (clip && clip->name == name) return clip;
  return nullptr;
}

// An unknown name is logged but plays nothing.
void ZoAudioManager::PlayOneShot(const std::string& name, float volume, float pitch) {
  eng::Log::Info("audio play one shot:" + name);
  auto clip = GetAudioClip(name);
  if (!clip) return;
  PlayOneShot(clip, eng::Vec3{}, volume, pitch);
}

eng::AudioSource* ZoAudioManager::PlayOneShot(const std::shared_ptr<eng::SoundClip>& clip, eng::Vec3 /*position*/,
                                              float volume, float pitch) {
  if (!clip) return nullptr;
  int voices = 0;
  for (eng::AudioSource* s : GetObject()->GetComponents<eng::AudioSource>())
    if (s->Clip == clip && s->IsPlaying()) ++voices;
  for (eng::AudioSource* s : GetObject()->GetComponents<eng::AudioSource>()) {  // oldest first
    // Cuts until one voice is free: with a limit of 4 and 4 sounding, one is stopped and the new
    // one makes 4 again. A limit below 1 counts as 1.
    if (voices < std::max(MaxVoicesPerClip, 1)) break;
    if (s->Clip != clip || !s->IsPlaying()) continue;
    s->Stop();
    eng::Destroy(s);
    --voices;
  }
  eng::AudioSource* src = GetObject()->AddComponent<eng::AudioSource>();
  src->Clip = clip;
  src->Volume = mMasterVolume * volume;
  src->Pitch = pitch;
  src->Loop = false;
  src->Play();
  // A clip of 2 seconds at pitch 2 is over after 1 second; a pitch of 0 or less falls back to the
  // plain length.
  const float seconds = pitch > 0 ? clip->length / pitch : clip->length;
  // The source may be gone before the wait ends, cut by a later one-shot or by StopAll, so the
  // callback asks the reference again.
  eng::Ref<eng::AudioSource> ref(src);
  Quarvo::Utility::CoroutineCommon::CallWaitForSeconds(seconds, [ref] {
    if (eng::AudioSource* s = ref.Get()) eng::Destroy(s);
  });
  return src;
}

void ZoAudioManager::Play(const std::string& name, bool looping, float volume, float pitch, float fadetime) {
  if (ZoAudioElement* e = AudioElement(0)) e->Play(name, looping, volume, pitch, fadetime);
}

void ZoAudioManager::Pause(bool pause) {
  for (auto& e : mAudioElements)
    if (e) e->Pause(pause);
}

void ZoAudioManager::Stop(float fadetime) {
  for (auto& e : mAudioElements)
    if (e) e->Stop(fadetime);
}

void ZoAudioManager::StopAll() {
  Stop(0);
  for (eng::AudioSource* src : GetObject()->GetComponents<eng::AudioSource>()) {
    src->Stop();
    eng::Destroy(src);
  }
}

bool ZoAudioManager::IsOneShotSounding(const std::string& name) const {
  for (eng::AudioSource* src : GetObject()->GetComponents<eng::AudioSource>())
    if (src->Clip && src->Clip->name == name && src->IsPlaying()) return true;
  return false;
}

void ZoAudioManager::SetMasterVolume(float v) {
  mMasterVolume = v;
  for (auto& e : mAudioElements)
    if (e && e->AudioSource()) e->AudioSource()->Volume = v;
}

ZO_REGISTER(ZoAudioManager) {
  Field("DefaultFadeTime", &ZoAudioManager::DefaultFadeTime);
  Field("MaxVoicesPerClip", &ZoAudioManager::MaxVoicesPerClip);
  Field("audioClipList", &ZoAudioManager::audioClipList);
}
