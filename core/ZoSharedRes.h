// Shared resources of the first scene: the font-manager templates per language and the master data.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ZospDatabase.h"
#include "engine/Object.h"
#include "engine/Resources.h"

class ZoSharedRes : public eng::Component {
 public:
  struct ResEntry {
    std::string name;
    std::shared_ptr<void> res;
  };

  // Indexed by ZoLocalization::Language.
  std::vector<std::shared_ptr<eng::Template>> fontManagersOstrel;
  std::vector<std::shared_ptr<eng::Template>> fontManagersBrenel;
  // The master-data text resource ("MasterData/MasterData").
  std::shared_ptr<eng::TextAsset> zospDatabase;

  // The component found in the running scene (cached); null when the scene holds none. Never creates one.
  static ZoSharedRes* Instance();

  // The parsed master data, parsed on first use; null (logged once) when missing or malformed.
  const ZospDatabase* Database();
  // The master data of the scene's instance, for the tables built from it; null (logged) when the scene holds
  // no ZoSharedRes, else as Database().
  static const ZospDatabase* SceneDatabase();

 private:
  static inline eng::Ref<ZoSharedRes> sInstance;
  std::unique_ptr<ZospDatabase> mDatabase;
  bool mParseFailed = false;
};
