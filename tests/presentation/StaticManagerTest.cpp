/*
 * Checks that the manager hands out one shared instance per template, parented to its own object,
 * and that the first manager created stays in charge.
 */
#include "presentation/StaticManager.h"

#include "GlyphTestFont.h"

namespace {
using presentation_test::EngineTest;

TEST_F(EngineTest, StaticManagerMakesOneInstancePerTemplate) {
  auto tpl = glyph_test::FontTemplate("FontA", glyph_test::CellTable());
  // No manager exists yet, so the request yields null and logs an error.
  EXPECT_EQ(StaticManager::GetInstanceOf(tpl), nullptr);
  EXPECT_TRUE(eng::Log::Contains("E instance is null"));

  eng::Object* holder = NewObject("holder");
  // Moves the holder off the origin so that an instance shifted along with its parent would show
  // up at x = 50 instead of 0.
  holder->SetLocalPosition({50, 0, 0});
  holder->AddComponent<StaticManager>();
  NewObject("second")->AddComponent<StaticManager>();  // does not replace the first
  EXPECT_EQ(&StaticManager::Instance()->Obj(), holder);

  eng::Object* a = StaticManager::GetInstanceOf(tpl);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Name(), "FontA");
  EXPECT_EQ(a->Parent(), holder);
  EXPECT_EQ(a->Position().x, 0.0f);  // keeps its world placement
  EXPECT_TRUE(eng::Log::Contains("I 实例化FontA"));
  EXPECT_EQ(StaticManager::GetInstanceOf(tpl), a);
  EXPECT_NE(StaticManager::GetInstanceOf(glyph_test::FontTemplate("FontB", glyph_test::CellTable())), a);
  // Three requests for two templates leave two children, as the repeated one reused its instance.
  EXPECT_EQ(holder->ChildCount(), 2u);
}

}  // namespace
