/*
 * Checks the resource getters, the separate resource cache and the helper that makes copies from
 * templates, all against a small fixture folder. The fixture puts its own loader behind the
 * getters, which counts loads by name and passes each request on to the engine, so a test can tell
 * a cached answer from a fresh load. Caches, loader and search paths are shared by the whole
 * process, so teardown empties or restores them. The resource cache is not routed through the
 * counter, and its test judges it by contents and size.
 */
#include "library/Utility/ResourcesLoadUtil.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/Engine.h"
#include "engine/World.h"
#include "library/Utility/InstantiateUtil.h"
#include "library/Utility/ResCache.h"

namespace {
using Quarvo::Utility::InstantiateUtil;
using Quarvo::Utility::ResourcesLoadUtil;
using Kind = eng::Resource::Kind;

const std::string FIXTURES = std::string(PELMORA_SOURCE_DIR) + "/tests/library/Utility/fixtures/res";

// The store over the fixture folder, with every load counted by name.
class ResourcesLoadUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mSaved = eng::Resources::SearchPaths();
    eng::Resources::SetSearchPaths({FIXTURES});
    // The loader captures the fixture, so teardown has to remove it before the fixture is gone.
    ResourcesLoadUtil::SetLoader([this](Kind kind, const std::string& name) -> eng::Resource {
      ++loads[name];
      switch (kind) {
        case Kind::Sprite: return eng::Resources::LoadSprite(name);
        case Kind::SpriteSheet: return eng::Resources::LoadSpriteSheet(name);
        case Kind::Material: return eng::Resources::LoadMaterial(name);
        case Kind::AnimationClip: return eng::Resources::LoadAnimationClip(name);
        case Kind::AnimatorController: return eng::Resources::LoadAnimatorController(name);
        // Kinds without a case of their own take whatever resource has the name. That is how a
        // text can turn up where a template was wanted.
        default: return eng::Resources::LoadAny(name);
      }
    });
  }
  void TearDown() override {
    ResourcesLoadUtil::SetLoader(nullptr);
    ResourcesLoadUtil::ClearSpriteObjHash();
    ResourcesLoadUtil::ClearMultipleSpriteObjHash();
    ResourcesLoadUtil::ClearGameObjHash();
    ResourcesLoadUtil::ClearMaterialObjHash();
    ResourcesLoadUtil::ClearTextureObjHash();
    ResCache::ClearCache();
    eng::Resources::SetSearchPaths(mSaved);
  }
  std::map<std::string, int> loads;
  std::vector<std::string> mSaved;
};

TEST_F(ResourcesLoadUtilTest, CachingGettersLoadOnceTheOthersEveryTime) {
  auto a = ResourcesLoadUtil::GetSpriteObj("star", false);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->rect.width, 3);
  // Compares pointers: the second call returns the same shared sprite, not an equal one.
  EXPECT_EQ(ResourcesLoadUtil::GetSpriteObj("star", false), a);
  EXPECT_EQ(loads["star"], 1);
  loads.clear();
  // Drops the stored sprite. Otherwise the last getter below would be answered from the cache, and
  // the count could not show whether the calls in between had stored anything.
  ResourcesLoadUtil::ClearSpriteObjHash();
  ResourcesLoadUtil::GetSpriteObjDontCache("star", false);
  ResourcesLoadUtil::GetSpriteObjDontCache("star", false);
  EXPECT_EQ(loads["star"], 2);
  ResourcesLoadUtil::GetSpriteObj("star", false);
  EXPECT_EQ(loads["star"], 3);  // the non-caching calls stored nothing

  auto clip = ResourcesLoadUtil::GetAnimationClipObj("wave", false);
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->loop);
  auto ctrl = ResourcesLoadUtil::GetAnimatorObj("walker", false);
  ASSERT_TRUE(ctrl);
  EXPECT_EQ(ctrl->layers.at(0).defaultState, "Idle");
}

TEST_F(ResourcesLoadUtilTest, AMissIsStoredNeverAndRaisedWhenAsked) {
  try {
    ResourcesLoadUtil::GetMaterialObj("Mats/none", true);
    // Reached only if the getter returned instead of throwing.
    ADD_FAILURE() << "no error";
  } catch (const ResourcesLoadUtil::FileNotFound& e) {
    EXPECT_STREQ(e.what(), "File Not Found!! [File Name] -> Mats/none");
  }
  EXPECT_EQ(ResourcesLoadUtil::GetMaterialObj("Mats/none", false), nullptr);
  EXPECT_EQ(ResourcesLoadUtil::GetMaterialObj("Mats/none", false), nullptr);
  // One throwing call and two quiet ones make three loads, so the miss was looked up afresh each
  // time.
  EXPECT_EQ(loads["Mats/none"], 3);
  EXPECT_EQ(ResourcesLoadUtil::GetMaterialObj("Mats/red", true)->color, eng::Color(1, 0, 0, 1));
  EXPECT_EQ(ResourcesLoadUtil::GetSpriteObj("broken", false), nullptr);  // malformed: logged, a miss
}

