// Result of a script command and of a tick.
#pragma once

enum class ZoResult {
  Success = 0,
  GeneralError = 1,
  ArgumentError = 2,
  ObjectNotFoundError = 3,
  AlreadyDefinedError = 4,
};

// The enumeration name ("Success", "ObjectNotFoundError", ...).
const char* ZoResultName(ZoResult r);
