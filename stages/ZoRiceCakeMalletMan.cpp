// The mallet man: a frame-animated figure on its own plane whose mallet comes down on each S press. Frame 0
// (mallet up) has a strike budget as its interval: every strike lowers it by 0.1 s, and once it is used
// up the figure takes no more presses. Publishes "hammerdown" and judges the end by its strike count.
#include <cmath>
#include <memory>
#include <vector>

#include "core/ZoAudioManager.h"
#include "engine/Render.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/SharedPlane.h"
#include "presentation/StructField.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "core/DebugUtil.h"

namespace {
// With a starting interval of 0.25, three strikes leave 0.15, 0.05 and -0.05, and the third uses
// the budget up.
constexpr float STRIKE_COST = 0.1f;  // seconds off frame 0's interval per strike
constexpr int SUCCESS_COUNT = 5;
}  // namespace

class ZoRiceCakeMalletMan final : public ZoScriptObject {
 public:
  enum class AnimLoop { None = 0, Loop = 1 };
  struct FrameInfo {
    int TextureIndex = 0;  // into Textures
    float Interval = 0;    // seconds
  };

  std::vector<std::shared_ptr<eng::Texture>> Textures;
  std::vector<FrameInfo> Frames;  // 0 mallet up, 1 mallet down
  bool AnimationLoop = false;     // not read

  void OnFinish();
  bool HitTest(eng::Vec3 pos) const;
  // Counts textures, not entries of Frames; mFrameIndex is bounded by the latter.
  int FrameCount() const { return static_cast<int>(Textures.size()); }
  bool AnimRunning() const { return mAnimRunning; }

 protected:
  void OnCreate() override;
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  float mElapsedTime = 0;
  // The frame last drawn. -1 matches no frame, so the first update always draws, and it does not
  // pass for a strike, which needs a change from 0 to 1.
  int mOldFrameIndex = -1;
  int mFrameIndex = 0;
  bool mAnimRunning = true;
  int mHammerCount = 0;
  int mMalletManUpFrameIndex = 0;    // not read
  int mMalletManDownFrameIndex = 1;  // not read
  eng::Ref<ZoPadManager> mPadManager;
};

PRESENTATION_STRUCT_CODEC(ZoRiceCakeMalletMan::FrameInfo, "ZoRiceCakeMalletMan.FrameInfo") {
  return StructField(j, "TextureIndex", v.TextureIndex, ctx) && StructField(j, "Interval", v.Interval, ctx);
}

void ZoRiceCakeMalletMan::OnCreate() {
  mOldFrameIndex = -1;
  mFrameIndex = 0;
  mAnimRunning = true;
  mPadManager = ZoPadManager::Instance();
}

void ZoRiceCakeMalletMan::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  SharedPlane::Ensure(GetObject());
}

// A press only selects frame 1; the next update draws it, plays the sound and charges the budget.
// Frame 1 then runs for its own interval before frame 0 returns.
void ZoRiceCakeMalletMan::UpdateCore() {
  if (Textures.empty() || Frames.empty()) return;
  ZoCommandManager* manager = CommandManager();
  // Published before the early returns below, so it stays current after the figure has stopped. It
  // reports the frame drawn in this same update, one update after the press.
  if (manager) manager->SetVariable("hammerdown", mFrameIndex == 1 ? 1 : 0);
  if (mFrameIndex < 0 || mFrameIndex >= static_cast<int>(Frames.size())) return;

  if (mFrameIndex != mOldFrameIndex) {
    if (mOldFrameIndex == 0 && mFrameIndex == 1) {
      Frames[0].Interval -= STRIKE_COST;
      DebugUtil::Log("SE_DOWN");
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_don");
    }
    const int ti = Frames[static_cast<size_t>(mFrameIndex)].TextureIndex;
    const std::shared_ptr<eng::Texture> tex =
        ti >= 0 && ti < static_cast<int>(Textures.size()) ? Textures[static_cast<size_t>(ti)] : nullptr;
    if (eng::MeshRenderer* r = GetComponent<eng::MeshRenderer>()) {
      r->MainTexture = tex;
      r->SetEnabled(tex != nullptr);
      // The scale is set to the texture's size, and HitTest reads it back as width and height.
      // With no texture the renderer is off but the last scale remains.
      if (tex) GetObject()->SetLocalScale({static_cast<float>(tex->width), static_cast<float>(tex->height), 1});
    }
    mOldFrameIndex = mFrameIndex;
  }

  const float interval = Frames[static_cast<size_t>(mFrameIndex)].Interval;
  // Tested before the fmod below, which would give NaN for an interval of 0. A spent budget is
  // noticed once frame 0 is back, so the last strike is still shown in full and the figure stops
  // with the mallet up.
  if (interval <= 0) {
    mAnimRunning = false;
    return;
  }
  if (!mAnimRunning) return;
  mElapsedTime += DeltaTime();
  if (Q_InGamebtnController::Q_IsS) {
    // Clearing the shared flag makes one press count once.
    Q_InGamebtnController::Q_IsS = false;
    // A press while the mallet is already down restarts frame 1's time and is counted, but costs
    // no budget, as the frame does not change.
    mFrameIndex = 1;
    mElapsedTime = 0;
    ++mHammerCount;
  } else if (mElapsedTime >= interval) {
    mFrameIndex = 0;
    // Keeps the time past the end: 0.3 s against an interval of 0.25 leaves 0.05. On frame 0 this
    // merely wraps the clock.
    mElapsedTime = std::fmod(mElapsedTime, interval);
  }
}

// The position is the centre of the area and z is ignored: centre (100, 50) with scale (40, 20)
// covers x from 80 and y from 40, 40 by 20.
bool ZoRiceCakeMalletMan::HitTest(eng::Vec3 pos) const {
  const eng::Vec3 c = GetObject()->Position();
  const eng::Vec3 s = GetObject()->LossyScale();
  return eng::Rect(c.x - s.x / 2, c.y - s.y / 2, s.x, s.y).Contains({pos.x, pos.y});
}

void ZoRiceCakeMalletMan::OnFinish() {
  ZoCommandManager* m = CommandManager();
  if (!m) return;
  // Success needs all three: no accident, "success" at 5 or more, and at least 5 presses counted
  // here. A count of 4 in either gives result 2.
  const bool fail = ZoCommandManager::ToInt(m->GetVariable("accident")) == 1 ||
                    ZoCommandManager::ToInt(m->GetVariable("success")) < SUCCESS_COUNT ||
                    mHammerCount < SUCCESS_COUNT;
  m->SetVariable("result", fail ? 2 : 1);
}

ZO_REGISTER(ZoRiceCakeMalletMan) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("Textures", &ZoRiceCakeMalletMan::Textures);
  Field("Frames", &ZoRiceCakeMalletMan::Frames);
  Field("AnimationLoop", &ZoRiceCakeMalletMan::AnimationLoop);
  Method("OnFinish", &ZoRiceCakeMalletMan::OnFinish);
}
