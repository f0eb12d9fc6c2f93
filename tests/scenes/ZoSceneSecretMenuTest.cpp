// The secret gallery in process: found secrets among placeholders page by page, W and S at the ends of the
// pages, and an empty main-list slot.
#include <nlohmann/json.hpp>

#include "core/ZoApplication.h"
#include "core/ZoStageInfo.h"
#include "core/ZoText.h"
#include "input/GuiButtonGroup.h"
#include "input/GuiScrollList.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoButtonLabeled.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneSecretMenu.h"
#include "tests/scenes/RunInProcess.h"

namespace scenetest {
namespace {

// Every helper looks the gallery up again through the world, so no pointer is held from one frame
// to the next. Expected labels are built from the same text ids and stage list that the game
// loads.
class ZoSceneSecretMenuTest : public InProcessTest {
 protected:
  // Doomed objects are passed over, so a scene on its way out is not taken for the live one. Null
  // means no live gallery, and PageLabel() dereferences the result unchecked, so it needs a booted
  // gallery.
  static ZoSceneSecretMenu* Gallery() {
    for (ZoSceneSecretMenu* s : eng::World::Get().FindComponents<ZoSceneSecretMenu>())
      if (!s->GetObject()->Doomed()) return s;
    return nullptr;
  }
  static GuiScrollList* List() { return Gallery() ? Gallery()->MainList.Get() : nullptr; }
  // Gives the labels in button order. A button whose user data is not a ZoButtonLabeled::Data adds
  // nothing, so the size can be below the button count; with no list or group the result is empty.
  static std::vector<std::string> Labels() {
    std::vector<std::string> out;
    GuiButtonGroup* group = List() ? List()->ButtonGroup.Get() : nullptr;
    if (!group) return out;
    for (GuiButton* b : group->Buttons())
      if (auto* data = dynamic_cast<ZoButtonLabeled::Data*>(b->UserData().get())) out.push_back(data->Label);
    return out;
  }
  static std::string PageLabel() {
    auto* label = ZoUtil::GetComponentInChild<SpriteTextCustom>(Gallery()->GetObject(), "page/number");
    return label ? label->Text : "";
  }
  // `index` counts from 0 where the master data's stageNo counts from 1: index 12 is stage 13. The
  // slot must hold a stage, as the pointer is dereferenced directly.
  static int MainId(int index) { return ZoApplication::StageInfo()->StageList1()[static_cast<size_t>(index)]->MainID; }