TEST_F(ResourcesLoadUtilTest, SheetSpritesAreCachedUnderSheetAndName) {
  auto hero = ResourcesLoadUtil::GetMultipleSpriteObj("Sheets/", "chars", "hero", false);
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->texture, "Sheets/chars_tex");
  EXPECT_EQ(loads["Sheets/chars"], 1);
  EXPECT_EQ(ResourcesLoadUtil::GetMultipleSpriteObj("Sheets/", "chars", "hero", false), hero);
  // Still one load: the second request is answered by the stored sprite without opening the sheet
  // again.
  EXPECT_EQ(loads["Sheets/chars"], 1);
  try {
    // The sheet exists but has no such sprite. That counts as a miss too, and the message joins
    // folder, sheet and sprite name.
    ResourcesLoadUtil::GetMultipleSpriteObj("Sheets/", "chars", "nobody", true);
    ADD_FAILURE() << "no error";
  } catch (const ResourcesLoadUtil::FileNotFound& e) {
    EXPECT_STREQ(e.what(), "File Not Found!! [File Name] -> Sheets/chars/nobody");
  }
}

// A resource of another kind where a template is wanted is a typed error, never a blind cast.
TEST_F(ResourcesLoadUtilTest, TemplatesRemovedReloadAndWrongKindsAreTypedErrors) {
  ASSERT_TRUE(ResourcesLoadUtil::GetGameObj("Crate", false));
  ResourcesLoadUtil::RemoveGameObjHashItem("Crate");
  ResourcesLoadUtil::RemoveGameObjHashItem("");
  ResourcesLoadUtil::GetGameObj("Crate", false);
  // One load before the removal and one after it.
  EXPECT_EQ(loads["Crate"], 2);
  // The flag is false, yet this still throws: it silences a missing resource, not one of the wrong
  // kind.
  EXPECT_THROW(ResourcesLoadUtil::GetGameObj("note", false), eng::Resource::KindError);
  EXPECT_THROW(ResourcesLoadUtil::GetTextureObj("Crate", false), eng::Resource::KindError);
  // The common getter asks for no particular kind, so the same name is fine here.
  EXPECT_EQ(ResourcesLoadUtil::GetCommonObj("note", false).GetKind(), Kind::Text);
}

TEST_F(ResourcesLoadUtilTest, ResCacheRemembersMissesAndKeepsTheFirstValue) {
  EXPECT_FALSE(ResCache::GetResource("nothing/here"));
  std::vector<std::string> keep = eng::Resources::SearchPaths();
  EXPECT_TRUE(ResCache::AddResource("x", eng::Resources::LoadText("note")));
  // The key is taken, so the template is refused and the text stays, as the next line confirms.
  EXPECT_FALSE(ResCache::AddResource("x", eng::Resources::LoadTemplate("Crate")));
  EXPECT_EQ(ResCache::GetResource("x").GetKind(), Kind::Text);
  // The stored miss counts as an entry beside "x".
  EXPECT_EQ(ResCache::ResCount(), 2);
  EXPECT_FALSE(ResCache::GetResource("nothing/here"));  // still the stored miss
  ResCache::ClearCache();
  EXPECT_EQ(ResCache::ResCount(), 0);
}

TEST_F(ResourcesLoadUtilTest, CopiesSitAtTheParentsOriginWithTheTemplatesName) {
  eng::HeadlessRunner runner{eng::Options{}};
  // Set again now that the runner exists, so the fixture folder is searched whatever the runner's
  // start did to the paths.
  eng::Resources::SetSearchPaths({FIXTURES});
  eng::Object* parent = eng::World::Get().CreateObject("parent");
  parent->SetPosition(eng::Vec3(100, 50, 0));
  eng::Object* copy = InstantiateUtil::Instantiate(parent, "Crate");
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Name(), "Crate");
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_EQ(copy->LocalPosition(), eng::Vec3());
  EXPECT_EQ(copy->LocalEuler(), eng::Vec3());
  // With a local position of zero the copy lands exactly on its parent in world space.
  EXPECT_EQ(copy->Position(), eng::Vec3(100, 50, 0));
  EXPECT_EQ(InstantiateUtil::Instantiate(parent, "none"), nullptr);
}
}  // namespace
