// Assertion routines; they check nothing in this build.
#pragma once
#include <string>

class Assert {
 public:
  static void AssertTrue(bool condition, const std::string& message) { AssertCore(condition, message, 0); }
  static void AssertTrue(bool condition) { AssertCore(condition, std::string(), 0); }
  static void AssertNotNull(const void* obj, const std::string& message) { AssertCore(obj != nullptr, message, 0); }
  static void AssertNotNull(const void* obj) { AssertCore(obj != nullptr, std::string(), 0); }

 private:
  // The public overloads all end in this empty body, so a false condition or null pointer changes
  // nothing. Callers still evaluate their arguments, including the message string they build.
  static void AssertCore(bool /*condition*/, const std::string& /*message*/, int /*depth*/) {}
};
