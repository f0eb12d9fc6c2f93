// Tuning values of the master data by number.
#pragma once
#include <map>

#include "core/ZospDatabase.h"

class ZoDesignParams {
 public:
  // The process-wide table, created on first use.
  static ZoDesignParams& Instance();

  // Rebuilds the table from the master data of ZoSharedRes; false (logged) when missing or on a duplicate id.
  bool Load();
  bool Load(const ZospDatabase& db);

  // The value of the id, or 0 when the table has none.
  static int GetParam(int id);

 private:
  std::map<int, int> mDesignParams;
};
