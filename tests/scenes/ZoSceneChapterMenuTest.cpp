// The chapter mode in process: the menu's pages and previews, a stage played from it, its comment page and
// the way back to the same page; the secret booked once; a Space held through the comment page's fade-out;
// an empty main-list slot; and every main-list script of the catalogue playing in the preview.
#include <nlohmann/json.hpp>

#include "core/ZoApplication.h"
#include "core/ZoStageInfo.h"
#include "input/GuiButtonGroup.h"
#include "input/GuiScrollList.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneChapterMenu.h"
#include "scenes/ZoSceneComment.h"
#include "scenes/ZoSceneGameChapter.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/scenes/RunInProcess.h"

namespace scenetest {
namespace {

template <class T>
T* Live() {
  for (T* s : eng::World::Get().FindComponents<T>())
    if (!s->GetObject()->Doomed()) return s;
  return nullptr;
}

std::string Name4(int id) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", id);
  return buf;
}

class ZoSceneChapterMenuTest : public InProcessTest {
 protected:
  static ZoSceneChapterMenu* Menu() { return Live<ZoSceneChapterMenu>(); }
  static std::string PageLabel() {
    ZoSceneChapterMenu* m = Menu();
    auto* label = m ? ZoUtil::GetComponentInChild<SpriteTextCustom>(m->GetObject(), "page/number") : nullptr;
    return label ? label->Text : "";
  }
  static int Cursor() {
    ZoSceneChapterMenu* m = Menu();
    GuiScrollList* list = m ? m->MainList.Get() : nullptr;
    GuiButtonGroup* group = list ? list->ButtonGroup.Get() : nullptr;
    return group ? group->padSelectIndex : -1;
  }
  static int Entries() {
    ZoSceneChapterMenu* m = Menu();
    GuiScrollList* list = m ? m->MainList.Get() : nullptr;
    GuiButtonGroup* group = list ? list->ButtonGroup.Get() : nullptr;
    return group ? group->Count() : -1;
  }
  static bool MenuTakesInput() {
    ZoSceneChapterMenu* m = Menu();
    return m && m->InMain() && !Fading();
  }
  static int MainId(int index) { return ZoSceneChapterMenu::MainIdAt(index); }
  // Main id of main-list entry `index` as the master data lists it (before the game has read it).
  static int CatalogueMainId(int index) {
    const auto db = nlohmann::json::parse(Slurp(fs::path(PELMORA_SOURCE_DIR) / "resources/MasterData/MasterData.json"));
    for (const auto& row : db["StageMaster"])
      if (row["stageNo"].get<int>() == index + 1) return row["uniqueId"].get<int>();
    return 0;
  }

  // Boots on the chapter menu with the last chosen stage `chosen` and waits until it takes input.
  void BootMenu(int chosen, std::vector<std::string> overlays = {}) {
    Boot("ZoSceneChapterMenu", 0, std::move(overlays));
    ZoSaveData::ContextData().ChapterStageNo = chosen;
    ASSERT_TRUE(StepUntil(MenuTakesInput, 300));
    Steps(2);
  }
  // A stage that ends by itself after 30 frames, finding its secret.
  void WriteSecretStage(int mainId) {
    const std::string text =
        "<zoscript notrim=\"true\">\n  <frame count=\"0\"/>\n  <var name=\"result\" value=\"1\"/>\n"
        "  <var name=\"secret\" value=\"1\"/>\n  <drawRect id=\"bg\" pos=\"0,0,30\" size=\"480,480\" "
        "color=\"0.5,0.6,0.8,1\"/>\n  <frame count=\"30\"/>\n  <halt/>\n</zoscript>\n";
    WriteBytes(Overlay() / "GameScripts" / (Name4(mainId) + ".xml"), {text.begin(), text.end()});
  }
  fs::path Overlay() const { return mDir / "overlay"; }
  // Waits for the fade-in that is about to start and for its end.
  void WaitFadeIn() {
    ASSERT_TRUE(StepUntil(Fading, 60));
    ASSERT_TRUE(StepUntil([] { return !Fading(); }, 200));
  }
};

TEST_F(ZoSceneChapterMenuTest, OpensOnTheLastChosenStagesPageWithItsPreview) {
  BootMenu(37);
  ZoSceneChapterMenu* menu = Menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Page, 3);
  EXPECT_EQ(PageLabel(), "4/10");
  EXPECT_EQ(menu->SelectedStageNo(), 37);
  EXPECT_EQ(Cursor(), 7);
  ASSERT_NE(menu->GameEngine(), nullptr);
  EXPECT_EQ(menu->GameEngine()->CurrentPhase(), ZoGameEngine::Phase::Preview);
  EXPECT_EQ(menu->GameEngine()->ScriptNames, std::vector<std::string>{Name4(MainId(37))});
  EXPECT_EQ(Count("I audio play one shot:se_cursor"), 0) << "the first preview is silent";
  Steps(120);
  ExpectScreenLooksLike("chapter_menu");
}

