// Reading in a bookshop for two: the script's own goal conditions record in variables which shelves the
// players reached ("goal1_1", "goal1_2", "goal1_1_1", "goal1_1_2"; above 0: reached). The hooks turn them
// into "vorePattern" -1, 0 or 1, route the script to the matching frames and move "megane" beside this
// object. No per-frame work.
#include <string>

#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/commands/ZoCommandBeginMoveEx.h"

class ZoTatiyomiFutari final : public ZoScriptObject {
 public:
  void OnVoreMoveFrame1();
  void OnVoreMoveFrame2();
  void OnMeganeMove();

 private:
  bool mMeganeMissing = false;
};

void ZoTatiyomiFutari::OnVoreMoveFrame1() {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  auto reached = [manager](const char* name) { return manager->GetVariable(name) > 0; };
  if (reached("goal1_1") && reached("goal1_2")) manager->SetVariable("vorePattern", -1);
  else if (reached("goal1_1") && reached("goal1_1_2")) manager->SetVariable("vorePattern", 0);
  else if (reached("goal1_2") && reached("goal1_1_1")) manager->SetVariable("vorePattern", 1);
  manager->MoveFrame(1100, 0);
}

void ZoTatiyomiFutari::OnVoreMoveFrame2() {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  const float pattern = manager->GetVariable("vorePattern");
  if (pattern == -1) manager->MoveFrame(2400, 0);
  else if (pattern == 0) manager->MoveFrame(2500, 0);
  else if (pattern == 1) manager->MoveFrame(2600, 0);
}

void ZoTatiyomiFutari::OnMeganeMove() {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  eng::Object* megane = ZoUtil::FindSibling(GetObject(), "megane");
  if (!megane) {
    if (!mMeganeMissing) eng::Log::Error("tatiyomi: no 'megane' beside '" + Obj().Name() + "'; it stays");
    mMeganeMissing = true;
    return;
  }
  const float pattern = manager->GetVariable("vorePattern");
  ZoCommandBeginMoveEx move;
  move.Id = megane->Name();
  move.Attr = ZoCommandBeginMoveEx::UsePosition;
  move.Position = pattern == -1  ? eng::Vec3(0, -130, 0)
                  : pattern == 0 ? eng::Vec3(82, -130, 0)
                  : pattern == 1 ? eng::Vec3(-82, -130, 0)
                                 : eng::Vec3(0, 0, 0);
  move.IgnoreZ = true;
  move.Duration = 30;
  move.Execute(*manager);
}

ZO_REGISTER(ZoTatiyomiFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Method("OnVoreMoveFrame1", &ZoTatiyomiFutari::OnVoreMoveFrame1);
  Method("OnVoreMoveFrame2", &ZoTatiyomiFutari::OnVoreMoveFrame2);
  Method("OnMeganeMove", &ZoTatiyomiFutari::OnMeganeMove);
}
