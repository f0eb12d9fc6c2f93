// textcheck: lists every text id used by the game's code, templates and scripts and fails when one is not in
// the master data. Also checks the master data itself (duplicates, five strings per text, trial sets).
// The recognised forms are documented in resources/MasterData/README.md.
//
//   textcheck [--root DIR] [--master FILE] [--list] [--catalogue]
//
// --catalogue also checks the shape of this edition's catalogue: every run position filled once, every score
// category in both runs, every design parameter the game reads present and in range.
//
// Exit code 0 when everything is found, 1 when anything is missing or wrong, 2 on a usage error.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Ids share one number space across these lists: LoadMaster puts them in one set, so an id
// repeated in another list is a duplicate too.
constexpr const char* TEXT_LISTS[] = {"TextMaster1", "TextMaster2", "TextMaster3", "TextMasterSubtitle"};
// Folders below the root that are searched for uses; main adds resources separately.
constexpr const char* CODE_DIRS[] = {"library", "presentation", "input", "core", "script",
                                     "online", "scenes", "stages", "app"};
// Keys of the category flags in a stage row. The position here is also the index into Master's
// count1 and count2.
constexpr const char* CATEGORIES[] = {"makenai", "omoiyari", "tokekomu", "oyakume", "witSa", "ouyou"};
constexpr int LANGUAGE_COUNT = 5;
constexpr int TRIAL_FIRST = 100;   // trial sets: ids 100 + 10 * set + k
// Covers ids 100 to 129, which is three sets of ten.
constexpr int TRIAL_COUNT = 30;

// One reference to a text id. A negative id makes main report where as the whole message instead
// of looking the id up; AddRangeList passes on a malformed range this way.
struct Use {
  long id;
  std::string where;  // "path:line"
};

// A stage class that reads a block of text ids, as one of its templates sets it up: TextIdBase with
// TextCount (or, without a count, up to the first id with no text), or RandomTextIdMin to RandomTextIdMax.
// Fields the template leaves out come from the class's C++ defaults.
constexpr const char* RANGE_FIELDS[] = {"TextIdBase", "TextCount", "RandomTextIdMin", "RandomTextIdMax"};

// Holds just the fields the template sets. CheckRanges adds the class defaults later, because the
// class may be scanned after the template.
struct RangeUse {
  std::string type;   // the component class
  std::string where;  // "path:line" of its template entry
  std::map<std::string, long> fields;
};

// Filled while ScanTree runs and read by CheckRanges, which therefore has to wait until the last
// folder is scanned.
std::vector<RangeUse> gRangeUses;
std::map<std::string, std::map<std::string, long>> gClassDefaults;  // class -> field -> default

// What LoadMaster keeps of the master data for the later checks. The run maps hold a list per
// position, so that CheckRun can name the stages competing for one place.
struct Master {
  std::set<long> texts;
  std::set<long> mainIds;
  std::map<long, std::vector<long>> run1, run2;  // position -> main ids
  // One counter per entry of CATEGORIES, in the same order.
  std::vector<int> count1 = std::vector<int>(6), count2 = std::vector<int>(6);
  std::map<long, long> params;
  std::vector<Use> uses;  // text ids the stage rows refer to
};

// Problems are collected rather than ending the run, so one run shows them together; main prints
// them and derives the exit code from whether the list is empty.
std::vector<std::string> gErrors;

void Fail(const std::string& line) { gErrors.push_back("textcheck: " + line); }

