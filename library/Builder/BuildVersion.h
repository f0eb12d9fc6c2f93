// The build number, read once from the text resource "BuildVersion".
#pragma once
#include <stdexcept>

namespace Quarvo::Builder {

class BuildVersion {
 public:
  BuildVersion() = default;
  // Reads and caches the resource's whole text as a decimal number while the cache is below 0 (so a
  // stored negative number is read again every time). std::runtime_error when the resource is missing or
  // holds no number.
  static int VersionNumber();
  // Only the build tool raises the number; in the game this logs that.
  static void IncreaseVersion();
  // Forgets the cached number (tests).
  static void Reset() { versionNumber = -1; }

 private:
  static void SetVersionNumber(int value);
  static void Write();
  static inline int versionNumber = -1;
};

}  // namespace Quarvo::Builder
