// Shooting star for two: the star "vore" crosses the sky and three wish boxes open one after another;
// holding the button spells the wish out a character a frame. Slowing the star (A), speeding it up (D) and
// dropping it out of the sky (S) are the pair's too: either player's keys act on each. Three wishes before
// the star is gone is result 1; the star leaving first result 2; the dropped star result 0 with "secret" 9.
#include <array>
#include <string>

#include "core/ZoAudioElement.h"
#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr float FRAME = 1.0f / 60;  // the script time step
constexpr int TIMED_FRAMES = 100;   // a timed step lasts until 1.666 s have passed
constexpr int WISH_LENGTH = 8;
constexpr float LEAVE_X = 447;
constexpr float SLOWEST_X = 40;
constexpr float SLOWER = 0.95f;
constexpr float FASTER = 1.05f;
constexpr float DROP_PULL = 20;
constexpr int END_FRAME = 4000;
constexpr int DROP_SECRET = 9;
// The kit's clips for the music and the two endings.
constexpr const char* MUSIC = "bgm_stage_b";
constexpr const char* SUCCESS_SOUND = "sting_ok";
constexpr const char* FAILURE_SOUND = "sting_ng";
}  // namespace

class ZoShootingStarFutari final : public ZoScriptObject {
 public:
  float mXSpeed = 75;  // units per second
  float mYSpeed = -35;
  float mTime = 0;     // seconds of the current timed step
  int mDrop = 0;
  int mMojiIndex = 0;
  int pray = 0;
  bool IsDrop = false;
  bool IsSuccess = false;
  bool IsInputAction = false;
  bool isFinish = false;

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateCheckDir();
  void Scene(int step);
  bool Timed();
  void HideBox();
  void Disappointed();
  void Decide(int result);
  void SetVar(const char* name, float v) {
    if (ZoCommandManager* m = CommandManager()) m->SetVariable(name, v);
  }
  // The pair's input: the on-screen set (player 1, or both on a shared screen) or player 2's own keys.
  bool WishHeld();
  bool Take(bool& flag, ZoPadManager::PadButton player2);
  eng::ObjectHandle Find(const std::string& name);
  static void SetVisible(const eng::ObjectHandle& h, bool visible) {
    if (eng::Object* o = h.Get()) ZoUtil::SetVisibleWithChildren(o, visible);
  }

  eng::ObjectHandle mVore, mHito_0, mHito_1, mTextBox, mMoji_0, mMoji_1;
  std::array<eng::ObjectHandle, WISH_LENGTH> mMoji;
  std::array<eng::ObjectHandle, 5> mStar;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
  int mFrames = 0;  // of the current timed step
};

// A missing sibling is named once here; everything done to it later is skipped.
eng::ObjectHandle ZoShootingStarFutari::Find(const std::string& name) {
  eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
  if (!o) eng::Log::Error("shooting star: no sibling '" + name + "' beside '" + Obj().Name() + "'; skipped");
  return o ? o->Handle() : eng::ObjectHandle();
}

void ZoShootingStarFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mVore = Find("vore");
  mHito_0 = Find("hito0");
  mHito_1 = Find("hito1");
  mTextBox = Find("TextBox");
  mMoji_0 = Find("moji0");
  mMoji_1 = Find("moji1");
  for (size_t i = 0; i < mMoji.size(); ++i) mMoji[i] = Find("moji" + std::to_string(i + 2));
  for (size_t i = 0; i < mStar.size(); ++i) mStar[i] = Find("star" + std::to_string(i));
  SetVisible(mVore, true);
  SetVisible(mHito_0, true);
  for (const eng::ObjectHandle& h : {mHito_1, mTextBox, mMoji_0, mMoji_1}) SetVisible(h, false);
  for (const eng::ObjectHandle& h : mMoji) SetVisible(h, false);
  for (const eng::ObjectHandle& h : mStar) SetVisible(h, false);
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Play(MUSIC, true);
  mPadManager = ZoPadManager::Instance();
  // A direction pressed before the scene began (and never released into it) is not one of its presses.
  Q_InGamebtnController::Q_IsA = Q_InGamebtnController::Q_IsD = Q_InGamebtnController::Q_IsS = false;
  mTime = 0;
  mFrames = 0;
  mState.ChangeState(&ZoShootingStarFutari::StateCheckDir, this);
}

bool ZoShootingStarFutari::WishHeld() {
  ZoPadManager* pad = mPadManager.Get();
  return Q_InGameBtn::Space_InGame || (pad && pad->Player2KeyHeld(ZoPadManager::PadButton::POSITIVE));
}

// Reads and clears the on-screen flag; player 2's key counts in the frame it goes down.
bool ZoShootingStarFutari::Take(bool& flag, ZoPadManager::PadButton player2) {
  ZoPadManager* pad = mPadManager.Get();
  const bool pressed = flag || (pad && pad->Player2KeyDown(player2));
  flag = false;
  return pressed;
}

