/*
 * Turns the JSON text of the master data into typed rows, one list for each named table. Parse
 * hands the tables in turn to ReadList, which walks the rows and calls a row reader; that reader
 * fills one entity, with small helpers for the optional members. The first bad value ends the
 * whole parse, and ReadList puts the table name and row number in front of the reason.
 */
#include "core/ZospDatabase.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Reads an optional member; a member of the wrong type is an error.
bool ReadInt(const json& row, const char* key, int& out, std::string& error) {
  // An absent or null member is no error: `out` keeps the value the entity was constructed with.
  auto it = row.find(key);
  if (it == row.end() || it->is_null()) return true;
  if (!it->is_number_integer()) {
    error = std::string("'") + key + "' is not an integer";
    return false;
  }
  out = it->get<int>();
  return true;
}

bool ReadBool(const json& row, const char* key, bool& out, std::string& error) {
  auto it = row.find(key);
  if (it == row.end() || it->is_null()) return true;
  // A number counts as true unless it is 0, so 2 reads as true.
  if (it->is_boolean()) out = it->get<bool>();
  else if (it->is_number_integer()) out = it->get<int>() != 0;
  else {
    error = std::string("'") + key + "' is not a boolean";
    return false;
  }
  return true;
}

// Text ids are strings; a number is taken in decimal.
bool ReadId(const json& row, const char* key, std::string& out, std::string& error) {
  auto it = row.find(key);
  if (it == row.end() || it->is_null()) return true;
  if (it->is_string()) out = it->get<std::string>();
  else if (it->is_number_integer()) out = std::to_string(it->get<long long>());
  else {
    error = std::string("'") + key + "' is not a text id";
    return false;
  }
  return true;
}

bool ReadStage(const json& row, StageMasterEntity& e, std::string& error) {
  return ReadInt(row, "uniqueId", e.uniqueId, error) && ReadInt(row, "stageNo", e.stageNo, error) &&
         ReadInt(row, "stageNo2", e.stageNo2, error) && ReadBool(row, "makenai", e.makenai, error) &&
         ReadBool(row, "omoiyari", e.omoiyari, error) && ReadBool(row, "tokekomu", e.tokekomu, error) &&
         ReadBool(row, "oyakume", e.oyakume, error) && ReadBool(row, "witSa", e.witSa, error) &&
         ReadBool(row, "ouyou", e.ouyou, error) && ReadId(row, "titleId", e.titleId, error) &&
         ReadId(row, "commentId", e.commentId, error) && ReadId(row, "secretId", e.secretId, error);
}

bool ReadText(const json& row, TextMasterEntity& e, std::string& error) {
  // contains has to come first: on a const json object, operator[] with an absent key is undefined
  // behaviour.
  if (!row.contains("id") || !row["id"].is_number_integer()) {
    error = "'id' missing or not an integer";
    return false;
  }
  e.id = row["id"].get<int>();
  if (!ReadInt(row, "fontType", e.fontType, error)) return false;
  auto it = row.find("text");
  // A row without the member is accepted, but a null one is refused below, unlike in the helpers
  // above, because null is not an array.
  if (it == row.end()) return true;
  if (!it->is_array()) {
    error = "'text' is not a list";
    return false;
  }
  // Language order: Japanese, English, Traditional Chinese, Simplified Chinese, Korean.
  std::string* slots[] = {&e.japanese, &e.english, &e.chineseTraditional, &e.chineseSimplified, &e.korean};
  // A short list fills only the leading languages: two entries set japanese and english. Entries
  // past the fifth are ignored, whatever their type.
  for (size_t i = 0; i < it->size() && i < 5; ++i) {
    if (!(*it)[i].is_string()) {
      error = "'text' entry " + std::to_string(i) + " is not a string";
      return false;
    }
    *slots[i] = (*it)[i].get<std::string>();
  }
  return true;
}

bool ReadParam(const json& row, DesignParamMasterEntity& e, std::string& error) {
  if (!row.contains("id") || !row["id"].is_number_integer()) {
    error = "'id' missing or not an integer";
    return false;
  }
  e.id = row["id"].get<int>();
  if (!row.contains("value") || !row["value"].is_number_integer()) {
    error = "'value' missing or not an integer";
    return false;
  }
  e.param = row["value"].get<int>();
  return true;
}

template <class E, class F>
bool ReadList(const json& root, const char* name, std::vector<E>& out, F read, std::string& error) {
  // Cleared before the lookup, so an absent table gives an empty list and not the rows of an
  // earlier parse.
  out.clear();
  auto it = root.find(name);
  if (it == root.end()) return true;
  if (!it->is_array()) {
    error = std::string(name) + " is not a list";
    return false;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const json& row = (*it)[i];
    E e;
    std::string why;
    // is_object is tested first because find on any other JSON value reports no member, and
    // ReadStage would then accept a row such as 5 as a stage of defaults.
    if (!row.is_object() || !read(row, e, why)) {
      error = std::string(name) + " row " + std::to_string(i) + ": " + (row.is_object() ? why : "not an object");
      return false;
    }
    out.push_back(std::move(e));
  }
  return true;
}

}  // namespace

bool ZospDatabase::Parse(const std::string& text, ZospDatabase& out, std::string& error) {
  // The last argument turns exceptions off; malformed text comes back as a discarded value.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // The chain stops at the first failing table. `out` then holds the tables before it, the good
  // rows of the failing one, and the later tables unchanged, so a caller must not use it after
  // false.
  return ReadList(root, "StageMaster", out.StageMaster, ReadStage, error) &&
         ReadList(root, "TextMaster1", out.TextMaster1, ReadText, error) &&
         ReadList(root, "TextMaster2", out.TextMaster2, ReadText, error) &&
         ReadList(root, "TextMaster3", out.TextMaster3, ReadText, error) &&
         ReadList(root, "TextMasterSubtitle", out.TextMasterSubtitle, ReadText, error) &&
         ReadList(root, "DesignParamMaster", out.DesignParamMaster, ReadParam, error);
}
