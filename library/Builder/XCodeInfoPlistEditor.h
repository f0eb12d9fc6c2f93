// Edits the property list "info.plist" of an exported iOS project (found whatever the case of its name):
// a string entry of its top dictionary, and the app's URL scheme. Nothing is written when the file has no
// top dictionary; read and write errors are std::runtime_error.
#pragma once
#include <string>

namespace Quarvo::Builder {

class XCodeInfoPlistEditor {
 public:
  static void SetStringValue(const std::string& path, const std::string& key, const std::string& value);
  // Replaces only the URL type that carries the app's own URL name (its bundle identifier), leaving other
  // apps' registrations; a list without a bundle identifier is refused with a warning.
  static void SetURLScheme(const std::string& path, const std::string& urlScheme);

  static constexpr const char* PLIST_DOCTYPE =
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">";
};

}  // namespace Quarvo::Builder
