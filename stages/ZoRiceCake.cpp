// Rice-cake pounding, solo: the timed call-and-swing of the two partners, with the player's pounding window
// published through "timing". The script judges the player's strike and calls the result hooks.
#include <array>
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/runner/ZoGameEngine.h"

namespace {
// Seconds of script time.
constexpr float STEP0_END = 0.833f;
constexpr float CALL_END = 1.25f;
// Steps 2 and 3 drop back to pose 1 at this time, and step 4 closes the player's window at it, so
// a change here alters both the swings and how long a strike counts.
constexpr float POSE_BACK = 0.5f;
constexpr float SWING_END = 1.0f;
constexpr float POUND_END = 1.5f;
constexpr float TAIL_END = 1.25f;
constexpr int SECRET_RIGHT = 64;  // the player struck the right-hand partner
constexpr int SECRET_LEFT = 63;   // ... the left-hand partner

void PlayOneShot(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}
}  // namespace

class ZoRiceCake final : public ZoScriptObject {
 public:
  int TimeSequece = 0;  // sub-step of the current step
  float tempTime = 0;   // seconds since the step began

  void MakeResult();
  void HitRightHito();
  void HitLeftHito();
  void VoreSuccess();

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateCheckDir();
  // Shows pose k (1..3) of each figure, hiding its other poses.
  template <size_t N>
  static void Pose(const std::array<std::array<eng::ObjectHandle, 3>*, N>& figures, int k);
  // A handle that resolves to null is skipped, so the sequence keeps its timing even when a figure
  // or word is absent.
  static void SetVisible(const eng::ObjectHandle& h, bool visible) {
    if (eng::Object* o = h.Get()) ZoUtil::SetVisibleWithChildren(o, visible);
  }
  void ShowWord(int i);  // destroys word i - 1, shows word i (1..4)
  int Mode() const;
  void SetVar(const char* name, float v) {
    if (ZoCommandManager* m = CommandManager()) m->SetVariable(name, v);
  }
  // Without a command manager this reads 0, so the stop test on "temp" does not fire and the steps
  // run to their end.
  float GetVar(const char* name) const {
    ZoCommandManager* m = CommandManager();
    return m ? m->GetVariable(name) : 0;
  }
  // Both counters must restart together: TimeSequece 0 lets the new step run its opening actions,
  // and its times are measured from tempTime 0.
  void Advance(int step) {
    tempTime = 0;
    TimeSequece = 0;
    mState.SetSequence(step);
  }

  std::array<eng::ObjectHandle, 4> mMoji;
  std::array<eng::ObjectHandle, 3> mYoung;
  std::array<eng::ObjectHandle, 3> mOld;
  std::array<eng::ObjectHandle, 3> mVore;
  ZoStateManager mState;
};

void ZoRiceCake::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  eng::Object* self = GetObject();
  auto find = [self](const std::string& name) { return eng::ObjectHandle(ZoUtil::FindSibling(self, name)); };
  for (size_t i = 0; i < mMoji.size(); ++i) mMoji[i] = find("moji" + std::to_string(i + 1));
  for (size_t i = 0; i < 3; ++i) {
    mYoung[i] = find("young_hand" + std::to_string(i + 1));
    mOld[i] = find("old_hand" + std::to_string(i + 1));
    mVore[i] = find("vore_hand1_" + std::to_string(i + 1));
  }
  for (auto& m : mMoji) SetVisible(m, false);
  Pose<3>({&mYoung, &mOld, &mVore}, 1);
  tempTime = 0;
  TimeSequece = 0;
  mState.ChangeState(&ZoRiceCake::StateCheckDir, this);
}

// Callers spell out N because it cannot be deduced from a braced list. k counts from 1 and the
// array from 0: k = 2 shows index 1 and hides 0 and 2.
template <size_t N>
void ZoRiceCake::Pose(const std::array<std::array<eng::ObjectHandle, 3>*, N>& figures, int k) {
  for (auto* poses : figures)
    for (int i = 0; i < 3; ++i) SetVisible((*poses)[static_cast<size_t>(i)], i == k - 1);
}

void ZoRiceCake::ShowWord(int i) {
  // Word 1 has no predecessor. ShowWord(3) destroys mMoji[1] and shows mMoji[2]; a destroyed word
  // cannot come back, so the steps only run forward.
  if (i >= 2)
    if (eng::Object* o = mMoji[static_cast<size_t>(i - 2)].Get()) eng::World::Get().Destroy(o);
  SetVisible(mMoji[static_cast<size_t>(i - 1)], true);
}

