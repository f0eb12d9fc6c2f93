// The escalator's hold input: holding the on-screen Space for a second of engine time calls the script's
// frame 4000 as a subroutine, once; from then on the input is ignored. Letting go earlier starts the hold
// again from 0. The Space flag is only read, so it stays set while the button is held.
#include <functional>
#include <utility>

#include "engine/Time.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr int SECRET_FRAME = 4000;
}  // namespace

class ZoEscalatorOsakaInput final : public ZoScriptObject {
 public:
  static constexpr float SecletButtonPressTime = 1.0f;

  bool enableInput = true;
  float buttonPressTime = 0;

  void ChangeState(std::function<int()> state) { State = std::move(state); }

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override {
    if (State) State();
  }

 private:
  int StateMove();

  std::function<int()> State;
  eng::Ref<ZoPadManager> mPadManager;
};

void ZoEscalatorOsakaInput::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  ChangeState([this] { return StateMove(); });
}

int ZoEscalatorOsakaInput::StateMove() {
  if (!enableInput) return 0;
  if (!Q_InGameBtn::Space_InGame) {
    buttonPressTime = 0;
    return 0;
  }
  if (buttonPressTime >= SecletButtonPressTime) {
    enableInput = false;
    if (ZoCommandManager* manager = CommandManager()) manager->CallFrame(SECRET_FRAME);
  }
  buttonPressTime += eng::Time::DeltaTime();
  return 0;
}

ZO_REGISTER(ZoEscalatorOsakaInput) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("enableInput", &ZoEscalatorOsakaInput::enableInput);
  Field("buttonPressTime", &ZoEscalatorOsakaInput::buttonPressTime);
}
