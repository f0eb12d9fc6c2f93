/*
 * Parses the build number out of a text resource on first use and keeps it in a static, where a
 * value below 0 means not read yet. IncreaseVersion and Write only log, so nothing here changes
 * the stored resource.
 */
#include "library/Builder/BuildVersion.h"

#include <charconv>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "library/Builder/BuildConst.h"

namespace Quarvo::Builder {

int BuildVersion::VersionNumber() {
  if (versionNumber < 0) {
    const auto text = eng::Resources::LoadText(BuildConst::BUILD_VERSION_NAME);
    if (!text) throw std::runtime_error(std::string("no text resource ") + BuildConst::BUILD_VERSION_NAME);
    const std::string& t = text->text;
    const size_t begin = t.find_first_not_of(" \t\r\n");
    const size_t end = t.find_last_not_of(" \t\r\n");
    int value = 0;
    const char* first = t.data() + (begin == std::string::npos ? t.size() : begin);
    const char* last = t.data() + (end == std::string::npos ? t.size() : end + 1);
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // The number must fill the trimmed text: "42" with a line end gives 42, while "42a" stops
    // before the a and blank text leaves first equal to last, so both throw. A value too large for
    // int is caught through ec.
    if (first == last || ec != std::errc() || ptr != last)
      throw std::runtime_error(std::string(BuildConst::BUILD_VERSION_NAME) + " holds no number: " + t);
    versionNumber = value;
  }
  return versionNumber;
}

void BuildVersion::IncreaseVersion() {
  eng::Log::Info("BuildVersion.IncreaseAndroidVersion() is <clor='red'>Editor Only</color>");
}

void BuildVersion::SetVersionNumber(int value) {
  if (value == versionNumber) return;
  versionNumber = value;
  Write();
}

void BuildVersion::Write() { eng::Log::Info("BuildVersion.Write() is <clor='red'>Editor Only</color>"); }

}  // namespace Quarvo::Builder