TEST_F(ZoSceneChapterMenuTest, DirectionsPageAndMoveThePreview) {
  BootMenu(37);
  const struct {
    const char* key;
    int page, selected, cursor;
  } steps[] = {
      {"W", 2, 27, 7}, {"A", 2, 28, 8}, {"D", 2, 27, 7}, {"D", 2, 26, 6},
      {"S", 3, 36, 6}, {"S", 4, 46, 6}, {"A", 4, 47, 7},
  };
  int sounds = 0;
  for (const auto& s : steps) {
    Tap(s.key);
    Steps(3);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->Page, s.page) << s.key;
    EXPECT_EQ(Menu()->SelectedStageNo(), s.selected) << s.key;
    EXPECT_EQ(Cursor(), s.cursor) << s.key;
    EXPECT_EQ(Menu()->GameEngine()->ScriptNames, std::vector<std::string>{Name4(MainId(s.selected))}) << s.key;
    EXPECT_EQ(Count("I audio play one shot:se_cursor"), ++sounds) << s.key;
  }
  EXPECT_EQ(PageLabel(), "5/10");
}

// A direction read sets a one-frame latch: D held down in the frame after A is acted on one frame later.
TEST_F(ZoSceneChapterMenuTest, ADirectionRightAfterAnotherWaitsOneFrame) {
  BootMenu(33);
  eng::Ui::QueueNamed("A", true);
  Step();
  EXPECT_EQ(Cursor(), 4);
  eng::Ui::QueueNamed("A", false);
  eng::Ui::QueueNamed("D", true);
  Step();
  EXPECT_EQ(Cursor(), 4) << "the latch of A's frame";
  Step();
  EXPECT_EQ(Cursor(), 3);
  eng::Ui::QueueNamed("D", false);
  Steps(3);
  EXPECT_EQ(Menu()->SelectedStageNo(), 33);
}

TEST_F(ZoSceneChapterMenuTest, NoPageBeforeTheFirstOrAfterTheLast) {
  for (const auto& [chosen, key, page] : {std::tuple{95, "S", 9}, std::tuple{2, "W", 0}}) {
    mRunner.reset();
    BootMenu(chosen);
    const int previews = Count("I ScriptBegin");
    Tap(key);
    Steps(3);
    EXPECT_EQ(Menu()->Page, page) << key;
    EXPECT_EQ(Menu()->SelectedStageNo(), chosen) << key;
    EXPECT_EQ(Count("I ScriptBegin"), previews) << key << ": the preview started over";
    // The direction was still the frame's: A in the next frame moves the cursor.
    Tap("A");
    Steps(3);
    EXPECT_EQ(Menu()->SelectedStageNo(), chosen + 1) << key;
  }
}

TEST_F(ZoSceneChapterMenuTest, PlayCommentAndBackWithTheSecretBookedOnce) {
  const int index = 36;
  const int mainId = CatalogueMainId(index);
  ASSERT_NE(mainId, 0);
  WriteSecretStage(mainId);
  BootMenu(index, {Overlay().string()});
  ASSERT_EQ(MainId(index), mainId);
  const int saved = Count("I Record Data Saved.");
  const int n = ZoApplication::StageInfo()->StageList1()[index]->StageNo;

  for (int round = 0; round < 2; ++round) {
    // The entry under the cursor is the previewed one: Space chooses it again and plays it.
    Tap("Space");
    ASSERT_TRUE(StepUntil([] { return Live<ZoSceneGameChapter>() != nullptr; }, 200)) << round;
    EXPECT_EQ(Live<ZoSceneGameChapter>()->StageId, mainId);
    EXPECT_EQ(ZoSaveData::ContextData().ChapterStageNo, index);
    // The runner fades out before its end line; the scene goes on to the comment page without a second fade.
    ASSERT_TRUE(StepUntilLine("I ScriptEnd", round + 1, 600)) << round;
    bool fadedAgain = false;
    ASSERT_TRUE(StepUntil([&fadedAgain] {
      fadedAgain = fadedAgain || (Fading() && Live<ZoSceneComment>() == nullptr);
      return Live<ZoSceneComment>() != nullptr;
    }, 200)) << round;
    EXPECT_FALSE(fadedAgain) << round;
    EXPECT_EQ(Live<ZoSceneComment>()->StageId, mainId);
    EXPECT_TRUE(ZoSaveData::RecordData().SecretFlags[static_cast<size_t>(n - 1)]);
    EXPECT_EQ(Count("I Record Data Saved."), saved + 1) << "round " << round;
    WaitFadeIn();
    Steps(20);
    if (round == 0) ExpectScreenLooksLike("chapter_comment");
    Tap("Space");
    ASSERT_TRUE(StepUntil(MenuTakesInput, 300)) << round;
    EXPECT_EQ(Menu()->Page, 3);
    EXPECT_EQ(Menu()->SelectedStageNo(), index);
    EXPECT_EQ(Menu()->GameEngine()->CurrentPhase(), ZoGameEngine::Phase::Preview);
    Steps(2);
  }
  for (const std::string& line : eng::Log::Lines()) EXPECT_NE(line[0], 'E') << line;
}

