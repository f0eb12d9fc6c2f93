// Trample stage: on the falling figure itself. The script lowers the figure with its translater; the two
// players' sticks move it sideways, so that it comes down on neither the man nor the player's figure. When
// they push against each other the figure follows one of them at a time, turn about.
#include <algorithm>
#include <charconv>
#include <string>

#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/motion/ZoTranslater.h"

namespace {
constexpr float MIN_X = -40;
constexpr float MAX_X = 60;
constexpr float TURN_SECONDS = 0.266f;  // script time of one player's turn while they push against each other
constexpr int LANDED_FRAME = 500;
constexpr float LANDED_RESULT = 2;

// Edges included: the figure at x 9 is still over the man.
bool Inside(const eng::Rect& r, eng::Vec3 p) {
  return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}
}  // namespace

class ZoTrample final : public ZoScriptObject {
 public:
  eng::Rect mDangerousAreaForMan{-55, -30, 64, 35};
  eng::Rect mDangerousAreaForVore{16, -30, 54, 35};
  float mTime = 0;
  bool mSwitch = false;  // whose turn while they push against each other: false player 2, true player 1

  // "result" = the text as a decimal integer.
  void SetResult(const std::string& text);

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateRun();
  void MoveBy(float dx);
  float StickX(ZoPadManager::Player player) const;

  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
};

void ZoTrample::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mPadManager = ZoPadManager::Instance();
  mState.ChangeState(&ZoTrample::StateRun, this);
}

float ZoTrample::StickX(ZoPadManager::Player player) const {
  ZoPadManager* pad = mPadManager.Get();
  return (pad ? pad->GetAnalogStick(player) : Q_InGamebtnController::Q_Input).x;
}

void ZoTrample::MoveBy(float dx) {
  eng::Vec3 p = Obj().LocalPosition();
  p.x = std::clamp(p.x + dx, MIN_X, MAX_X);
  Obj().SetLocalPosition(p);
}

int ZoTrample::StateRun() {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return 0;
  const float a = StickX(ZoPadManager::Player::P1);
  const float b = StickX(ZoPadManager::Player::P2);
  if ((a > 0 && b < 0) || (a < 0 && b > 0)) {
    if (mTime >= TURN_SECONDS) {
      mTime = 0;
      mSwitch = !mSwitch;
    } else {
      mTime += DeltaTime();
      MoveBy(mSwitch ? a : b);
    }
  } else {
    mTime = 0;
    mSwitch = false;
    if (a != 0) MoveBy(a);
    if (b != 0) MoveBy(b);
  }

  const eng::Vec3 p = Obj().LocalPosition();
  const bool onMan = Inside(mDangerousAreaForMan, p);
  const bool onVore = Inside(mDangerousAreaForVore, p);
  if (onMan || onVore) {
    eng::Log::Info(onMan ? "true" : "false");
    eng::Log::Info(onVore ? "true" : "false");
    if (ZoTranslater* fall = Obj().GetComponent<ZoTranslater>()) eng::Destroy(fall);
    manager->SetVariable("result", LANDED_RESULT);
    manager->MoveFrame(LANDED_FRAME, 0);
    mState.ChangeState(nullptr);
  }
  return 0;
}

// A text that is not a decimal integer is the script's mistake: logged, and "result" is left alone.
void ZoTrample::SetResult(const std::string& text) {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) {
    eng::Log::Error("trample: SetResult needs a decimal integer, not '" + text + "' (on '" + Obj().Name() + "')");
    return;
  }
  manager->SetVariable("result", static_cast<float>(value));
}

ZO_REGISTER(ZoTrample) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("mDangerousAreaForMan", &ZoTrample::mDangerousAreaForMan);
  Field("mDangerousAreaForVore", &ZoTrample::mDangerousAreaForVore);
  Field("mTime", &ZoTrample::mTime);
  Field("mSwitch", &ZoTrample::mSwitch);
  Method("SetResult", &ZoTrample::SetResult);
}
