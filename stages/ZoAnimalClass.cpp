// Roll call for two: ten names are called one after another in the call box and each pupil answers in
// turn. The seventh name is player 1's and the tenth player 2's: each must answer through their hook
// while their own name is up, and at no other time. The roll runs on a fixed timing of frames; the
// elephant's pictures are found and hidden but no name is the elephant's.
#include <array>
#include <string>

#include "core/ZoAudioElement.h"
#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr float FRAME = 1.0f / 60;
// Frames at 60 a second.
constexpr int OPEN_FRAMES = 100;   // before the first name
constexpr int CALL_FRAMES = 100;   // a name is up before its pupil answers
constexpr int RESP_FRAMES = 50;    // the answer
constexpr int DELA_FRAMES = 50;    // the pause before the next name
constexpr int NAMES = 10;
constexpr int PLAYER1_NAME = 6;    // nameSequence of the seventh name
constexpr int PLAYER2_NAME = 9;    // ... of the tenth
// The kit has no "se_move2": each pupil answers with its "hai".
constexpr const char* ANSWER_SOUND = "se_hai";
}  // namespace

class ZoAnimalClass final : public ZoScriptObject {
 public:
  float tempCall = 0;  // seconds
  float tempResp = 0;
  float tempDela = 0;
  int nameSequence = 0;
  bool IsCorrectTiming1 = false;
  bool IsCorrectTiming2 = false;
  int InternalResult1 = -1;  // -1 no answer yet, 1 answered in time, 0 out of time
  int InternalResult2 = -1;
  bool IsSuccessVore1 = false;
  bool IsSuccessVore2 = false;

  void VoreResponse() { Respond(IsCorrectTiming1, InternalResult1, IsSuccessVore1); }
  void Vore2Response() { Respond(IsCorrectTiming2, InternalResult2, IsSuccessVore2); }
  void OnFinish() {
    if (ZoCommandManager* m = CommandManager()) m->SetVariable("result", IsSuccessVore1 && IsSuccessVore2 ? 1 : 2);
  }
  void OnEditorReset() { ResetTimers(); }

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  using Pictures = std::array<eng::ObjectHandle, 4>;

  int StateCheckDir();
  void NextStudent();
  void Answer(int step);
  void Clear(int step);
  Pictures* AnimalOf(int step);
  static void Respond(bool open, int& result, bool& success);
  void ResetTimers();
  void Tick(int& frames, float& seconds) {
    ++frames;
    seconds = static_cast<float>(frames) * FRAME;
  }
  eng::ObjectHandle Find(const std::string& name);
  static void SetVisible(const eng::ObjectHandle& h, bool visible) {
    if (eng::Object* o = h.Get()) ZoUtil::SetVisibleWithChildren(o, visible);
  }
  static void Destroy(const eng::ObjectHandle& h) {
    if (eng::Object* o = h.Get()) eng::World::Get().Destroy(o);
  }

  Pictures mPanda, mElephant, mMonkey, mKoala, mDog;
  std::array<eng::ObjectHandle, NAMES> mCall;
  std::array<eng::ObjectHandle, 2> mHi;
  eng::ObjectHandle mCallBox;
  std::array<std::string, NAMES> number;
  eng::Ref<ZoAudioElement> elem;
  ZoStateManager mState;
  int mCallFrames = 0;
  int mRespFrames = 0;
  int mDelaFrames = 0;
};

// A missing sibling is named once here; everything done to it later is skipped.
eng::ObjectHandle ZoAnimalClass::Find(const std::string& name) {
  eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
  if (!o) eng::Log::Error("roll call: no sibling '" + name + "' beside '" + Obj().Name() + "'; skipped");
  return o ? o->Handle() : eng::ObjectHandle();
}

void ZoAnimalClass::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) elem = audio->AudioElement(0);
  const std::array<std::pair<const char*, Pictures*>, 5> animals = {
      {{"panda", &mPanda}, {"elephant", &mElephant}, {"monkey", &mMonkey}, {"koala", &mKoala}, {"dog", &mDog}}};
  for (auto& [name, pictures] : animals) {
    for (size_t i = 0; i < 4; ++i) (*pictures)[i] = Find(name + std::to_string(i + 1));
    SetVisible((*pictures)[2], false);
    SetVisible((*pictures)[3], false);
  }
  for (size_t i = 0; i < NAMES; ++i) {
    number[i] = std::to_string(i + 1);
    mCall[i] = Find("callname" + number[i]);
    SetVisible(mCall[i], false);
  }
  mCallBox = Find("callframe");
  mHi[0] = Find("hi1");
  mHi[1] = Find("hi2");
  for (const eng::ObjectHandle& h : {mCallBox, mHi[0], mHi[1]}) SetVisible(h, false);
  ResetTimers();
  mState.ChangeState(&ZoAnimalClass::StateCheckDir, this);
}