TEST_F(ZoSceneChapterMenuTest, SpaceHeldThroughTheCommentPagesFadeOutDoesNotPlayAgain) {
  const int index = 4;
  WriteSecretStage(CatalogueMainId(index));
  BootMenu(index, {Overlay().string()});
  Tap("Space");
  ASSERT_TRUE(StepUntil([] { return Live<ZoSceneComment>() != nullptr; }, 800));
  WaitFadeIn();
  Steps(5);
  eng::Ui::QueueNamed("Space", true);
  ASSERT_TRUE(StepUntil(MenuTakesInput, 300));
  Steps(60);
  eng::Ui::QueueNamed("Space", false);
  Steps(60);
  EXPECT_EQ(Live<ZoSceneGameChapter>(), nullptr) << "the held Space played the stage again";
  ASSERT_NE(Menu(), nullptr);
  EXPECT_EQ(Menu()->SceneResult(), ZoSceneChapterMenu::Result::None);
  // A fresh press still plays it.
  Tap("Space");
  EXPECT_TRUE(StepUntil([] { return Live<ZoSceneGameChapter>() != nullptr; }, 200));
}

TEST_F(ZoSceneChapterMenuTest, AbandoningThroughThePauseDialogReturnsToTheMenu) {
  const int index = 12;
  const std::string text =
      "<zoscript notrim=\"true\">\n  <frame count=\"0\"/>\n  <var name=\"result\" value=\"1\"/>\n"
      "  <var name=\"secret\" value=\"1\"/>\n  <frame count=\"900\"/>\n  <halt/>\n</zoscript>\n";
  WriteBytes(Overlay() / "GameScripts" / (Name4(CatalogueMainId(index)) + ".xml"), {text.begin(), text.end()});
  BootMenu(index, {Overlay().string()});
  const int saved = Count("I Record Data Saved.");
  Tap("Space");
  ASSERT_TRUE(StepUntil([] { return Live<ZoSceneGameChapter>() != nullptr; }, 200));
  WaitFadeIn();  // the runner's
  Steps(30);
  Tap("Esc");
  ASSERT_TRUE(StepUntil(DialogUp, 10));
  ZoGameEngine* runner = Live<ZoSceneGameChapter>()->GameEngine();
  const int pausedAt = runner->CommandManager()->FramePosition();
  Steps(60);
  EXPECT_EQ(runner->CommandManager()->FramePosition(), pausedAt) << "the stage ran on under the dialog";
  Tap("MenuSpace");  // Yes
  ASSERT_TRUE(StepUntil(Fading, 120)) << "Yes leaves with a fade-out";
  Steps(10);
  ASSERT_NE(Live<ZoSceneGameChapter>(), nullptr);
  EXPECT_EQ(runner->CommandManager()->FramePosition(), pausedAt) << "the stage ran on while the scene left";
  ASSERT_TRUE(StepUntil(MenuTakesInput, 400));
  EXPECT_EQ(Live<ZoSceneComment>(), nullptr);
  EXPECT_EQ(Count("I Record Data Saved."), saved) << "an abandoned stage books nothing";
  EXPECT_EQ(Menu()->SelectedStageNo(), index);
}

