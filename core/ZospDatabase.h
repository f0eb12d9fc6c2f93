// The master data: stage catalogue, text tables and design parameters, read from one JSON text resource.
//   {"StageMaster": [{"uniqueId": 1, "stageNo": 1, ..., "titleId": "10001", ...}],
//    "TextMaster1": [{"id": 20000, "text": [ja, en, zh-tw, zh-cn, ko]}], "TextMaster2", "TextMaster3",
//    "TextMasterSubtitle": [...], "DesignParamMaster": [{"id": 10, "value": 100}]}
#pragma once
#include <string>
#include <vector>

#include "core/DesignParamMasterEntity.h"
#include "core/StageMasterEntity.h"
#include "core/TextMasterEntity.h"

class ZospDatabase {
 public:
  std::vector<StageMasterEntity> StageMaster;
  std::vector<TextMasterEntity> TextMaster1;
  std::vector<TextMasterEntity> TextMaster2;
  std::vector<TextMasterEntity> TextMaster3;
  std::vector<TextMasterEntity> TextMasterSubtitle;
  std::vector<DesignParamMasterEntity> DesignParamMaster;

  // Parses the JSON text; on failure returns false with a message naming the list and row in `error`.
  static bool Parse(const std::string& json, ZospDatabase& out, std::string& error);
};
