/*
 * Evaluates both operands anew through the command manager in each such frame and passes the two
 * results to a plain comparison function.
 */
#include "script/triggers/ZoTriggerVar.h"

#include "core/ZoScriptTime.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "script/ZoCommandManager.h"

void ZoTriggerVar::OnFrame() {
  if (ZoScriptTime::DeltaTime == 0) return;
  if (!Cond || !CommandManager) {
    eng::Destroy(GetObject());
    return;
  }
  if (Cond(CommandManager->GetEvalValue(Lhs), CommandManager->GetEvalValue(Rhs))) {
    Matched = true;
    OnTrigger();
  }
}

ZO_REGISTER(ZoTriggerVar) { Base<ZoTrigger>("ZoTrigger"); }
