// Debug trace logger; silent in this build, so trace messages never reach the log.
#pragma once
#include <string>

struct DebugUtil {
  static constexpr bool debug = false;
  static void Log(const std::string& /*msg*/) {}
};