bool ReadFile(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Lines count from 1: the result is one more than the number of newlines before the offset.
int LineOf(const std::string& text, size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// The whole string must be one integer, with blanks allowed around it: " 42 " gives 42, while
// "42a" and "4 2" fail. On failure out keeps its value.
bool ParseInt(const std::string& s, long& out) {
  static const std::regex number(R"(^\s*(-?\d+)\s*$)");
  std::smatch m;
  if (!std::regex_match(s, m, number)) return false;
  // The pattern admits any number of digits, so stol can still throw when the value does not fit a
  // long.
  try {
    out = std::stol(m[1].str());
  } catch (...) {
    return false;
  }
  return true;
}

// Fills master and reports malformed rows along the way. A bad row is skipped and reading goes on;
// only an unreadable file or a root that is not an object ends it early. The label is the path as
// it appears in messages.
void LoadMaster(const fs::path& path, const std::string& label, Master& master) {
  std::string raw;
  if (!ReadFile(path, raw)) {
    Fail("cannot read master data " + label);
    return;
  }
  json root = json::parse(raw, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Fail("master data " + label + " is not a valid JSON object");
    return;
  }
  // A missing list is reported here once; the sections below then pass over it silently.
  for (const char* name : {"StageMaster", "TextMaster1", "TextMaster2", "TextMaster3", "TextMasterSubtitle",
                           "DesignParamMaster"}) {
    if (!root.contains(name) || !root[name].is_array()) Fail("master data has no list " + std::string(name));
  }

  for (const char* list : TEXT_LISTS) {
    if (!root.contains(list) || !root[list].is_array()) continue;
    for (const json& row : root[list]) {
      if (!row.is_object() || !row.contains("id") || !row["id"].is_number_integer()) {
        Fail(std::string(list) + ": a row without an integer id");
        continue;
      }
      long id = row["id"].get<long>();
      // The id is recorded before its strings are checked, so a text with bad strings is reported
      // for those and not also as missing wherever it is used.
      if (!master.texts.insert(id).second) Fail("duplicate text id " + std::to_string(id) + " (" + list + ")");
      const json* text = row.contains("text") ? &row["text"] : nullptr;
      if (!text || !text->is_array() || text->size() != LANGUAGE_COUNT) {
        Fail("text " + std::to_string(id) + " does not have five strings (" + list + ")");
        continue;
      }
      for (size_t lang = 0; lang < text->size(); ++lang) {
        if (!(*text)[lang].is_string() || (*text)[lang].get<std::string>().empty())
          Fail("text " + std::to_string(id) + " has an empty string for language " + std::to_string(lang));
      }
    }
  }

  if (root.contains("DesignParamMaster") && root["DesignParamMaster"].is_array()) {
    for (const json& row : root["DesignParamMaster"]) {
      if (!row.is_object() || !row.contains("id") || !row["id"].is_number_integer() || !row.contains("value") ||
          !row["value"].is_number_integer()) {
        Fail("DesignParamMaster: a row without integer id and value");
        continue;
      }
      long id = row["id"].get<long>();
      // emplace keeps the first value when an id is repeated, so later checks work with that one.
      if (!master.params.emplace(id, row["value"].get<long>()).second)
        Fail("duplicate design parameter " + std::to_string(id));
    }
  }

  if (root.contains("StageMaster") && root["StageMaster"].is_array()) {
    for (const json& row : root["StageMaster"]) {
      if (!row.is_object() || !row.contains("uniqueId") || !row["uniqueId"].is_number_integer()) {
        Fail("StageMaster: a row without an integer uniqueId");
        continue;
      }
      long mainId = row["uniqueId"].get<long>();
      if (mainId <= 0) continue;  // such rows are skipped by the loader
      if (!master.mainIds.insert(mainId).second) Fail("duplicate stage main id " + std::to_string(mainId));
      // An absent number reads as 0, which lies outside both runs, so the stage simply takes no
      // position there.
      long no1 = row.value("stageNo", 0L), no2 = row.value("stageNo2", 0L);
      if (no1 >= 1 && no1 <= 100) master.run1[no1].push_back(mainId);
      if (no2 >= 1 && no2 <= 50) master.run2[no2].push_back(mainId);
      for (int c = 0; c < 6; ++c) {
        const json& flag = row.contains(CATEGORIES[c]) ? row[CATEGORIES[c]] : json(false);
        // A flag may be a boolean or an integer, where anything but 0 is set; an absent flag or
        // another type counts as not set. A stage placed in both runs adds to both counts.
        if (!(flag.is_boolean() ? flag.get<bool>() : flag.is_number_integer() && flag.get<long>() != 0)) continue;
        if (no1 >= 1 && no1 <= 100) ++master.count1[c];
        if (no2 >= 1 && no2 <= 50) ++master.count2[c];
      }
      // Stage rows hold these ids as strings, so "1200" is accepted and the bare number 1200 is
      // reported.
      for (const char* key : {"titleId", "commentId", "secretId"}) {
        long id = 0;
        if (!row.contains(key) || !row[key].is_string() || !ParseInt(row[key].get<std::string>(), id)) {
          Fail("stage " + std::to_string(mainId) + ": " + key + " is not a text id string");
          continue;
        }
        master.uses.push_back({id, label + " stage " + std::to_string(mainId) + " " + key});
      }
    }
  }

  // The value of each trial parameter is a stage's main id. This has to follow the StageMaster
  // section, which fills mainIds.
  for (int i = TRIAL_FIRST; i < TRIAL_FIRST + TRIAL_COUNT; ++i) {
    auto it = master.params.find(i);
    if (it == master.params.end())
      Fail("trial set parameter " + std::to_string(i) + " is missing");
    else if (!master.mainIds.count(it->second))
      Fail("trial set parameter " + std::to_string(i) + " names main id " + std::to_string(it->second) +
           ", which is not in the catalogue");
  }
}

// Wants exactly one stage at each position from 1 to count. If main ids 12 and 31 both claim
// position 7, the message lists "12, 31".
void CheckRun(const std::map<long, std::vector<long>>& run, long count, const char* name) {
  for (long pos = 1; pos <= count; ++pos) {
    auto it = run.find(pos);
    if (it == run.end()) {
      Fail(std::string(name) + " position " + std::to_string(pos) + " has no stage");
    } else if (it->second.size() > 1) {
      std::string ids;
      for (long id : it->second) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
      Fail(std::string(name) + " position " + std::to_string(pos) + " is taken by main ids " + ids);
    }
  }
}

// Works on what LoadMaster collected, so it must come after it. Main calls it only for
// --catalogue.
void CheckCatalogue(const Master& m) {
  CheckRun(m.run1, 100, "main run");
  CheckRun(m.run2, 50, "second run");
  for (int c = 0; c < 6; ++c) {
    if (m.count1[c] == 0) Fail(std::string("category ") + CATEGORIES[c] + " has no stage in the main run");
    if (m.count2[c] == 0) Fail(std::string("category ") + CATEGORIES[c] + " has no stage in the second run");
  }
  // Reports a missing parameter and leaves value alone. Callers test the result first, so an
  // absent parameter does not also bring a range complaint based on an old value.
  auto param = [&](long id, long& value) {
    auto it = m.params.find(id);
    if (it == m.params.end()) {
      Fail("design parameter " + std::to_string(id) + " is missing");
      return false;
    }
    value = it->second;
    return true;
  };
  auto ordered = [&](long low, long high) {  // parameter low must not exceed parameter high
    long a = 0, b = 0;
    if (param(low, a) && param(high, b) && a > b)
      Fail("design parameter " + std::to_string(low) + " (" + std::to_string(a) + ") exceeds " +
           std::to_string(high) + " (" + std::to_string(b) + ")");
  };
  long v = 0;
  for (long id = 10; id <= 15; ++id)
    if (param(id, v) && (v < 0 || v > 100)) Fail("volume parameter " + std::to_string(id) + " is outside 0-100");
  // For these two blocks presence is enough; the value read into v is not looked at.
  for (long id = 300; id <= 319; ++id) param(id, v);
  for (long id = 400; id <= 409; ++id) param(id, v);
  for (long id = 500; id <= 510; ++id) {
    if (!param(id, v)) continue;
    // the index picks a picture frame (0-6), a subtitle and a rank text
    if (v < 0 || v > 6) Fail("trial comment parameter " + std::to_string(id) + " is outside 0-6");
    // A value of 3 needs texts 510103 and 21084 to exist.
    for (long text : {510100 + v, 21081 + v})
      if (!m.texts.count(text))
        Fail("missing text " + std::to_string(text) + " (trial comment parameter " + std::to_string(id) + ")");
  }
  for (long level = 0; level < 6; ++level) {
    // Each level owns ten ids in both blocks: level 2 uses 1120 onwards and 1220 onwards.
    long rope = 1100 + 10 * level, bat = 1200 + 10 * level;
    ordered(rope + 2, rope + 1);  // shortest half-turn <= longest
    param(rope + 3, v);
    ordered(bat + 1, bat + 2);    // gravity min <= max
    ordered(bat + 4, bat + 3);    // flight time min <= max
    ordered(bat + 6, bat + 5);    // pitch wait min <= max
    if (param(bat + 7, v) && (v < 0 || v > 100))
      Fail("design parameter " + std::to_string(bat + 7) + " is outside 0-100");
    // Level 0 has no level before it. Level 1 compares 1100 with 1110 and 1200 with 1210; equal
    // values pass.
    if (level > 0) {
      ordered(rope - 10, rope);   // levels start at rising scores
      ordered(bat - 10, bat);
    }
  }
}

// Arguments of the call whose '(' or '{' is at text[open]; top-level commas only.
std::vector<std::string> CallArguments(const std::string& text, size_t open) {
  // Depth is 1 directly inside the call's own bracket, so only commas there separate arguments:
  // "(a, g(b, c))" gives "a" and " g(b, c)". Blanks are kept, since ParseInt allows for them. A
  // call that is never closed gives an empty list.
  std::vector<std::string> args;
  std::string cur;
  int depth = 0;
  char quote = 0;
  for (size_t i = open; i < text.size(); ++i) {
    char c = text[i];
    // Inside a literal, commas and brackets are plain text. A backslash takes the next character
    // along, so an escaped quote does not end the literal.
    if (quote) {
      cur += c;
      if (c == '\\' && i + 1 < text.size()) cur += text[++i];
      else if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      cur += c;
      continue;
    }
    if (c == '(' || c == '{' || c == '[') {
      // The call's own opening bracket is dropped; nested ones stay part of the argument.
      if (depth++ > 0) cur += c;
      continue;
    }
    if (c == ')' || c == '}' || c == ']') {
      // The last argument is added even when empty, so "()" gives one empty string, which ParseInt
      // turns down.
      if (--depth == 0) {
        args.push_back(cur);
        return args;
      }
      cur += c;
      continue;
    }
    if (c == ',' && depth == 1) {
      args.push_back(cur);
      cur.clear();
      continue;
    }
    // At greater depth a semicolon belongs to something nested, such as the body of a lambda
    // argument, and is kept.
    if (c == ';' && depth <= 1) break;  // unbalanced: give up on this call
    cur += c;
  }
  return {};
}

void AddUse(std::vector<Use>& uses, long id, const std::string& rel, const std::string& text, size_t offset) {
  if (id <= 0) return;  // 0 and negative ids mean "no text"
  uses.push_back({id, rel + ":" + std::to_string(LineOf(text, offset))});
}

// Expands a written list of ids: "100-103, 200" adds 100, 101, 102, 103 and 200, all at the line
// of offset.
void AddRangeList(std::vector<Use>& uses, const std::string& list, const std::string& rel,
                  const std::string& text, size_t offset) {
  static const std::regex item(R"((\d+)(?:\s*-\s*(\d+))?)");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), item); it != std::sregex_iterator(); ++it) {
    long first = std::stol((*it)[1].str());
    long last = (*it)[2].matched ? std::stol((*it)[2].str()) : first;
    // A reversed range, or one reaching more than 10000 past its start, becomes a single entry
    // with id -1, so a typing slip cannot flood the list.
    if (last < first || last - first > 10000) {
      uses.push_back({-1, rel + ":" + std::to_string(LineOf(text, offset)) + " bad range " + it->str()});
      continue;
    }
    for (long id = first; id <= last; ++id) AddUse(uses, id, rel, text, offset);
  }
}

