// The table of numbered texts in five languages, and the messages offered for posting after a result.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/ZoLocalization.h"
#include "core/ZospDatabase.h"

class ZoText {
 public:
  // The process-wide table, created on first use.
  static ZoText& Instance();

  // Rebuilds the table from TextMaster1..3 and TextMasterSubtitle of ZoSharedRes; false (logged) when the
  // master data is missing or an id appears twice.
  bool Load();
  bool Load(const ZospDatabase& db);

  // The text of that language with each backslash-n turned into a line break; "" for an unknown id.
  static std::string GetText(int textId, ZoLocalization::Language language);
  // The current language when it is written vertically, else Japanese (labels in glyph text).
  static std::string GetText(int textId);
  // The current language without fallback (text meshes and subtitles).
  static std::string GetTextOfHorizontalLabel(int textId);
  // The posting message for result type 0..3; "" for any other type.
  static std::string BuildTwitterMessage(int type, int score, int category, int rank, int comment);

  // Composite formatting: "{n}" (and "{n:...}") replaced by argument n; "{{" and "}}" are braces.
  static std::string Format(const std::string& pattern, const std::vector<std::string>& args);

 private:
  std::map<int, std::vector<std::string>> mTextTable;
};
