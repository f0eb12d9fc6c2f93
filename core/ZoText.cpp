/*
 * Keeps the game's texts in one table by id and builds messages from them. Load fills the table
 * and the lookups read it through Instance, so texts come back empty until a load has succeeded.
 * BuildTwitterMessage picks text ids by arithmetic, and Format puts the pieces into the chosen
 * pattern.
 */
#include "core/ZoText.h"

#include "core/ZoSharedRes.h"
#include "engine/Log.h"

ZoText& ZoText::Instance() {
  static ZoText sInstance;
  return sInstance;
}

bool ZoText::Load() {
  const ZospDatabase* db = ZoSharedRes::SceneDatabase();
  return db && Load(*db);
}

bool ZoText::Load(const ZospDatabase& db) {
  mTextTable.clear();
  const std::pair<const char*, const std::vector<TextMasterEntity>*> lists[] = {
      {"TextMaster1", &db.TextMaster1},
      {"TextMaster2", &db.TextMaster2},
      {"TextMaster3", &db.TextMaster3},
      {"TextMasterSubtitle", &db.TextMasterSubtitle}};
  for (const auto& [name, rows] : lists) {
    for (const TextMasterEntity& row : *rows) {
      // GetText uses the language value as the index here, so this order must match
      // ZoLocalization::Language.
      std::vector<std::string> texts = {row.japanese, row.english, row.chineseTraditional,
                                        row.chineseSimplified, row.korean};
      // The four lists share one id space, so an id used in two of them fails the load just as a
      // repeat within one does.
      if (!mTextTable.emplace(row.id, std::move(texts)).second) {
        eng::Log::Error("master data: duplicate text id " + std::to_string(row.id) + " in " + name);
        mTextTable.clear();
        return false;
      }
    }
  }
  return true;
}

std::string ZoText::GetText(int textId, ZoLocalization::Language language) {
  std::string out;
  const auto& table = Instance().mTextTable;
  auto it = table.find(textId);
  const size_t index = static_cast<size_t>(language);
  // An unknown id or a language outside the row gives an empty text; a negative language turns
  // into a huge index and fails the same test.
  if (it != table.end() && index < it->second.size()) {
    const std::string& s = it->second[index];
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
      // The master data writes a line break as a backslash and an n. Any other backslash is kept.
      if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
        out += '\n';
        ++i;
      } else {
        out += s[i];
      }
    }
  }
  eng::Log::Info("get text:" + out);
  return out;
}

std::string ZoText::GetText(int textId) {
  using L = ZoLocalization::Language;
  // Falls back to Japanese unless the current language is one written vertically.
  return GetText(textId, ZoLocalization::IsVerticalWritingLanguage() ? ZoLocalization::language : L::Japanese);
}

std::string ZoText::GetTextOfHorizontalLabel(int textId) { return GetText(textId, ZoLocalization::language); }

std::string ZoText::Format(const std::string& pattern, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and no argument
    // is used.
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
    } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      ++i;
    } else if (c == '{') {
      size_t close = pattern.find('}', i);
      size_t j = i + 1;
      size_t n = 0;
      bool digits = false;
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
        n = n * 10 + static_cast<size_t>(pattern[j] - '0');
        ++j;
        digits = true;
      }
      // A format part after ':' or ',' is accepted but has no effect: "{0:D3}" with the argument
      // "7" gives "7".
      if (close == std::string::npos || !digits || (pattern[j] != '}' && pattern[j] != ':' && pattern[j] != ',')) {
        out += c;  // not a placeholder: kept as written
        continue;
      }
      // A number with no matching argument leaves nothing in the output.
      if (n < args.size()) out += args[n];
      i = close;
    } else {
      out += c;
    }
  }
  return out;
}

std::string ZoText::BuildTwitterMessage(int type, int score, int category, int rank, int comment) {
  auto T = [](int id) { return GetText(id); };
  // Ranks 0 and 5 have one text for all categories. Rank 2 with category 3 reads 21010 + 20 + 3 =
  // 21033 for type 0, while rank 0 reads 21010 whatever the category.
  const int c2 = (rank == 0 || rank == 5) ? 0 : category;
  std::string msg;
  switch (type) {
    case 0:
      msg = Format(T(23000), {std::to_string(score), T(21000 + category), T(21010 + 10 * rank + c2), T(23010 + comment)});
      break;
    case 1:
      msg = Format(T(23001), {std::to_string(score), T(21000 + category), T(21100 + 10 * rank + c2), T(23020 + comment)});
      break;
    case 2:
      msg = Format(T(23002), {T(21081 + rank), T(23030 + comment)});
      break;
    case 3:
      msg = Format(T(23003), {std::to_string(score), T(20052 + rank), T(23040 + comment)});
      break;
    default:
      // An unknown type returns here, so it does not get the closing text 23100 either.
      return "";
  }
  return msg + T(23100);
}