// The defaults of the range fields in each class body of a C++ file: a literal, or an int constant of the file.
void ScanClassDefaults(const std::string& text) {
  // Excluding ';' before the brace keeps forward declarations from matching, while a base class
  // list may stand in between.
  static const std::regex head(R"(\bclass\s+(\w+)\b[^;{(]*\{)");
  static const std::regex field(R"(\b(TextIdBase|TextCount|RandomTextIdMin|RandomTextIdMax)\s*=\s*(-?\d+|[A-Za-z_]\w*)\s*;)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), head); it != std::sregex_iterator(); ++it) {
    // The match ends with the class's opening brace, so open points at it; counting braces from
    // there finds the closing one.
    size_t open = it->position() + it->length() - 1, end = open;
    for (int depth = 0; end < text.size(); ++end) {
      if (text[end] == '{') ++depth;
      else if (text[end] == '}' && --depth == 0) break;
    }
    // Only the class's own statements: what nested braces hold (method bodies) is left out.
    std::string body;
    // Starting at the opening brace lifts depth to 1, the level at which the class's own members
    // stand.
    for (size_t i = open, depth = 0; i < end; ++i) {
      if (text[i] == '{') ++depth;
      else if (text[i] == '}') --depth;
      else if (depth == 1) body += text[i];
    }
    for (auto f = std::sregex_iterator(body.begin(), body.end(), field); f != std::sregex_iterator(); ++f) {
      long value = 0;
      std::string v = (*f)[2].str();
      // A value that is a name is looked up as an int constant in the same text. If none is found,
      // no default is stored for that field.
      if (!ParseInt(v, value)) {
        std::smatch c;
        const std::regex constant("\\b(?:constexpr|const)\\s+int\\s+" + v + "\\s*=\\s*(-?\\d+)\\s*;");
        if (!std::regex_search(text, c, constant)) continue;
        value = std::stol(c[1].str());
      }
      // Keyed by the bare class name, so a template can be matched through its component type
      // whatever file the class is in.
      gClassDefaults[(*it)[1].str()][(*f)[1].str()] = value;
    }
  }
}