int ZoRiceCake::StateCheckDir() {
  if (GetVar("temp") == 1) {
    mState.ChangeState(nullptr);  // stopped for good; words and poses stay
    return 0;
  }
  switch (mState.Sequence()) {
    case 0:
      if (tempTime >= STEP0_END) return Advance(1), 0;
      break;
    case 1:
      if (TimeSequece == 0) {
        ShowWord(1);
        PlayOneShot("vo_se-no");
        TimeSequece = 1;
      }
      // Returning here skips the addition at the bottom, so the next step starts at exactly 0 and
      // any overshoot is dropped. At 0.25 s per update, this step adds time on five updates and
      // leaves on the sixth.
      if (tempTime >= CALL_END) return Advance(2), 0;
      break;
    case 2:
    case 3:
      if (TimeSequece == 0) {
        // The step number doubles as the word number, which lets steps 2 and 3 share this code.
        ShowWord(mState.Sequence());
        Pose<3>({&mYoung, &mOld, &mVore}, 2);
        if (mState.Sequence() == 2) PlayOneShot("vo_yoisho");
        TimeSequece = 1;
      }
      if (TimeSequece == 1 && tempTime >= POSE_BACK) {
        Pose<3>({&mYoung, &mOld, &mVore}, 1);
        TimeSequece = 2;
      }
      if (tempTime >= SWING_END) return Advance(mState.Sequence() + 1), 0;
      break;
    case 4:
      if (TimeSequece == 0) {
        ShowWord(4);
        // mVore is left out from here on and keeps the pose 1 that step 3 ended with; only the
        // partners move.
        Pose<2>({&mYoung, &mOld}, 2);
        SetVar("timing", 1);
        TimeSequece = 1;
      }
      // The timed checks are separate ifs, not else branches, so a long update runs them in order:
      // if tempTime jumps from 0 to 1.6, "timing" still returns to 0 before the step ends.
      if (TimeSequece == 1 && tempTime >= POSE_BACK) {
        SetVar("timing", 0);
        Pose<2>({&mYoung, &mOld}, 3);
        TimeSequece = 2;
      }
      if (TimeSequece == 2 && tempTime >= SWING_END) {
        Pose<2>({&mYoung, &mOld}, 2);
        TimeSequece = 3;
      }
      if (tempTime >= POUND_END) {
        Pose<2>({&mYoung, &mOld}, 1);
        return Advance(5), 0;
      }
      break;
    case 5:
      if (tempTime >= TAIL_END) {
        mState.ChangeState(nullptr);
        return 0;
      }
      break;
  }
  tempTime += DeltaTime();
  return 0;
}

int ZoRiceCake::Mode() const {
  ZoGameEngine* engine = GameEngine();
  // No engine counts as mode 0, so the result hooks still store something.
  return engine ? static_cast<int>(engine->GameMode) : 0;
}

void ZoRiceCake::MakeResult() {
  const int m = Mode();
  if (m == 0) {
    // The hit hooks leave 63 or 64 here, both exact as floats, so == is reliable. After such a hit
    // mode 0 ends with 0, otherwise with 1.
    const float secret = GetVar("secret");
    SetVar("result", secret == SECRET_LEFT || secret == SECRET_RIGHT ? 0 : 1);
  } else if (m == 1) {
    // Replaces the 3 a hit hook may have stored in mode 1 and clears its mark.
    SetVar("result", 2);
    SetVar("secret", 0);
  }
}

// "result" changes only in modes 0 and 1, but the mark in "secret" is written whatever the mode.
void ZoRiceCake::HitRightHito() {
  const int m = Mode();
  if (m == 0) SetVar("result", 0);
  else if (m == 1) SetVar("result", 3);
  SetVar("secret", SECRET_RIGHT);
}

void ZoRiceCake::HitLeftHito() {
  const int m = Mode();
  if (m == 0) SetVar("result", 0);
  else if (m == 1) SetVar("result", 3);
  SetVar("secret", SECRET_LEFT);
}

// Uses the hit hooks' codes the other way round: 3 in mode 0, 0 in mode 1. A MakeResult called
// afterwards replaces this value.
void ZoRiceCake::VoreSuccess() {
  const int m = Mode();
  if (m == 0) SetVar("result", 3);
  else if (m == 1) SetVar("result", 0);
}

ZO_REGISTER(ZoRiceCake) {
  Base<ZoScriptObject>("ZoScriptObject");
  Method("MakeResult", &ZoRiceCake::MakeResult);
  Method("HitRightHito", &ZoRiceCake::HitRightHito);
  Method("HitLeftHito", &ZoRiceCake::HitLeftHito);
  Method("VoreSuccess", &ZoRiceCake::VoreSuccess);
}
