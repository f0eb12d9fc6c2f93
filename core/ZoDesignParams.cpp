/*
 * Copies the id and value rows of the master data into a map that GetParam searches; until the
 * first Load succeeds, each id gives 0.
 */
#include "core/ZoDesignParams.h"

#include "core/ZoSharedRes.h"
#include "engine/Log.h"

ZoDesignParams& ZoDesignParams::Instance() {
  static ZoDesignParams sInstance;
  return sInstance;
}

bool ZoDesignParams::Load() {
  const ZospDatabase* db = ZoSharedRes::SceneDatabase();
  return db && Load(*db);
}

bool ZoDesignParams::Load(const ZospDatabase& db) {
  mDesignParams.clear();
  for (const DesignParamMasterEntity& row : db.DesignParamMaster) {
    if (!mDesignParams.emplace(row.id, row.param).second) {
      eng::Log::Error("master data: duplicate design parameter id " + std::to_string(row.id) +
                      " in DesignParamMaster");
      // Rows before the duplicate are dropped too, so this failure leaves an empty table, not a
      // partial one.
      mDesignParams.clear();
      return false;
    }
  }
  return true;
}

int ZoDesignParams::GetParam(int id) {
  const auto& table = Instance().mDesignParams;
  auto it = table.find(id);
  return it == table.end() ? 0 : it->second;
}