// The template components that set any range field, with the line of their "type".
void ScanTemplateRanges(const std::string& text, const std::string& rel) {
  // Text that does not parse is passed over here without a message; ScanJson searches the same
  // text without parsing it.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) return;
  std::map<std::string, size_t> seen;  // type -> components of it met so far
  // Visits a node's components before its children, depth first. It is a std::function because the
  // lambda has to call itself.
  std::function<void(const json&)> walk = [&](const json& node) {
    if (!node.is_object()) return;
    if (node.contains("components") && node["components"].is_array()) {
      for (const json& c : node["components"]) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        const std::string type = c["type"].get<std::string>();
        // Counted before the fields are looked at, so components without range fields also move
        // the count on and it stays in step with the matches in the text.
        const size_t k = seen[type]++;
        RangeUse use{type, rel, {}};
        if (c.contains("fields") && c["fields"].is_object())
          for (const char* name : RANGE_FIELDS)
            if (c["fields"].contains(name) && c["fields"][name].is_number_integer())
              use.fields[name] = c["fields"][name].get<long>();
        // A component that sets none of the range fields is not recorded, even if its class has
        // defaults.
        if (use.fields.empty()) continue;
        // The k-th "type": "X" of the file is the k-th such component in walk order.
        const std::regex typeKey("\"type\"\\s*:\\s*\"" + type + "\"");
        size_t at = 0, n = 0;
        for (auto m = std::sregex_iterator(text.begin(), text.end(), typeKey); m != std::sregex_iterator(); ++m, ++n)
          if (n == k) at = static_cast<size_t>(m->position());
        use.where = rel + ":" + std::to_string(LineOf(text, at));
        gRangeUses.push_back(use);
      }
    }
    if (node.contains("children") && node["children"].is_array())
      for (const json& child : node["children"]) walk(child);
  };
  walk(root);
}

