/*
 * Offers a list of entries that depends on the saved clear count and turns one selection into one
 * scene change. Whatever ends the menu first stores a value in mSceneResult and then calls Leave;
 * the base class fades out and calls ChangeToNext, which maps the value to a scene. Quitting is a
 * separate path: StateTerminating runs in the same mState, so the base OnFrame steps it too. The
 * entries' data indices are the numeric values of Result, so the list and the enum must change
 * together.
 */
#include "scenes/ZoSceneMainMenu.h"

#include <memory>
#include <vector>

#include "core/ZoAudioManager.h"
#include "core/ZoConst.h"
#include "core/ZoSaveData.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "input/GuiScrollList.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoButtonLabeled.h"
#include "input/ZoPadManager.h"
#include "library/PageFlow/AssetLoadUtil.h"
#include "library/Utility/Register.h"
#include "scenes/ZoSceneContinue.h"
#include "scenes/ZoSceneGameMain.h"
#include "scenes/ZoSceneUtil.h"

namespace {
constexpr int VISIBLE_ENTRIES = 5;  // the left arrow hides once the last page is in view
constexpr int QUIT_TEXT_ID = 22010;
constexpr int QUIT_SUBTITLE_ID = 511000;

GuiUserDataPtr Entry(int index, int textId) { return std::make_shared<ZoButtonLabeled::Data>(index, textId); }

// Switches only the renderers; the object itself stays active. A missing arrow is ignored.
void SetRendererVisible(eng::Object* obj, bool visible) {
  if (!obj) return;
  for (eng::MeshRenderer* r : obj->GetComponentsInChildren<eng::MeshRenderer>(true)) r->Visible = visible;
}
}  // namespace

void ZoSceneMainMenu::OnFirstUpdate() {
  std::vector<GuiUserDataPtr> entries;
  // The first number is both the entry's data index and a Result value, because OnChosen casts it.
  // Entry 9, for example, becomes Result::Option and opens ZoSceneSettings.
  entries.push_back(Entry(1, 20000));
  const bool cleared = ZoSaveData::RecordData().GameClearCount[0] != 0;
  if (cleared) {
    entries.push_back(Entry(2, 20021));
    entries.push_back(Entry(5, 20024));
    entries.push_back(Entry(3, 20022));
    entries.push_back(Entry(9, 20027));
  } else {
    entries.push_back(Entry(5, 20024));
    entries.push_back(Entry(9, 20027));
  }
  GuiScrollList* list = MainList.Get();
  if (list) {
    // Without a clear there are three entries, fewer than VISIBLE_ENTRIES, so there is nothing to
    // scroll to.
    if (!cleared) list->Scrollable = false;
    // Attached before the list is built and positioned, so a snap raised by either step already
    // reaches the arrows.
    list->ScrollSnapped.Add([this](GuiScrollList* l) { OnScrollSnapped(l); });
  }
  SetupMenu("menu/buttonGroup/navi/label", 20100, std::move(entries));
  // Any position below 0 counts as the right end in OnScrollSnapped, so the menu starts with the
  // right arrow hidden.
  if (list) list->SetGridPosition(-1);
  Quarvo::PageFlow::AssetLoadUtil::UnloadAssets();
  // Undoes the split that ZoScenePairMenu switches on when two players share the keyboard.
  if (ZoPadManager* pad = ZoPadManager::Instance()) pad->IsKeyboardSplit = false;
}

void ZoSceneMainMenu::OnEnter() {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Play("bgm_title", true);
}

// Replaces the base version: the left soft key (0) or Esc asks for confirmation instead of calling
// OnReturn, and key 1 leaves for the tweet scene. Without a ZoSoftKeys instance the index is -1,
// and only Esc can act.
void ZoSceneMainMenu::OnMainWatch() {
  ZoSoftKeys* keys = ZoSoftKeys::Instance();
  const int selected = keys ? keys->SelectedButtonIndex() : -1;
  if (selected == 0 || Q_InGameBtn::EscDown_InGame) {
    Q_InGameBtn::EscDown_InGame = false;
    ZoSceneUtil::ResetSoftKeys();
    ZoSceneUtil::EnableSoftKeys(false);
    // If the player declines, this value stays behind. That has no effect on the next scene, since
    // every route into Leave writes its own result first.
    mSceneResult = Result::Return;
    mState.ChangeState(&ZoSceneMainMenu::StateTerminating, this);
  } else if (selected == 1) {
    ZoSceneUtil::ResetSoftKeys();
    mSceneResult = Result::Tweet;
    Leave();
  }
}

void ZoSceneMainMenu::OnReturn() {
  mSceneResult = Result::Return;
  Leave();
}

void ZoSceneMainMenu::OnChosen(int dataIndex) {
  // The cast is unchecked. An entry without label data arrives as -1, which matches no case in
  // ChangeToNext and ends in its default branch.
  mSceneResult = static_cast<Result>(dataIndex);
  Leave();
}

// Shows both arrows, then hides the one with nothing beyond it. With 5 entries, position -1 hides
// the right arrow and position 0 the left one (0 >= 5 - 5). With 3 entries, position -1 hides
// both, since -1 is below 0 and also at least 3 - 5 = -2.
void ZoSceneMainMenu::OnScrollSnapped(GuiScrollList* list) {
  const int g = list->GetGridPosition();
  const int count = static_cast<int>(list->DataSet().size());
  eng::Object* right = ArrowRight.Get();
  eng::Object* left = ArrowLeft.Get();
  SetRendererVisible(right, true);
  SetRendererVisible(left, true);
  if (g < 0) SetRendererVisible(right, false);
  if (g >= count - VISIBLE_ENTRIES) SetRendererVisible(left, false);
}