int ZoShootingStarFutari::StateCheckDir() {
  using PadButton = ZoPadManager::PadButton;
  if (!isFinish) {
    if (Take(Q_InGamebtnController::Q_IsS, PadButton::DOWN)) {
      IsDrop = true;
      mState.SetSequence(20);
    }
    // A dropped star takes no more wishes.
    if (!IsDrop && mState.Sequence() >= 3 && IsInputAction && WishHeld()) {
      if (mMojiIndex == WISH_LENGTH) {
        mMojiIndex = 0;
        ++pray;
        mState.SetSequence(mState.Sequence() + 1);
      } else {
        SetVisible(mMoji[static_cast<size_t>(mMojiIndex)], true);
        ++mMojiIndex;
      }
    }
  }
  if (Take(Q_InGamebtnController::Q_IsA, PadButton::LEFT)) {
    if (mXSpeed > SLOWEST_X) {
      mXSpeed *= SLOWER;
      mYSpeed *= SLOWER;
    }
  } else if (Take(Q_InGamebtnController::Q_IsD, PadButton::RIGHT)) {
    mXSpeed *= FASTER;
    mYSpeed *= FASTER;
  }
  eng::Object* star = mVore.Get();
  if (star) {
    eng::Vec3 p = star->LocalPosition();
    if (IsDrop) {
      p.y += static_cast<float>(mDrop) * FRAME;
      mDrop -= static_cast<int>(DROP_PULL);
    } else {
      p.x += mXSpeed * FRAME;
      p.y += mYSpeed * FRAME;
    }
    star->SetLocalPosition(p);
  }
  if (mState.Sequence() <= 9) {
    if (pray == 3 && IsSuccess) {
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->StopAll();
      SetVar("result", 1);
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(SUCCESS_SOUND);
      HideBox();
      SetVisible(mHito_0, false);
      SetVisible(mHito_1, false);
      for (const eng::ObjectHandle& h : mStar) SetVisible(h, true);
      if (ZoCommandManager* m = CommandManager()) {
        if (eng::Object* hito = m->CreateZoObject("hito2", "shooting_star/hito")) {
          hito->SetLocalPosition({147, -165, 5});
          AdoptChild(hito);
        } else {
          eng::Log::Error("shooting star: no template 'shooting_star/hito'; the happy pair is not shown");
        }
      }
      Decide(100);
    } else if (star && star->LocalPosition().x > LEAVE_X && pray <= 2 && !isFinish) {
      SetVar("result", 2);
      Decide(25);
    }
  }
  Scene(mState.Sequence());
  return 0;
}

// Jump to the end frame; the step moves on to `step`.
void ZoShootingStarFutari::Decide(int step) {
  if (ZoCommandManager* m = CommandManager()) m->MoveFrame(END_FRAME, 1);
  mState.SetSequence(step);
  isFinish = true;
}

// A timed step's actions run while it is 0 frames old; true once it has lasted out.
bool ZoShootingStarFutari::Timed() {
  if (mFrames < TIMED_FRAMES) {
    ++mFrames;
    mTime = static_cast<float>(mFrames) * FRAME;
    return false;
  }
  mFrames = 0;
  mTime = 0;
  mState.SetSequence(mState.Sequence() + 1);
  return true;
}

void ZoShootingStarFutari::HideBox() {
  for (const eng::ObjectHandle& h : {mTextBox, mMoji_0, mMoji_1}) SetVisible(h, false);
  for (const eng::ObjectHandle& h : mMoji) SetVisible(h, false);
}

void ZoShootingStarFutari::Disappointed() {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) {
    audio->StopAll();
    audio->PlayOneShot(FAILURE_SOUND);
  }
  HideBox();
  SetVisible(mHito_0, false);
  SetVisible(mHito_1, true);
}

void ZoShootingStarFutari::Scene(int step) {
  const bool first = mFrames == 0;
  switch (step) {
    case 0: Timed(); break;
    case 1:
      if (first) {
        SetVisible(mTextBox, true);
        SetVisible(mMoji_0, true);
      }
      Timed();
      break;
    case 2:
      if (first) {
        SetVisible(mTextBox, false);
        SetVisible(mMoji_0, false);
      }
      Timed();
      break;
    case 3:
    case 5:
    case 7:
      SetVisible(mTextBox, true);
      SetVisible(mMoji_1, true);
      IsInputAction = true;
      break;
    case 4:
    case 6:
    case 8:
      if (first) {
        if (step == 8) IsSuccess = true;
        HideBox();
        IsInputAction = false;
      }
      Timed();
      break;
    case 20:
      Disappointed();
      mState.SetSequence(21);
      break;
    case 21:
      SetVar("result", 0);
      SetVar("secret", DROP_SECRET);
      Decide(22);
      break;
    case 25:
      Disappointed();
      mState.SetSequence(26);
      break;
    default: break;  // 9 waits; 22, 26 and 100 are the ends
  }
}

ZO_REGISTER(ZoShootingStarFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("mXSpeed", &ZoShootingStarFutari::mXSpeed);
  Field("mYSpeed", &ZoShootingStarFutari::mYSpeed);
  Field("mTime", &ZoShootingStarFutari::mTime);
  Field("mDrop", &ZoShootingStarFutari::mDrop);
  Field("mMojiIndex", &ZoShootingStarFutari::mMojiIndex);
  Field("pray", &ZoShootingStarFutari::pray);
  Field("IsDrop", &ZoShootingStarFutari::IsDrop);
  Field("IsSuccess", &ZoShootingStarFutari::IsSuccess);
  Field("IsInputAction", &ZoShootingStarFutari::IsInputAction);
  Field("isFinish", &ZoShootingStarFutari::isFinish);
}