// Each template's block of ids: every id of a counted block must exist, and no id may be read by two classes.
void CheckRanges(const Master& master) {
  // The pointer leads into gRangeUses, which must not grow while the blocks are in use.
  struct Block {
    long first, last;
    const RangeUse* use;
  };
  std::vector<Block> blocks;
  for (const RangeUse& use : gRangeUses) {
    // Works on a copy of the class defaults, so that values set by one template do not carry over
    // to the next component of the same class.
    std::map<std::string, long> f = gClassDefaults[use.type];
    for (const auto& [name, value] : use.fields) f[name] = value;
    long first = 0, last = 0;
    bool counted = true;
    // The random pair takes precedence over a base id, and a base with a count over a base alone.
    if (f.count("RandomTextIdMin") && f.count("RandomTextIdMax")) {
      first = f["RandomTextIdMin"];
      last = f["RandomTextIdMax"];
    } else if (f.count("TextIdBase") && f.count("TextCount")) {
      first = f["TextIdBase"];
      // The last id is included: base 500 with count 4 covers 500 to 503. A count of 0 puts last
      // below first, which is rejected further down.
      last = first + f["TextCount"] - 1;
    } else if (f.count("TextIdBase")) {
      first = last = f["TextIdBase"];  // read up to the first id with no text
      while (master.texts.count(last + 1)) ++last;
      // The end was found by following existing texts, so there is nothing to report as missing;
      // the block still takes part in the overlap check.
      counted = false;
    } else {
      continue;
    }
    if (last < first || last - first > 10000) {
      Fail(use.type + " reads no valid block of text ids (" + use.where + ")");
      continue;
    }
    if (counted)
      for (long id = first; id <= last; ++id)
        if (!master.texts.count(id))
          Fail("missing text " + std::to_string(id) + " (" + use.where + ", " + use.type + " reads " +
               std::to_string(first) + "-" + std::to_string(last) + ")");
    // Added even when some of its texts are missing, so overlaps are reported in the same run.
    blocks.push_back({first, last, &use});
  }
  for (size_t i = 0; i < blocks.size(); ++i)
    for (size_t j = i + 1; j < blocks.size(); ++j) {
      const Block& a = blocks[i];
      const Block& b = blocks[j];
      // Several templates of one class may share a block; only different classes are compared.
      // Blocks 500-509 and 505-520 overlap in 505-509.
      if (a.use->type == b.use->type || a.last < b.first || b.last < a.first) continue;
      const long from = std::max(a.first, b.first), to = std::min(a.last, b.last);
      Fail("text ids " + std::to_string(from) + "-" + std::to_string(to) + " are read by both " + a.use->type + " (" +
           a.use->where + ") and " + b.use->type + " (" + b.use->where + ")");
    }
}