void ZoAnimalClass::ResetTimers() {
  tempCall = tempResp = tempDela = 0;
  mCallFrames = mRespFrames = mDelaFrames = 0;
}

int ZoAnimalClass::StateCheckDir() {
  const int s = mState.Sequence();
  if (s == 0) {
    if (mCallFrames < OPEN_FRAMES) {
      Tick(mCallFrames, tempCall);
      return 0;
    }
    ResetTimers();
    mState.SetSequence(1);
    SetVisible(mCallBox, true);
    SetVisible(mCall[0], true);
    return 0;
  }
  if (s > NAMES) {
    if (mRespFrames < RESP_FRAMES) Tick(mRespFrames, tempResp);
    return 0;
  }
  if (mCallFrames < CALL_FRAMES) {
    Tick(mCallFrames, tempCall);
    return 0;
  }
  if (mRespFrames < RESP_FRAMES) {
    if (mRespFrames == 0) Answer(s);
    Tick(mRespFrames, tempResp);
    return 0;
  }
  if (mDelaFrames < DELA_FRAMES) {
    if (mDelaFrames == 0) {
      SetVisible(mCallBox, false);
      Clear(s);
      Destroy(mCall[static_cast<size_t>(nameSequence)]);
      ++nameSequence;
    }
    Tick(mDelaFrames, tempDela);
    return 0;
  }
  if (s < NAMES) {
    NextStudent();
  } else {
    ResetTimers();
    mState.SetSequence(NAMES + 1);
  }
  return 0;
}

void ZoAnimalClass::NextStudent() {
  ResetTimers();
  mState.SetSequence(mState.Sequence() + 1);
  if (ZoAudioElement* e = elem.Get()) e->Stop(0);
  SetVisible(mCallBox, true);
  SetVisible(mCall[static_cast<size_t>(nameSequence)], true);
  if (nameSequence == PLAYER1_NAME) IsCorrectTiming1 = true;
  if (nameSequence == PLAYER2_NAME) IsCorrectTiming2 = true;
}

// Steps 2, 3, 5 and 6 are the koala, the panda, the dog and the monkey.
ZoAnimalClass::Pictures* ZoAnimalClass::AnimalOf(int step) {
  switch (step) {
    case 2: return &mKoala;
    case 3: return &mPanda;
    case 5: return &mDog;
    case 6: return &mMonkey;
    default: return nullptr;
  }
}

void ZoAnimalClass::Answer(int step) {
  if (step == 7 || step == 10) return;  // the players' own names
  if (ZoAudioElement* e = elem.Get()) e->Play(ANSWER_SOUND, false, 1, 1, 1);
  if (Pictures* p = AnimalOf(step)) {
    SetVisible((*p)[1], false);
    SetVisible((*p)[2], true);
    SetVisible((*p)[3], true);
  } else {
    SetVisible(mHi[step == 1 || step == 8 ? 0 : 1], true);
  }
}

void ZoAnimalClass::Clear(int step) {
  if (step == 7) {
    IsCorrectTiming1 = false;
  } else if (step == 10) {
    IsCorrectTiming2 = false;
  } else if (Pictures* p = AnimalOf(step)) {
    SetVisible((*p)[1], true);
    Destroy((*p)[2]);
    Destroy((*p)[3]);
  } else {
    SetVisible(mHi[step == 1 || step == 8 ? 0 : 1], false);
  }
}

void ZoAnimalClass::Respond(bool open, int& result, bool& success) {
  if (!open) {
    success = false;
    result = 0;
  } else if (result == -1) {
    success = true;
    result = 1;
  }
}

ZO_REGISTER(ZoAnimalClass) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("tempCall", &ZoAnimalClass::tempCall);
  Field("tempResp", &ZoAnimalClass::tempResp);
  Field("tempDela", &ZoAnimalClass::tempDela);
  Field("nameSequence", &ZoAnimalClass::nameSequence);
  Field("IsCorrectTiming1", &ZoAnimalClass::IsCorrectTiming1);
  Field("IsCorrectTiming2", &ZoAnimalClass::IsCorrectTiming2);
  Field("InternalResult1", &ZoAnimalClass::InternalResult1);
  Field("InternalResult2", &ZoAnimalClass::InternalResult2);
  Field("IsSuccessVore1", &ZoAnimalClass::IsSuccessVore1);
  Field("IsSuccessVore2", &ZoAnimalClass::IsSuccessVore2);
  Method("VoreResponse", &ZoAnimalClass::VoreResponse);
  Method("Vore2Response", &ZoAnimalClass::Vore2Response);
  Method("OnFinish", &ZoAnimalClass::OnFinish);
  Method("OnEditorReset", &ZoAnimalClass::OnEditorReset);
}
