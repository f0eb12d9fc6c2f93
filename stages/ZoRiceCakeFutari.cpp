// Rice-cake pounding for two: one player kneads with the A button, the other strikes with the S button.
// Each strike followed by a knead counts on the score label; a strike while the dough is kneaded is an
// accident and stops the stage object.
#include <array>
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr int SUCCESS_COUNT = 5;  // alternations needed

void PlayOneShot(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}
void Show(const eng::ObjectHandle& h, bool visible) {
  if (eng::Object* o = h.Get()) ZoUtil::SetVisibleWithChildren(o, visible);
}
}  // namespace

class ZoRiceCakeFutari final : public ZoScriptObject {
 public:
  void OnFinish();

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateRun();

  std::array<eng::ObjectHandle, 2> mKneadMan;   // idle pose, kneading pose
  std::array<eng::ObjectHandle, 2> mMalletMan;  // mallet up, mallet down
  eng::Ref<SpriteTextCustom> mScore;
  bool isKnead = false;
  bool isMallet = false;
  bool mCheck = false;  // a strike since the last knead
  int mCount = 0;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
};

void ZoRiceCakeFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  eng::Object* self = GetObject();
  auto find = [self](const char* name) { return eng::ObjectHandle(ZoUtil::FindSibling(self, name)); };
  mKneadMan = {find("kneadManRight"), find("kneadManLeft")};
  mMalletMan = {find("malletManUp"), find("malletManDown")};
  eng::Object* score = ZoUtil::FindSibling(self, "score");
  mScore = score ? score->GetComponent<SpriteTextCustom>() : nullptr;
  Show(mKneadMan[0], true);
  Show(mKneadMan[1], false);
  Show(mMalletMan[0], true);
  Show(mMalletMan[1], false);
  mPadManager = ZoPadManager::Instance();
  mState.ChangeState(&ZoRiceCakeFutari::StateRun, this);
}

int ZoRiceCakeFutari::StateRun() {
  if (Q_InGamebtnController::Q_IsA) {
    Q_InGamebtnController::Q_IsS = false;  // no strike begins while kneading
    if (!isKnead) {
      PlayOneShot("se_hai");
      if (mCheck) {
        mCheck = false;
        ++mCount;
        if (SpriteTextCustom* s = mScore.Get()) {
          s->Text = std::to_string(mCount);
          s->UpdateAll();
        }
      }
    }
    isKnead = true;
    Show(mKneadMan[1], true);
    Show(mKneadMan[0], false);
  } else {
    isKnead = false;
    Show(mKneadMan[0], true);
    Show(mKneadMan[1], false);
  }

  if (Q_InGamebtnController::Q_IsS) {
    Q_InGamebtnController::Q_IsS = false;
    if (!isMallet) {
      PlayOneShot("se_don");
      isMallet = true;
      Show(mMalletMan[1], true);
      Show(mMalletMan[0], false);
    }
  } else if (isMallet) {
    isMallet = false;
    mCheck = true;
    Show(mMalletMan[0], true);
    Show(mMalletMan[1], false);
  }

  if (isKnead && isMallet) {
    if (ZoCommandManager* m = CommandManager()) m->SetVariable("accident", 1);
    mState.ChangeState(nullptr);
  }
  return 0;
}

void ZoRiceCakeFutari::OnFinish() {
  ZoCommandManager* m = CommandManager();
  if (!m) return;
  const bool accident = ZoCommandManager::ToInt(m->GetVariable("accident")) == 1;
  m->SetVariable("result", accident || mCount < SUCCESS_COUNT ? 2 : 1);
}

ZO_REGISTER(ZoRiceCakeFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Method("OnFinish", &ZoRiceCakeFutari::OnFinish);
}
