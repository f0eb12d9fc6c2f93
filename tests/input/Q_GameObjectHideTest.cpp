/*
 * Checks when a Q_GameObjectHide component deactivates the object behind Q_Esc. The component
 * looks for scene objects by the instance names of its two templates, so the tests create objects
 * with those names, toggle their "start" or "menu" child and evaluate one frame at a time. An
 * active "start" hides the object and sets a latch, Is2, which outlives the title. Otherwise the
 * "menu" child decides. The world is one shared instance and is reset around each test.
 */
#include "input/Q_GameObjectHide.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"

namespace {

// Only the root's name matters here, since InstanceName builds "Title(Clone)" from it.
std::shared_ptr<eng::Template> Tpl(const std::string& rootName) {
  auto t = std::make_shared<eng::Template>();
  t->root = {{"name", rootName}};
  return t;
}

class Q_GameObjectHideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Reset();
    esc = w.CreateObject("Esc");
    hide = w.CreateObject("hider")->AddComponent<Q_GameObjectHide>();
    hide->prefabToCheck = Tpl("Title");
    hide->prefabToCheck2 = Tpl("Menu");
    hide->Q_Esc = esc->Handle();
  }
  void TearDown() override { w.Reset(); }
  // The first template's instance with a "start" child, the second's with a "menu" child.
  eng::Object* MakeTitle(bool startActive) {
    eng::Object* t = w.CreateObject("Title(Clone)");
    w.CreateObject("start", t)->SetActive(startActive);
    return t;
  }
  eng::Object* MakeMenu(bool menuActive) {
    eng::Object* m = w.CreateObject("Menu(Clone)");
    w.CreateObject("menu", m)->SetActive(menuActive);
    return m;
  }
  // Calls OnFrame directly, so each call is exactly one evaluation, and a second call in a row
  // shows whether the result holds.
  bool Shown() {
    hide->OnFrame();
    return esc->ActiveSelf();
  }
  eng::World& w = eng::World::Get();
  eng::Object* esc = nullptr;
  Q_GameObjectHide* hide = nullptr;
};

TEST_F(Q_GameObjectHideTest, InstanceNameIsTheRootNameWithClone) {
  EXPECT_EQ(Q_GameObjectHide::InstanceName(Tpl("Title").get()), "Title(Clone)");
  EXPECT_EQ(Q_GameObjectHide::InstanceName(nullptr), "");
}

TEST_F(Q_GameObjectHideTest, ShownWhenNothingIsWatched) { EXPECT_TRUE(Shown()); }

TEST_F(Q_GameObjectHideTest, HiddenWhileStartIsUpAndAfterTheTitleWentAway) {
  eng::Object* title = MakeTitle(true);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(hide->Is2);
  // The title must be gone before the next evaluation, or its active "start" would account for the
  // hiding instead of the latch.
  w.Destroy(title);
  w.Sweep();
  EXPECT_FALSE(Shown());  // latched
  EXPECT_FALSE(Shown());
  MakeTitle(false);  // a title instance with "start" inactive releases the latch
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(hide->Is2);
}

TEST_F(Q_GameObjectHideTest, MenuChildDecidesWhenTitleStartIsInactive) {
  MakeTitle(false);
  eng::Object* menu = MakeMenu(false);
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(hide->IsChildActive);
  menu->FindChild("menu")->SetActive(true);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(hide->IsChildActive);
  menu->SetActive(false);  // an inactive instance is not found
  EXPECT_TRUE(Shown());
}

TEST_F(Q_GameObjectHideTest, StartScreenWinsOverTheMenuRule) {
  // An inactive "menu" would leave the object shown, so the expected false can only come from the
  // title.
  MakeMenu(false);
  MakeTitle(true);
  EXPECT_FALSE(Shown());
}

TEST_F(Q_GameObjectHideTest, GoneEscButtonIsIgnored) {
  w.Destroy(esc);
  w.Sweep();
  MakeTitle(true);
  hide->OnFrame();  // no crash, nothing to hide
  EXPECT_TRUE(hide->Is2);
}

}  // namespace