// Steps: 0 asks, 1 reads the answer, 2 starts the fade-out, 3 quits once it has finished.
int ZoSceneMainMenu::StateTerminating() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::PushDialog(*this, QUIT_TEXT_ID, QUIT_SUBTITLE_ID, "ZoSceneMainMenu");
      mState.SetSequence(1);
      break;
    // A refusal goes through ToMain, whose step 0 enables the soft keys again after OnMainWatch
    // turned them off.
    case 1:
      // Runs on the frame after the dialog popped (this scene is disabled while it is up).
      if (ZoSceneUtil::TakeDialogYes(*this))
        mState.SetSequence(2);
      else
        ToMain();
      break;
    case 2:
      // With the list disabled, the base OnFrame ignores cursor and choose presses during the
      // fade.
      SetListEnabled(false);
      ZoSceneUtil::FadeOut();
      mState.SetSequence(3);
      break;
    case 3:
      if (ZoSceneUtil::FadeFinished()) {
        eng::Platform::Quit();
        // Ends the state so that Quit is not called again if further frames run.
        mState.ChangeState(nullptr);
      }
      break;
  }
  return 0;
}

// The state is cleared on success because StateLeave calls ChangeToNext on every frame after its
// fade; otherwise the change would be requested again.
ZoScene* ZoSceneMainMenu::ChangeOrReopen(const std::string& sceneName) {
  ZoScene* next = ChangeScene(sceneName);
  if (next) {
    mState.ChangeState(nullptr);
    return next;
  }
  eng::Log::Error("ZoSceneMainMenu: cannot open scene '" + sceneName + "'");
  mSceneResult = Result::None;
  // The screen is faded out at this point, so the menu has to go through StateEnter to become
  // visible and usable again.
  Reenter();
  return nullptr;
}

void ZoSceneMainMenu::ChangeToNext() {
  ZoAudioManager* audio = ZoAudioManager::Instance();
  // A nonzero StageIndex means there is a run to resume, so the continue prompt opens and the
  // music plays on. With 0 the music is stopped and a new run starts in the given mode. If a scene
  // fails to open, the cast of null gives null and the mode is not set; OnEnter then starts the
  // title music again.
  auto runOrContinue = [&](const ZoSaveData::Intermit& intermit, ZoConst::GameMode mode) {
    if (intermit.StageIndex != 0) {
      if (auto* next = dynamic_cast<ZoSceneContinue*>(ChangeOrReopen("ZoSceneContinue"))) next->GameMode = mode;
      return;
    }
    if (audio) audio->Stop(1);
    if (auto* next = dynamic_cast<ZoSceneGameMain*>(ChangeOrReopen("ZoSceneGameMain"))) next->SetRun(mode);
  };
  switch (mSceneResult) {
    case Result::Consider:
      runOrContinue(ZoSaveData::IntermitData1(), ZoConst::GameMode::Pelmora);
      break;
    case Result::Inconsider:
      runOrContinue(ZoSaveData::IntermitData2(), ZoConst::GameMode::Dolvani);
      break;
    case Result::Extra:
      ChangeOrReopen("ZoSceneExtraMenu");
      break;
    case Result::Chapter:
      ChangeOrReopen("ZoSceneChapterMenu");
      break;
    case Result::Trial:
      ChangeOrReopen("ZoSceneTrialMenu");
      break;
    case Result::ConsiderPair:
      // The mode is passed by registered field name, so "GameMode" must match the name in
      // ZoScenePairMenu's registration.
      if (ZoScene* next = ChangeOrReopen("ZoScenePairMenu"))
        ZoSceneUtil::SetField(next, "GameMode", static_cast<int>(ZoConst::GameMode::PelmoraPair));
      break;
    case Result::Secret:
      ChangeOrReopen("ZoSceneSecretMenu");
      break;
    case Result::Record:
      ChangeOrReopen("ZoSceneRecord");
      break;
    case Result::Option:
      ChangeOrReopen("ZoSceneSettings");
      break;
    case Result::Demo:
      // Goes straight to the game scene without looking at saved progress, unlike runOrContinue.
      if (audio) audio->Stop(1);
      if (auto* next = dynamic_cast<ZoSceneGameMain*>(ChangeOrReopen("ZoSceneGameMain")))
        next->SetRun(ZoConst::GameMode::Pelmora, true);
      break;
    case Result::Return:
      ChangeOrReopen("ZoSceneTitle");
      break;
    case Result::Tweet:
      if (ZoScene* next = ChangeOrReopen("ZoSceneTweet")) {
        ZoSceneUtil::SetField(next, "NextScene", "ZoSceneMainMenu");
        // The random number makes it unlikely that two messages have the same text.
        const int r = eng::Random::Range(0, 2147483647);
        ZoSceneUtil::SetField(next, "tweetMessage", ZoText::GetText(23101) + std::to_string(r));
      }
      break;
    case Result::UserLicense:
      // An empty address only skips the browser; the menu is loaded again either way.
      if (!UserLicenseUrl.empty()) eng::Platform::OpenUrl(UserLicenseUrl);
      ChangeOrReopen("ZoSceneMainMenu");
      break;
    // Catches None and values outside the enum, such as -1 from OnChosen, by loading this menu
    // anew.
    default:
      ChangeOrReopen("ZoSceneMainMenu");
      break;
  }
}

ZO_REGISTER(ZoSceneMainMenu) {
  Base<ZoSceneMenu>("ZoSceneMenu");
  Field("WebView", &ZoSceneMainMenu::WebView);
  Field("ArrowRight", &ZoSceneMainMenu::ArrowRight);
  Field("ArrowLeft", &ZoSceneMainMenu::ArrowLeft);
  Field("UserLicenseUrl", &ZoSceneMainMenu::UserLicenseUrl);
}
