// The hidden soft-key bar: which on-screen presses press its left key under which label, and what
// relabelling does to a key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoSoftKeys.h"
#include "presentation/SpriteTextCustom.h"

namespace {

using Label = ZoSoftKeys::Label;

// Works on the bar built from the game's own ZoSoftKeys template, so the tests depend on that
// resource as well as on the class. The press flags are static and are cleared on both sides of
// each test.
class SoftKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World::Get().Reset();
    eng::Resources::SetSearchPaths(eng::DefaultResourceDirs());
    eng::Log::Clear();
    eng::Time::Reset(1.0f / 60.0f);
    Q_InGameBtn::EscDown_InGame = Q_InGameBtn::Space_InGame = false;
    auto tpl = eng::Resources::LoadTemplate("GamePrefabs/ZoSoftKeys");
    ASSERT_NE(tpl, nullptr);
    eng::World::Get().Instantiate(*tpl);
    mKeys = ZoSoftKeys::Instance();
    ASSERT_NE(mKeys, nullptr);
    // Gets the bar's first update out of the way, so the frames the tests run afterwards start
    // from a settled bar.
    Frame();
  }
  void TearDown() override {
    Q_InGameBtn::EscDown_InGame = Q_InGameBtn::Space_InGame = false;
    eng::World::Get().Reset();
  }
  // Returns only the lines logged during this one frame, by remembering the log's length
  // beforehand and copying what follows. The log must not be cleared while the frame runs, or the
  // start position would be past its end.
  std::vector<std::string> Frame() {
    const size_t before = eng::Log::Lines().size();
    eng::World::Get().Frame();
    eng::Time::Advance(1.0f / 60.0f);
    return {eng::Log::Lines().begin() + static_cast<long>(before), eng::Log::Lines().end()};
  }
  ZoSoftKeys* mKeys = nullptr;
};

// One row: the left key's label and the raised flags go in, then come the expected press, the
// flags left over and the log line. A null line means the frame must log nothing at all.
struct PressCase {
  Label left;
  bool esc;
  bool space;
  bool pressed;
  bool escLeft;    // the Esc flag afterwards
  bool spaceLeft;  // the Space flag afterwards
  const char* line;
};

// Esc presses the left key under each label tried except None, while Space does so only under
// ReturnAnyButton. A press that matches no rule leaves its flag raised for others, as in the rows
// for None with Esc and Return with Space.
TEST_F(SoftKeysTest, WhichPressesPressTheLeftKey) {
  const std::vector<PressCase> cases = {
      {Label::None, true, false, false, true, false, nullptr},
      {Label::Return, true, false, true, false, false, "I back button!"},
      {Label::Intermit, true, false, true, false, false, "I back button!"},  // the first rule takes Esc
      {Label::Terminate, true, false, true, false, false, "I back button!"},
      {Label::Return, false, true, false, false, true, nullptr},
      {Label::ReturnAnyButton, false, true, true, false, false, "I back button!"},
      {Label::ReturnAnyButton, true, false, true, false, false, "I back button!"},
  };
  for (const PressCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.left));
    mKeys->SetLabels(c.left, Label::None);
    // A press stays selected across frames, so without this reset a row expecting -1 would see the
    // 0 of the row before it.
    mKeys->ResetAllButtons();
    mKeys->EnableSoftKeys(true);
    Q_InGameBtn::EscDown_InGame = c.esc;
    Q_InGameBtn::Space_InGame = c.space;
    auto lines = Frame();
    EXPECT_EQ(mKeys->SelectedButtonIndex(), c.pressed ? 0 : -1);
    EXPECT_EQ(Q_InGameBtn::EscDown_InGame, c.escLeft);
    EXPECT_EQ(Q_InGameBtn::Space_InGame, c.spaceLeft);
    if (c.line) EXPECT_EQ(lines, std::vector<std::string>{c.line});
    else EXPECT_TRUE(lines.empty());
  }
}

// While disabled, the bar neither reacts to the flag nor takes it. The same Esc therefore presses
// the key in the first frame after enabling, with no second pointer-down.
TEST_F(SoftKeysTest, ADisabledBarLeavesThePressForLater) {
  mKeys->SetLabels(Label::Intermit, Label::None);
  mKeys->EnableSoftKeys(false);
  Q_InGameBtn::EscDown_InGame = true;
  Frame();
  EXPECT_TRUE(Q_InGameBtn::EscDown_InGame);
  EXPECT_EQ(mKeys->SelectedButtonIndex(), -1);
  mKeys->EnableSoftKeys(true);
  Frame();
  EXPECT_FALSE(Q_InGameBtn::EscDown_InGame);
  EXPECT_EQ(mKeys->SelectedButtonIndex(), 0);
}

TEST_F(SoftKeysTest, APressStaysUntilTheSceneClearsIt) {
  mKeys->SetLabels(Label::ReturnAnyButton, Label::None);
  mKeys->EnableSoftKeys(true);
  Q_InGameBtn::Space_InGame = true;
  Frame();
  // The flag is already taken by now, so index 0 in this frame comes from the stored selection and
  // not from a new press.
  Frame();
  EXPECT_EQ(mKeys->SelectedButtonIndex(), 0);
  mKeys->ResetAllButtons();
  Frame();
  EXPECT_EQ(mKeys->SelectedButtonIndex(), -1);  // the taken flag needs a new press
}

TEST_F(SoftKeysTest, RelabellingHidesTheKeyAndSizesItsLabel) {
  ZoButtonLabeled* left = mKeys->LeftButton.Get();
  ASSERT_NE(left, nullptr);
  // The key is made active first, so that its being inactive afterwards can be put down to the
  // relabelling.
  left->Obj().SetActive(true);
  mKeys->SetLabels(Label::Tweet, Label::None);
  EXPECT_FALSE(left->Obj().ActiveSelf());
  SpriteTextCustom* text = left->LabelSprite.Get();
  ASSERT_NE(text, nullptr);
  // The Tweet label is set narrower and tighter, 36 wide with a span of -5. Return must then bring
  // back 44 and 0, so relabelling has to write both values each time rather than only for the
  // special label.
  EXPECT_EQ(text->CharacterSize, eng::Vec2(36, 44));
  EXPECT_EQ(text->CharacterSpan, eng::Vec2(-5, 0));
  // LabelName is indexed by the enum value, so the table and the enum must keep the same order.
  EXPECT_EQ(text->Text, ZoSoftKeys::LabelName[static_cast<size_t>(Label::Tweet)]);
  mKeys->SetLeftLabel(Label::Return);
  EXPECT_EQ(text->CharacterSize, eng::Vec2(44, 44));
  EXPECT_EQ(text->CharacterSpan, eng::Vec2(0, 0));
  EXPECT_EQ(mKeys->LeftLabel(), Label::Return);
  EXPECT_EQ(ZoSoftKeys::LabelText(Label::End), "");
}

TEST_F(SoftKeysTest, TheBarSitsOnTheBottomEdgeAndRegistersItself) {
  eng::Object* cam = eng::World::Get().CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  // The orthographic size is half the visible height, so with the camera at y 0 the bottom edge
  // lies at -240.
  cam->AddComponent<eng::Camera>()->OrthographicSize = 240;
  eng::World::Get().Instantiate(*eng::Resources::LoadTemplate("GamePrefabs/ZoSoftKeys"));
  ZoSoftKeys* second = ZoSoftKeys::Instance();
  // The newly created bar replaces the first as the shared instance, although the first still
  // exists.
  ASSERT_NE(second, mKeys);
  Frame();
  EXPECT_EQ(second->Obj().LocalPosition().y, -240);
}

}  // namespace
