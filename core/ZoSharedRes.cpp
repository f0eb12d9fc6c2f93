/*
 * Finds the shared resource component and parses its master data on demand. The component owns the
 * parsed result, so pointers handed out are valid only as long as it lives.
 */
#include "core/ZoSharedRes.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

ZoSharedRes* ZoSharedRes::Instance() {
  // A failed search is not remembered; the next call looks again.
  if (!sInstance) sInstance = eng::World::Get().FindComponent<ZoSharedRes>();
  return sInstance.Get();
}

const ZospDatabase* ZoSharedRes::Database() {
  if (mDatabase) return mDatabase.get();
  if (mParseFailed) return nullptr;
  // Set ahead of the checks so that every early return below is remembered and not logged again;
  // only a successful parse clears it.
  mParseFailed = true;
  if (!zospDatabase) {
    eng::Log::Error("master data: no data resource on ZoSharedRes");
    return nullptr;
  }
  auto db = std::make_unique<ZospDatabase>();
  std::string error;
  if (!ZospDatabase::Parse(zospDatabase->text, *db, error)) {
    eng::Log::Error("master data: " + zospDatabase->path + ": " + error);
    return nullptr;
  }
  mParseFailed = false;
  mDatabase = std::move(db);
  return mDatabase.get();
}

const ZospDatabase* ZoSharedRes::SceneDatabase() {
  ZoSharedRes* res = Instance();
  if (!res) {
    eng::Log::Error("master data: no ZoSharedRes in the scene");
    return nullptr;
  }
  return res->Database();
}

ZO_REGISTER(ZoSharedRes) {
  Field("fontManagersOstrel", &ZoSharedRes::fontManagersOstrel);
  Field("fontManagersBrenel", &ZoSharedRes::fontManagersBrenel);
  Field("zospDatabase", &ZoSharedRes::zospDatabase);
}