  // The gallery on a record whose secrets `found` (main-list indices) are set, once it takes input.
  void BootGallery(const std::vector<int>& found, std::vector<std::string> overlays = {}) {
    ZoSaveData::Record record;
    for (int i : found) record.SecretFlags[static_cast<size_t>(i)] = true;
    // The record has to be on disk before Boot so that the game starts with these flags.
    WriteBytes(Data() / "record.save", ZoSaveData::EncodeRecord(record));
    Boot("ZoSceneSecretMenu", 0, std::move(overlays));
    // Waits for the fade to begin before waiting for its end; otherwise the second wait could pass
    // at once, before any fade had started.
    ASSERT_TRUE(StepUntil(Fading, 60));
    ASSERT_TRUE(StepUntil([] { return !Fading(); }, 200));
    Steps(3);
  }
  // Page 1 covers indices 10 to 19, so with {0, 12} found its third entry is a secret's text and
  // the other nine are text 20061. MainId() is asked only for found indices, which lets an empty
  // slot go by unharmed.
  static std::vector<std::string> PageOf(const std::vector<int>& found, int page) {
    std::vector<std::string> out;
    for (int i = 10 * page; i < 10 * page + 10; ++i)
      out.push_back(std::count(found.begin(), found.end(), i) ? ZoText::GetText(11000 + MainId(i))
                                                               : ZoText::GetText(20061));
    return out;
  }
};

TEST_F(ZoSceneSecretMenuTest, FoundSecretsShowTheirTextsAmongPlaceholders) {
  const std::vector<int> found{0, 12};
  BootGallery(found);
  EXPECT_EQ(Labels(), PageOf(found, 0));
  EXPECT_EQ(PageLabel(), "1/10");
  Tap("S");
  Steps(2);
  EXPECT_EQ(Gallery()->CurrentPage(), 1);
  EXPECT_EQ(Labels(), PageOf(found, 1));
  EXPECT_EQ(PageLabel(), "2/10");
  EXPECT_EQ(List()->GetGridPosition(), -1);
  // Count runs over the whole log since boot, so one page turn gives 1 here and the turn back
  // gives 2 below.
  EXPECT_EQ(Count("I audio play one shot:se_cursor"), 1);
  ExpectScreenLooksLike("secret_gallery");
  Tap("W");
  Steps(2);
  EXPECT_EQ(Labels(), PageOf(found, 0));
  EXPECT_EQ(Count("I audio play one shot:se_cursor"), 2);
  // Entries cannot be chosen.
  Tap("Space");
  Steps(10);
  EXPECT_EQ(List()->SelectedButtonIndex(), -1);
}

TEST_F(ZoSceneSecretMenuTest, WOnTheFirstPageKeepsItsFlagAndSOnTheLastTakesIt) {
  BootGallery({});
  // Press and release are queued apart, as the flag has to be read in the frame after the press
  // while the key is still down.
  eng::Ui::QueueNamed("W", true);
  Step();
  EXPECT_TRUE(Q_InGamebtnController::Q_IsW) << "W on page 0 is left set";
  EXPECT_EQ(Gallery()->CurrentPage(), 0);
  eng::Ui::QueueNamed("W", false);
  Steps(2);
  // Nine presses lead from page 0 to page 9, the last of ten.
  for (int p = 1; p <= 9; ++p) {
    Tap("S");
    EXPECT_EQ(Gallery()->CurrentPage(), p);
  }
  // Taken before the extra S, so the comparison at the end shows that a press without a page turn
  // is silent.
  const int sounds = Count("I audio play one shot:se_cursor");
  eng::Ui::QueueNamed("S", true);
  Step();
  EXPECT_FALSE(Q_InGamebtnController::Q_IsS) << "S on page 9 is taken";
  EXPECT_EQ(Gallery()->CurrentPage(), 9);
  EXPECT_EQ(PageLabel(), "10/10");
  eng::Ui::QueueNamed("S", false);
  Steps(2);
  EXPECT_EQ(Count("I audio play one shot:se_cursor"), sounds);
}

TEST_F(ZoSceneSecretMenuTest, AnEmptySlotIsSkippedWithOneWarning) {
  auto db = nlohmann::json::parse(Slurp(fs::path(PELMORA_SOURCE_DIR) / "resources/MasterData/MasterData.json"));
  auto& rows = db["StageMaster"];
  for (auto it = rows.begin(); it != rows.end(); ++it)
    if ((*it)["stageNo"].get<int>() == 15) {
      // Erasing invalidates the iterator, so the loop must end here.
      rows.erase(it);
      break;
    }
  const std::string text = db.dump();
  // The overlay repeats the path below resources, MasterData/MasterData.json, so that the changed
  // table is found in place of the shipped one.
  WriteBytes(mDir / "overlay/MasterData/MasterData.json", {text.begin(), text.end()});
  BootGallery({13, 15}, {(mDir / "overlay").string()});
  Tap("S");
  Steps(2);
  // Slot 14 (stage 15) is gone, so the ten placeholders shrink to nine. Index 13 keeps the fourth
  // place, and index 15 moves up from the sixth to the fifth.
  std::vector<std::string> expected = PageOf({}, 0);
  expected.resize(9);
  expected[3] = ZoText::GetText(11000 + MainId(13));
  expected[4] = ZoText::GetText(11000 + MainId(15));
  EXPECT_EQ(Labels(), expected);
  // Going back and forth shows the page with the gap a second time; the warning must still be
  // logged only once.
  Tap("W");
  Steps(2);
  EXPECT_EQ(Labels().size(), 10u);
  Tap("S");
  Steps(2);
  EXPECT_EQ(Labels(), expected);
  EXPECT_EQ(Count("W ZoSceneSecretMenu: main-list slot 14 has no stage, skipped"), 1);
  for (const std::string& line : eng::Log::Lines()) EXPECT_NE(line[0], 'E') << line;
}

class ZoSceneSecretMenuReplayTest : public SceneReplayTest {};

// The built game started on the gallery with a prepared record, paged by a replay: S shows page 2 with the
// found secret of its third stage, W goes back.
TEST_F(ZoSceneSecretMenuReplayTest, PagesShowTheFoundSecret) {
  ZoSaveData::Record record;
  record.SecretFlags[12] = true;
  WriteBytes(Data() / "record.save", ZoSaveData::EncodeRecord(record));
  const auto db = nlohmann::json::parse(Slurp(fs::path(PELMORA_SOURCE_DIR) / "resources/MasterData/MasterData.json"));
  // Flag 12 belongs to stageNo 13, whose uniqueId added to 11000 gives the text id of its secret.
  int mainId = 0;
  for (const auto& row : db["StageMaster"])
    if (row["stageNo"].get<int>() == 13) mainId = row["uniqueId"].get<int>();
  std::string secret;
  for (const auto& row : db["TextMaster2"])
    if (row["id"].get<int>() == 11000 + mainId) secret = row["text"][3].get<std::string>();
  ASSERT_FALSE(secret.empty());
  // The second W arrives when the first page is already back, so only S and the first W make a
  // sound.
  Result r = Run(At(150, "tap S") + At(200, "tap W") + At(250, "tap W"), 300, "", "--start-scene ZoSceneSecretMenu");
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(CountLines(r.log, "I get text:" + secret), 1) << r.log;
  EXPECT_EQ(CountLines(r.log, "I audio play one shot:se_cursor"), 2) << "W on page 1 only\n" << r.log;
  EXPECT_EQ(CountLines(r.log, "I audio play:bgm_title"), 1) << r.log;
  EXPECT_EQ(r.log.find("\nE "), std::string::npos) << r.log;
}

}  // namespace
}  // namespace scenetest