// Searches the raw text for five forms of use, comments included, which is what lets a note in a
// comment declare ids.
void ScanCpp(const std::string& text, const std::string& rel, std::vector<Use>& uses) {
  // The id must be a literal and the entire first argument: GetText(120) is found, GetText(120 +
  // i) is not.
  static const std::regex getText(R"(\b(?:GetText|GetTextOfHorizontalLabel)\s*\(\s*(-?\d+)\s*[,)])");
  static const std::regex menuTitle(R"(\bSetMenuTitleText\s*\()");
  static const std::regex labeledData(R"(\bZoButtonLabeled::Data\s*[({])");
  // Matches an identifier containing "textid" or "text_id" in any case that is set to a number.
  // That takes in the range fields, so TextIdBase = 500 also counts as a use of 500.
  static const std::regex named(R"(\b\w*text_?id\w*\s*(?:=|\{)\s*(-?\d+)\b)", std::regex::icase);
  static const std::regex note(R"(textcheck:\s*([0-9][0-9,\s-]*))");

  for (auto it = std::sregex_iterator(text.begin(), text.end(), getText); it != std::sregex_iterator(); ++it)
    AddUse(uses, std::stol((*it)[1].str()), rel, text, it->position());
  // For calls whose id is not the first argument; index counts from 0. An argument that is not a
  // plain integer is left out.
  auto positional = [&](const std::regex& re, size_t index) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
      // Both patterns passed in end with the bracket, so the last matched character is the one
      // CallArguments starts from.
      size_t open = it->position() + it->length() - 1;
      std::vector<std::string> args = CallArguments(text, open);
      long id = 0;
      if (args.size() > index && ParseInt(args[index], id)) AddUse(uses, id, rel, text, it->position());
    }
  };
  positional(menuTitle, 2);
  positional(labeledData, 1);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it)
    AddUse(uses, std::stol((*it)[1].str()), rel, text, it->position());
  for (auto it = std::sregex_iterator(text.begin(), text.end(), note); it != std::sregex_iterator(); ++it)
    AddRangeList(uses, (*it)[1].str(), rel, text, it->position());
}