// A catalogue without the stage of run position 15: its slot is left out of page 1 with one warning line,
// however often the page is shown.
TEST_F(ZoSceneChapterMenuTest, AnEmptySlotIsSkippedWithOneWarning) {
  auto db = nlohmann::json::parse(Slurp(fs::path(PELMORA_SOURCE_DIR) / "resources/MasterData/MasterData.json"));
  auto& rows = db["StageMaster"];
  for (auto it = rows.begin(); it != rows.end(); ++it)
    if ((*it)["stageNo"].get<int>() == 15) {
      rows.erase(it);
      break;
    }
  const std::string text = db.dump();
  WriteBytes(Overlay() / "MasterData/MasterData.json", {text.begin(), text.end()});
  BootMenu(14, {Overlay().string()});
  EXPECT_EQ(Menu()->Page, 1);
  EXPECT_EQ(Entries(), 9);
  EXPECT_EQ(Menu()->SelectedStageNo(), -1) << "the empty slot has nothing to preview";
  Tap("W");
  Steps(3);
  EXPECT_EQ(Entries(), 10);
  Tap("S");
  Steps(3);
  EXPECT_EQ(Entries(), 9);
  EXPECT_EQ(Menu()->SelectedStageNo(), 10) << "the cursor's first entry of the page";
  for (int k = 0; k < 9; ++k) {
    Tap("A");
    Steps(2);
  }
  EXPECT_EQ(Menu()->SelectedStageNo(), 10) << "nine entries: the cursor came round";
  EXPECT_EQ(Count("W ZoSceneChapterMenu: main-list slot 14 has no stage, skipped"), 1);
  for (const std::string& line : eng::Log::Lines()) EXPECT_NE(line[0], 'E') << line;
}

// Every main-list stage previews in the menu's shrunk view for five seconds without an error line.
TEST_F(ZoSceneChapterMenuTest, EveryCatalogueScriptPlaysInThePreview) {
  BootMenu(0);
  ZoGameEngine* engine = Menu()->GameEngine();
  ASSERT_NE(engine, nullptr);
  for (int i = 0; i < ZoSceneChapterMenu::ItemCountInPage * ZoSceneChapterMenu::PageMax; ++i) {
    const size_t before = eng::Log::Lines().size();
    engine->StartScriptAsPreview(Name4(MainId(i)));
    for (int f = 0; f < 300; ++f) Step();
    EXPECT_EQ(engine->CurrentPhase(), ZoGameEngine::Phase::Preview) << Name4(MainId(i));
    const std::vector<std::string>& lines = eng::Log::Lines();
    for (size_t k = before; k < lines.size(); ++k)
      EXPECT_NE(lines[k][0], 'E') << Name4(MainId(i)) << ": " << lines[k];
  }
}

// The built game started on the chapter menu and driven by a replay: S turns to page 2 and previews its first
// stage, Space plays it (a fixture stage that finds its secret), Space leaves its comment page, and the
// same again books nothing more.
class ZoSceneChapterMenuReplayTest : public SceneReplayTest {};

TEST_F(ZoSceneChapterMenuReplayTest, PagePreviewPlayCommentAndASecretBookedOnce) {
  const std::string stage =
      "<zoscript notrim=\"true\">\n  <frame count=\"0\"/>\n  <var name=\"result\" value=\"1\"/>\n"
      "  <var name=\"secret\" value=\"1\"/>\n  <frame count=\"30\"/>\n  <halt/>\n</zoscript>\n";
  const int mainId = [] {
    const auto db = nlohmann::json::parse(Slurp(fs::path(PELMORA_SOURCE_DIR) / "resources/MasterData/MasterData.json"));
    for (const auto& row : db["StageMaster"])
      if (row["stageNo"].get<int>() == 11) return row["uniqueId"].get<int>();
    return 0;
  }();
  WriteBytes(mDir / "overlay/GameScripts" / (Name4(mainId) + ".xml"), {stage.begin(), stage.end()});
  const std::string replay = At(150, "tap S") + At(220, "tap Space") + At(600, "tap Space") + At(800, "tap Space") +
                             At(1200, "tap Space");
  Result r = Run(replay, 1400, "", "--start-scene ZoSceneChapterMenu --resources " + (mDir / "overlay").string());
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(CountLines(r.log, "I ScriptResult = 1"), 2) << r.log;
  EXPECT_EQ(CountLines(r.log, "I Record Data Saved."), 2) << "the first start's and the secret's\n" << r.log;
  EXPECT_EQ(CountLines(r.log, "I audio play one shot:se_cursor"), 1) << r.log;
  // Four previews (the first stage, page 2's first, and again at each return to the menu) and two plays.
  EXPECT_EQ(CountLines(r.log, "I ScriptBegin"), 6) << r.log;
  const std::vector<uint8_t> record = Bytes(Data() / "record.save");
  ASSERT_EQ(record.size(), 67u);
  EXPECT_EQ(record[36 + 10 / 8], 1 << (10 % 8)) << "secret flag 10 alone";
  EXPECT_EQ(r.log.find("\nE "), std::string::npos) << r.log;
}

}  // namespace
}  // namespace scenetest
