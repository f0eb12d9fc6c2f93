/*
 * Works out the new value, stores it in the manager and logs it.
 */
#include "script/commands/ZoCommandVar.h"

#include "engine/Log.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptText.h"

ZoResult ZoCommandVar::Execute(ZoCommandManager& manager) {
  float v = Value;
  // With 5 stored and Value 2, Inc gives 7 and Dec gives 3.
  if (Operator == OperatorType::Inc) v = manager.GetVariable(Name) + Value;
  else if (Operator == OperatorType::Dec) v = manager.GetVariable(Name) - Value;
  manager.SetVariable(Name, v);
  eng::Log::Info(Name + "=" + ZoFloatText(v));
  return ZoResult::Success;
}