// Works on the raw text so that a line can be given. "textIds": [12, 13] adds two uses, both at
// the line of the key.
void ScanJson(const std::string& text, const std::string& rel, std::vector<Use>& uses) {
  static const std::regex field(R"re("\w*textid\w*"\s*:\s*(\[[^\]]*\]|-?\d+))re", std::regex::icase);
  static const std::regex number(R"(-?\d+)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), field); it != std::sregex_iterator(); ++it) {
    std::string value = (*it)[1].str();
    for (auto n = std::sregex_iterator(value.begin(), value.end(), number); n != std::sregex_iterator(); ++n)
      AddUse(uses, std::stol(n->str()), rel, text, it->position());
  }
}

void ScanXml(const std::string& text, const std::string& rel, std::vector<Use>& uses) {
  // The number must fill the quoted value, apart from blanks around it; either kind of quote is
  // accepted.
  static const std::regex attr(R"re(\b\w*textid\w*\s*=\s*["']\s*(-?\d+)\s*["'])re", std::regex::icase);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), attr); it != std::sregex_iterator(); ++it)
    AddUse(uses, std::stol((*it)[1].str()), rel, text, it->position());
}

// Display text written into a script (drawText's text="...") instead of a text id: anything but digits,
// spaces and punctuation, which read the same in every language.
bool gLiteralTexts = false;
void ScanXmlLiterals(const std::string& text, const std::string& rel) {
  static const std::regex tag(R"re(<drawText\b[^>]*?\btext\s*=\s*"([^"]*)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
    const std::string value = (*it)[1].str();
    // A value like "12 : 30" passes, while "OK" does not. Bytes from 0x80 up are parts of
    // non-ASCII characters and count as words. The unsigned type matters: as a signed char such a
    // byte would be negative and fail the comparison.
    const bool words = std::any_of(value.begin(), value.end(), [](unsigned char c) { return c >= 0x80 || std::isalpha(c); });
    if (!words) continue;
    const long line = 1 + std::count(text.begin(), text.begin() + it->position(), '\n');
    Fail("literal display text \"" + value + "\" (" + rel + ":" + std::to_string(line) + "): use a text id");
  }
}

// Leaves out hidden folders and those whose name starts with "build", such as build-debug.
// ScanTree applies it to the folders it meets below its start, not to the start itself.
bool Skipped(const fs::path& dir) {
  std::string name = dir.filename().string();
  return name.empty() || name[0] == '.' || name.rfind("build", 0) == 0;
}

// Reads the source, template and script files under dir and passes them to the scanner for their
// extension. A folder that does not exist is passed over, and files counts the ones read.
void ScanTree(const fs::path& root, const fs::path& dir, const fs::path& master, std::vector<Use>& uses,
              int& files) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
  // The error_code forms report failure through ec instead of throwing; an error while advancing
  // ends the walk.
  for (; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) {
      // Has to happen before the iterator advances, which is when it would enter the folder.
      if (Skipped(it->path())) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(ec)) continue;
    const fs::path& path = it->path();
    // The master data defines the ids and LoadMaster has read it, so it is not searched for uses.
    if (fs::equivalent(path, master, ec)) continue;
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    bool cpp = ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
    bool jsonLike = ext == ".prefab" || ext == ".json";
    bool xml = ext == ".xml";
    if (!cpp && !jsonLike && !xml) continue;
    std::string text;
    if (!ReadFile(path, text)) {
      Fail("cannot read " + path.string());
      continue;
    }
    std::string rel = fs::relative(path, root, ec).generic_string();
    // If no relative path can be formed, messages show the full one.
    if (ec || rel.empty()) rel = path.generic_string();
    ++files;
    if (cpp) {
      ScanCpp(text, rel, uses);
      ScanClassDefaults(text);
    } else if (jsonLike) {
      ScanJson(text, rel, uses);
      // Both kinds are searched for ids, but only templates have components that set up ranges.
      if (ext == ".prefab") ScanTemplateRanges(text, rel);
    }
    else {
      ScanXml(text, rel, uses);
      if (gLiteralTexts && rel.find("GameScripts/") != std::string::npos) ScanXmlLiterals(text, rel);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  fs::path root = fs::current_path();
  fs::path masterPath;
  bool list = false;
  bool catalogue = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--root" && i + 1 < argc) root = argv[++i];
    else if (a == "--master" && i + 1 < argc) masterPath = argv[++i];
    else if (a == "--list") list = true;
    else if (a == "--catalogue") catalogue = true;
    else if (a == "--literal-texts") gLiteralTexts = true;
    else {
      std::fprintf(stderr, "usage: textcheck [--root DIR] [--master FILE] [--list] [--catalogue] [--literal-texts]\n");
      return 2;
    }
  }
  // Decided after the loop, so --root works wherever it stands among the arguments.
  if (masterPath.empty()) masterPath = root / "resources" / "MasterData" / "MasterData.json";
  std::error_code ec;
  std::string masterLabel = fs::relative(masterPath, root, ec).generic_string();
  if (ec || masterLabel.empty()) masterLabel = masterPath.generic_string();

  Master master;
  LoadMaster(masterPath, masterLabel, master);
  if (catalogue) CheckCatalogue(master);

  // Starts from the ids the stage rows refer to, so they are checked in the same way as those
  // found in files.
  std::vector<Use> uses = master.uses;
  int files = 0;
  for (const char* dir : CODE_DIRS) ScanTree(root, root / dir, masterPath, uses, files);
  ScanTree(root, root / "resources", masterPath, uses, files);

  // Must follow the scans above, which collect the templates' ranges and the class defaults.
  CheckRanges(master);

  std::set<long> distinct;
  for (const Use& use : uses) {
    // Not an id to look up: where already describes the problem.
    if (use.id < 0) {
      Fail(use.where);
      continue;
    }
    distinct.insert(use.id);
    // The list goes to standard output and the problems to standard error, so the list can be
    // piped on its own.
    if (list) std::printf("%ld\t%s\n", use.id, use.where.c_str());
    if (!master.texts.count(use.id)) Fail("missing text " + std::to_string(use.id) + " (" + use.where + ")");
  }

  for (const std::string& line : gErrors) std::fprintf(stderr, "%s\n", line.c_str());
  std::fprintf(stderr, "textcheck: %zu text ids used in %d files and %zu stage rows, %zu texts defined, %zu problems\n",
               distinct.size(), files, master.mainIds.size(), master.texts.size(), gErrors.size());
  return gErrors.empty() ? 0 : 1;
}
