/*
 * Formats a float through std::to_chars, independent of the locale.
 */
#include "script/ZoScriptText.h"

#include <charconv>

std::string ZoFloatText(float v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
