/*
 * Exercises the ZoUtil helpers on small object trees that each test builds for itself: lookups by
 * name, switching and walking subtrees, rectangle and screen-edge placement, and label text. The
 * label tests choose ZoLocalization::language, a static shared by the whole process, because it
 * decides whether text lands on a text mesh child or on the sprite itself. The fixture puts the
 * language back after each test, so test order does not matter.
 */
#include "presentation/ZoUtil.h"

#include "core/ZoLocalization.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoTextMesh.h"
#include "PresentationTestKit.h"

namespace {
using namespace presentation_test;
using eng::Vec3;

class ZoUtilTest : public EngineTest {
 protected:
  void TearDown() override {
    ZoLocalization::language = mLanguage;
    EngineTest::TearDown();
  }
  // Read when gtest constructs the fixture, before the test body can change the language; TearDown
  // writes this value back.
  ZoLocalization::Language mLanguage = ZoLocalization::language;
};

TEST_F(ZoUtilTest, LookupsBelowBesideAndRecursively) {
  eng::Object* root = NewObject("root");
  eng::Object* a = NewObject("a", root);
  // The inner call makes b below a, then x goes below b. Two objects are now named x, at different
  // depths, which the recursive and sibling lookups tell apart.
  eng::Object* deep = NewObject("x", NewObject("b", a));
  eng::Object* second = NewObject("x", root);
  eng::Object* hidden = NewObject("hidden", root);
  hidden->SetActive(false);

  EXPECT_EQ(ZoUtil::FindChild(root, "a/b/x"), deep);
  EXPECT_EQ(ZoUtil::FindChild(root, "hidden"), hidden);  // inactive children too
  EXPECT_EQ(ZoUtil::FindChild(root, "nope"), nullptr);
  EXPECT_EQ(ZoUtil::FindChild(nullptr, "a"), nullptr);
  // Pre-order: the deep x in the first child's subtree wins over the direct second child.
  EXPECT_EQ(ZoUtil::FindChildRecursively(root, "x"), deep);
  // The recursive search compares the whole string with each name and does not split it at the
  // slashes, unlike FindChild.
  EXPECT_EQ(ZoUtil::FindChildRecursively(root, "a/b/x"), nullptr);
  EXPECT_EQ(ZoUtil::FindChildRecursively(root, "root"), nullptr);  // the object itself is not tested
  EXPECT_EQ(ZoUtil::FindSibling(root, "a"), nullptr);                // no parent
  // The search runs over the parent's children, so an object can find itself.
  EXPECT_EQ(ZoUtil::FindSibling(a, "a"), a);
  // Gives the x directly below root, not the deep one, which lies below a itself.
  EXPECT_EQ(ZoUtil::FindSibling(a, "x"), second);
  // The child exists but has no renderer yet, so a missing component gives null as well.
  EXPECT_EQ(ZoUtil::GetComponentInChild<eng::MeshRenderer>(root, "a"), nullptr);
  auto* r = a->AddComponent<eng::MeshRenderer>();
  EXPECT_EQ(ZoUtil::GetComponentInChild<eng::MeshRenderer>(root, "a"), r);
}

TEST_F(ZoUtilTest, SubtreeSwitchesAndWalks) {
  eng::Object* root = NewObject("root");
  eng::Object* a = NewObject("a", root);
  eng::Object* b = NewObject("b", a);
  eng::Object* c = NewObject("c", root);
  // Switched off first, so that b can only be reached through an inactive parent.
  a->SetActive(false);
  auto* rb = b->AddComponent<eng::MeshRenderer>();
  auto* rroot = root->AddComponent<eng::MeshRenderer>();
  ZoUtil::SetVisibleWithChildren(root, false);
  EXPECT_FALSE(rb->Enabled());  // below an inactive object too
  EXPECT_FALSE(rroot->Enabled());
  ZoUtil::SetVisibleWithChildren(root, true);
  EXPECT_TRUE(rb->Enabled());

  ZoUtil::SetActiveWithChildren(root, true);
  EXPECT_TRUE(a->ActiveSelf() && b->ActiveSelf() && c->ActiveSelf());
  ZoUtil::SetActiveWithChildren(a, false);
  // Both own flags must be off: switching a alone would leave b's own flag on.
  EXPECT_FALSE(a->ActiveSelf() || b->ActiveSelf());
  EXPECT_TRUE(c->ActiveSelf());

  std::string walk;
  // With true the walk starts at root itself and goes down depth first, a parent before its
  // children.
  ZoUtil::ForEachChildIn(root, [&](eng::Object* o) { walk += o->Name(); }, true);
  EXPECT_EQ(walk, "rootabc");
  walk.clear();
  // With false only the direct children are visited: neither root nor the grandchild b appears.
  ZoUtil::ForEachChildIn(root, [&](eng::Object* o) { walk += o->Name(); }, false);
  EXPECT_EQ(walk, "ac");
}

TEST_F(ZoUtilTest, RectangleHelpers) {
  eng::Object* o = NewObject("o");
  o->SetLocalPosition(Vec3(100, 50, 0));
  const eng::Rect r(-10, -10, 20, 20);
  struct Case {
    Vec3 p;
    bool in;
  };
  // The rectangle is taken relative to the object: at (100, 50) it covers x 90 to 110 and y 40 to
  // 60. The lower edges count as inside, the upper ones as outside.
  const Case cases[] = {{{100, 50, 0}, true}, {{90, 40, 0}, true}, {{110, 50, 0}, false},
                        {{100, 60, 0}, false}, {{89, 50, 0}, false}};
  for (const auto& c : cases) EXPECT_EQ(ZoUtil::ContainsIn(o, r, c.p), c.in) << c.p.x << "," << c.p.y;
  EXPECT_FALSE(ZoUtil::ContainsIn(nullptr, r, Vec3()));
  // Clamping uses the rectangle's own coordinates, with no object involved: x 50 becomes 10, y -50
  // becomes -10, and z stays 7. The upper edge is a possible result here, although ContainsIn
  // counts it as outside.
  EXPECT_EQ(ZoUtil::ClampByRect(Vec3(50, -50, 7), r), Vec3(10, -10, 7));
  EXPECT_EQ(ZoUtil::ClampByRect(Vec3(1, 2, 3), r), Vec3(1, 2, 3));
}

TEST_F(ZoUtilTest, AlignToTheScreenEdges) {
  AddMainCamera();
  eng::Object* o = NewObject("bar");
  o->SetLocalPosition(Vec3(5, 0, 3));
  ZoUtil::AlignTop(o, -20);
  // The offset is added to the edge with its sign: 240 - 20 = 220 at the top, and -240 + 30 = -210
  // at the bottom. Only y changes.
  EXPECT_EQ(o->LocalPosition(), Vec3(5, 220, 3));
  ZoUtil::AlignBottom(o, 30);
  EXPECT_EQ(o->LocalPosition(), Vec3(5, -210, 3));
}

TEST_F(ZoUtilTest, HorizontalLanguageShowsLabelsOnATextMeshChild) {
  ZoLocalization::language = ZoLocalization::Language::English;
  eng::Object* label = NewObject("label");
  auto* sprite = label->AddComponent<SpriteTextCustom>();
  sprite->CharacterSize = eng::Vec2(24, 24);
  sprite->Offset = eng::Vec2(3, 4);
  // Minimum in x with Maximum in y means left and top, hence the UpperLeft anchor expected below.
  sprite->AnchorX = SpriteAnchor::Minimum;
  sprite->AnchorY = SpriteAnchor::Maximum;
  ZoUtil::SetLocalizeHorizontalText(sprite, "Start");
  ASSERT_EQ(label->ChildCount(), 1u);
  eng::Object* child = label->Child(0);
  EXPECT_EQ(child->Name(), "TextMesh");
  // The sprite's Offset becomes the child's local position.
  EXPECT_EQ(child->LocalPosition(), Vec3(3, 4, 0));
  auto* tm = child->GetComponent<ZoTextMesh>();
  ASSERT_NE(tm, nullptr);
  ASSERT_NE(tm->TextMesh(), nullptr);
  EXPECT_EQ(tm->TextMesh()->Text, "Start");
  EXPECT_EQ(tm->TextMesh()->Anchor, TextAnchor::UpperLeft);
  EXPECT_EQ(tm->TextMesh()->FontSize, 24);
  // A second call only changes the text.
  ZoUtil::SetLocalizeHorizontalText(sprite, "Again");
  EXPECT_EQ(label->ChildCount(), 1u);
  EXPECT_EQ(tm->TextMesh()->Text, "Again");
  EXPECT_EQ(ZoUtil::GetZoTextMesh(sprite), tm);
  // An inactive text mesh is not found, so another child is made.
  child->SetActive(false);
  ZoUtil::SetLocalizeHorizontalText(sprite, "Third");
  // The count includes the inactive first child, which is left in place.
  EXPECT_EQ(label->ChildCount(), 2u);
}

TEST_F(ZoUtilTest, VerticalLanguageWritesTheSprite) {
  // Simplified Chinese takes the other branch: the text goes into the sprite, and no child is
  // made.
  ZoLocalization::language = ZoLocalization::Language::Chinese_Simplified;
  eng::Object* root = NewObject("menu");
  auto* sprite = NewObject("title", root)->AddComponent<SpriteTextCustom>();
  ZoUtil::SetLocalizeHorizontalText(root, "title", "开始");
  EXPECT_EQ(sprite->Text, "开始");
  EXPECT_EQ(sprite->Obj().ChildCount(), 0u);
  ZoUtil::SetText(root, "title", "结束");
  EXPECT_EQ(sprite->Text, "结束");
  ZoUtil::SetText(root, "missing", "x");  // nothing to write
}

}  // namespace
