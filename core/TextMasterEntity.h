// One row of a text table in the master data.
#pragma once
#include <string>

struct TextMasterEntity {
  int id = 0;
  int fontType = 0;  // not used
  std::string japanese;
  std::string chineseTraditional;
  std::string chineseSimplified;
  std::string korean;
  std::string english;
};
