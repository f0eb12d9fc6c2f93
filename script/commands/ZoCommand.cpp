/*
 * Gives commands that do not override Execute a successful no-op, and turns result codes into
 * static text.
 */
#include "script/commands/ZoCommand.h"

ZoResult ZoCommand::Execute(ZoCommandManager&) { return ZoResult::Success; }

const char* ZoResultName(ZoResult r) {
  switch (r) {
    case ZoResult::Success: return "Success";
    case ZoResult::GeneralError: return "GeneralError";
    case ZoResult::ArgumentError: return "ArgumentError";
    case ZoResult::ObjectNotFoundError: return "ObjectNotFoundError";
    case ZoResult::AlreadyDefinedError: return "AlreadyDefinedError";
  }
  // Reached only by a value outside the enumerators above.
  return "Unknown";
}
