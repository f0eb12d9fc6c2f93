/*
 * Runs the menu as three state routines, enter, main and leave, over a list holding one page of
 * stages at a time. Entry choices arrive in OnEntrySelected, where a new entry starts a preview
 * and the same entry again confirms it. Page turns go through the scroll bar, whose PageChanged
 * callback refills the list. mInMain holds back key input and the cursor sound outside the main
 * state, and mSceneResult tells StateLeave which scene to open.
 */
#include "scenes/ZoSceneChapterMenu.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/ZoApplication.h"
#include "core/ZoAudioManager.h"
#include "core/ZoSaveData.h"
#include "core/ZoStageInfo.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "input/GuiButtonGroup.h"
#include "input/GuiScrollBar.h"
#include "input/GuiScrollList.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoButtonLabeled.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneGameChapter.h"
#include "scenes/ZoSceneUtil.h"
#include "script/runner/ZoGameEngine.h"

namespace {
constexpr float PREVIEW_SCALE = 0.75f;
constexpr float PREVIEW_BOTTOM = 180;
constexpr float TITLE_RUBY_OFFSET = 10;
constexpr int TITLE_TEXT_BASE = 10000;  // + main id: the stage's title
constexpr int HEAD_GRID = -1;
constexpr int TAIL_GRID = 5;

using Pad = Q_InGamebtnController;

std::string Name4(int id) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", id);
  return buf;
}

void PlayOneShot(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}

void StopAllAudio() {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->StopAll();
}

void SetRendererVisible(eng::Object* obj, bool visible) {
  if (!obj) return;
  for (eng::MeshRenderer* r : obj->GetComponentsInChildren<eng::MeshRenderer>(true)) r->Visible = visible;
}

GuiButtonGroup* GroupOf(GuiScrollList* list) { return list ? list->ButtonGroup.Get() : nullptr; }
}  // namespace

int ZoSceneChapterMenu::MainIdAt(int index) {
  const ZoStageInfo* info = ZoApplication::StageInfo();
  if (!info || index < 0 || index >= static_cast<int>(info->StageList1().size())) return 0;
  const ZoStageInfo::Stage* stage = info->StageList1()[static_cast<size_t>(index)];
  return stage ? stage->MainID : 0;
}

// Replaces only the data set; the caller must follow with CreateList or UpdateList to bring the
// items in line. Page 3 covers main-list indexes 30 to 39.
void ZoSceneChapterMenu::ChangePage(int page) {
  Page = page;
  std::vector<GuiUserDataPtr> entries;
  for (int k = 0; k < ItemCountInPage; ++k) {
    const int i = ItemCountInPage * page + k;
    const int mainId = MainIdAt(i);
    if (mainId == 0) {
      // insert reports true only for a new index, so an empty slot is logged once however often
      // its page is opened.
      if (mWarnedSlots.insert(i).second)
        eng::Log::Warning("ZoSceneChapterMenu: main-list slot " + std::to_string(i) + " has no stage, skipped");
      continue;
    }
    // The entry carries its main-list index, not its place on the page. Selections can therefore
    // be passed straight to MainIdAt, even on a page with gaps.
    entries.push_back(std::make_shared<ZoButtonLabeled::Data>(i, TITLE_TEXT_BASE + mainId));
  }
  if (GuiScrollList* list = MainList.Get()) list->SetDataSet(std::move(entries));
  ZoUtil::SetLocalizeHorizontalText(GetObject(), "page/number",
                                    ZoText::Format("{0}/{1}", {std::to_string(page + 1), std::to_string(PageMax)}));
}

// Index and position drift apart after an empty slot: on page 3 with slot 32 empty, index 33 sits
// at position 2.
int ZoSceneChapterMenu::PositionOf(int index) const {
  GuiButtonGroup* group = GroupOf(MainList.Get());
  if (!group) return -1;
  const std::vector<GuiButton*> buttons = group->Buttons();
  for (size_t p = 0; p < buttons.size(); ++p)
    if (buttons[p]->ButtonIndex == index) return static_cast<int>(p);
  return -1;
}

void ZoSceneChapterMenu::OnFirstUpdate() {
  if (TitleTextId > 0) ZoUtil::SetMenuTitleText(GetObject(), "navi/label", TitleTextId, TITLE_RUBY_OFFSET);
  if (HintTextId > 0)
    ZoUtil::SetLocalizeHorizontalText(GetObject(), "hint/text", ZoText::GetTextOfHorizontalLabel(HintTextId));

  // A saved stage number of 37 opens page 3; a number outside the list opens the nearest end page.
  Page = std::clamp(ZoSaveData::ContextData().ChapterStageNo / ItemCountInPage, 0, PageMax - 1);
  ChangePage(Page);
  GuiScrollList* list = MainList.Get();
  if (list) {
    list->CreateList();
    // OnPageChanged compares against this count to decide whether the items can be reused.
    mShownCount = static_cast<int>(list->DataSet().size());
    list->ButtonSelected.Add([this](GuiScrollList*) { OnEntrySelected(); });
    list->ScrollSnapped.Add([this](GuiScrollList* l) { OnScrollSnapped(l); });
    list->SetGridPosition(HEAD_GRID);
    list->SetGuiEnabled(false);
  } else {
    eng::Log::Error("ZoSceneChapterMenu: no list (MainList)");
  }

  ZoGameEngine* engine = ZoGameEngine::Create();
  if (engine) {
    engine->GetObject()->SetParent(GetObject(), false);
    engine->PreviewMode = true;
    if (eng::Object* screen = engine->TargetScreenTransform()) {
      screen->SetLocalScale(screen->LocalScale() * PREVIEW_SCALE);
      screen->SetLocalPosition(eng::Vec3(20, -180, 2.5f));
      ZoUtil::AlignBottom(screen, PREVIEW_BOTTOM);
    }
  } else {
    eng::Log::Error("ZoSceneChapterMenu: no stage runner (GamePrefabs/ZoGameEngine)");
  }
  mGameEngine = engine;

  if (GuiScrollBar* bar = ZoUtil::GetComponentInChild<GuiScrollBar>(GetObject(), "scrollBar")) {
    mScrollBar = bar;
    bar->PageChanged.Add([this](GuiScrollBar* b) { OnPageChanged(b); });
    bar->SetPage(Page);
  } else {
    eng::Log::Error("ZoSceneChapterMenu: no page indicator (scrollBar)");
  }
  // Started last because StateEnter selects an entry, and the preview that follows needs the list
  // callback and mGameEngine in place.
  mState.ChangeState(&ZoSceneChapterMenu::StateEnter, this);
}

void ZoSceneChapterMenu::OnFrame() {
  // The state routine goes first: when it starts to leave, it clears mInMain and the keys of this
  // frame are no longer read.
  mState.Execute();
  GuiScrollList* list = MainList.Get();
  // The preview of StateEnter enables the list already; presses count from StateMain on, so a Space held
  // through the comment page's fade-out does not choose the previewed stage again.
  if (!list || !list->GuiEnabled || !mInMain) return;
  ReadDirections();
  if (ZoSceneUtil::Take(Q_InGameBtn::Space_InGame))
    if (GuiButtonGroup* group = GroupOf(list)) group->PadOnButton();
}

void ZoSceneChapterMenu::ReadDirections() {
  if (isInputStick) {
    if (!(Pad::Q_IsA && Pad::Q_IsD && Pad::Q_IsS && Pad::Q_IsW)) isInputStick = false;
    return;
  }
  GuiButtonGroup* group = GroupOf(MainList.Get());
  GuiScrollBar* bar = mScrollBar.Get();
  if (Pad::Q_IsA) {
    // The list runs from right to left, so A, the left key, steps forward and D steps back.
    // OnScrollSnapped matches this by hiding the left arrow at the tail.
    if (group) group->PadSelectNextAndOnButton(1);
    isInputStick = true;
  } else if (Pad::Q_IsD) {
    if (group) group->PadSelectNextAndOnButton(-1);
    isInputStick = true;
  } else if (Pad::Q_IsS) {
    // Pages do not wrap round: S on the last page and W on the first leave the page and the
    // selection alone.
    if (bar && bar->Page() + 1 <= PageMax - 1) {
      bar->SetPage(bar->Page() + 1);
      // A step of 0 selects at the unchanged cursor place, so after the page has turned the
      // preview moves to the entry now there. Selecting before the turn would act on the old page.
      if (group) group->PadSelectNextAndOnButton(0);
    }
    isInputStick = true;
  } else if (Pad::Q_IsW) {
    if (bar && bar->Page() >= 1) {
      bar->SetPage(bar->Page() - 1);
      if (group) group->PadSelectNextAndOnButton(0);
    }
    isInputStick = true;
  }
}

void ZoSceneChapterMenu::OnEntrySelected() {
  GuiScrollList* list = MainList.Get();
  if (!list) return;
  const int i = list->SelectedButtonIndex();
  // mSelectedStageNo starts at -1, so the first selection is a preview. Choosing 12 and then 12
  // again confirms it; 12, 13, 12 gives three previews and no confirmation.
  if (i == mSelectedStageNo) {
    // The preview's sound is stopped before the confirmation clip starts; the other way round the
    // clip would be cut off too.
    StopAllAudio();
    PlayOneShot("se_ok");
    mSceneResult = Result::Stage;
    mState.ChangeState(&ZoSceneChapterMenu::StateLeave, this);
    return;
  }
  mSelectedStageNo = i;
  StopAllAudio();
  const int mainId = MainIdAt(i);
  // Scripts are named by the main id in four digits, so id 7 starts "0007".
  if (ZoGameEngine* engine = mGameEngine.Get(); engine && mainId != 0) engine->StartScriptAsPreview(Name4(mainId));
  list->SetGuiEnabled(true);
  if (GuiButton* selected = list->SelectedButton()) {
    selected->State = GuiButton::ButtonState::Up;
    selected->Refresh();
  }
  // The entry StateEnter selects is previewed silently.
  if (mInMain) PlayOneShot("se_cursor");
}

void ZoSceneChapterMenu::OnPageChanged(GuiScrollBar* bar) {
  ChangePage(bar->Page());
  GuiScrollList* list = MainList.Get();
  if (!list) return;
  // A page with an empty slot has fewer entries: its items are built anew.
  const int count = static_cast<int>(list->DataSet().size());
  if (count != mShownCount) {
    // The enabled flag and the cursor are noted before CreateList and put back after it, so
    // turning to a page of another length keeps both.
    const bool enabled = list->GuiEnabled;
    GuiButtonGroup* group = GroupOf(list);
    const int cursor = group ? group->padSelectIndex : 0;
    list->CreateList();
    list->SetGuiEnabled(enabled);
    mShownCount = count;
    // A cursor at 9 moves to 7 on a page of eight entries. With no entries there is no valid
    // place, and the cursor is not set.
    if (group && count > 0) group->padSelectIndex = std::clamp(cursor, 0, count - 1);
  } else {
    list->UpdateList();
  }
  list->SetGridPosition(HEAD_GRID);
}

void ZoSceneChapterMenu::OnScrollSnapped(GuiScrollList* list) {
  eng::Object* left = ArrowLeft.Get();
  eng::Object* right = ArrowRight.Get();
  // Both arrows are switched on first, so between the two ends both stay visible and at an end
  // only one is hidden again.
  SetRendererVisible(left, true);
  SetRendererVisible(right, true);
  if (list->GetGridPosition() == TAIL_GRID) SetRendererVisible(left, false);
  if (list->GetGridPosition() == HEAD_GRID) SetRendererVisible(right, false);
}

int ZoSceneChapterMenu::StateEnter() {
  switch (mState.Sequence()) {
    case 0: {
      const int chosen = ZoSaveData::ContextData().ChapterStageNo;
      if (GuiButtonGroup* group = GroupOf(MainList.Get())) {
        // SelectButton takes the main-list index, while the pad cursor wants the position on the
        // page, hence the lookup. If the entry is not shown, the cursor starts at the first place.
        group->SelectButton(chosen);
        const int position = PositionOf(chosen);
        group->PadSelectInit(position >= 0 ? position : 0);
      }
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::Return, ZoSoftKeys::Label::None);
      ZoSceneUtil::EnableSoftKeys(false);
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Stop();
      ZoSceneUtil::FadeIn();
      mState.SetSequence(1);
      break;
    }
    case 1:
      if (ZoSceneUtil::FadeFinished()) {
        mInMain = true;
        mState.ChangeState(&ZoSceneChapterMenu::StateMain, this);
      }
      break;
  }
  return 0;
}

int ZoSceneChapterMenu::StateMain() {
  switch (mState.Sequence()) {
    case 0:
      // Presses made before the menu could take them are refused.
      Q_InGameBtn::Space_InGame = false;
      Q_InGameBtn::EscDown_InGame = false;
      ZoSceneUtil::EnableSoftKeys(true);
      if (GuiScrollList* list = MainList.Get()) list->SetGuiEnabled(true);
      mState.SetSequence(1);
      break;
    case 1:
      if (ZoSceneUtil::SoftKeyLeftSelected()) {
        ZoSceneUtil::ResetSoftKeys();
        mSceneResult = Result::Return;
        mInMain = false;
        mState.ChangeState(&ZoSceneChapterMenu::StateLeave, this);
      }
      break;
  }
  return 0;
}

int ZoSceneChapterMenu::StateLeave() {
  mInMain = false;
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::EnableSoftKeys(false);
      if (GuiScrollList* list = MainList.Get()) list->SetGuiEnabled(false);
      ZoSceneUtil::FadeOut();
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Stop();
      mState.SetSequence(1);
      break;
    case 1:
      if (!ZoSceneUtil::FadeFinished()) break;
      // The state is cleared before the scene changes, so a later Execute does not run this step
      // and open a scene a second time.
      mState.ChangeState(nullptr);
      if (mSceneResult == Result::Stage) {
        StopAllAudio();
        const int mainId = MainIdAt(mSelectedStageNo);
        // The cast gives null both when the scene does not open and when it is of another type.
        // Either way the code goes on to the main menu, the same way out as for Return.
        if (auto* next = dynamic_cast<ZoSceneGameChapter*>(ChangeScene("ZoSceneGameChapter"))) {
          // Written only once the play scene exists. The next time this menu opens, it takes its
          // page and first selection from this number.
          ZoSaveData::ContextData().ChapterStageNo = mSelectedStageNo;
          next->StageId = mainId;
          return 0;
        }
        eng::Log::Error("ZoSceneChapterMenu: cannot open scene 'ZoSceneGameChapter'");
      }
      if (!ChangeScene("ZoSceneMainMenu")) eng::Log::Error("ZoSceneChapterMenu: cannot open scene 'ZoSceneMainMenu'");
      break;
  }
  return 0;
}

ZO_REGISTER(ZoSceneChapterMenu) {
  Base<ZoScene>("ZoScene");
  Field("Page", &ZoSceneChapterMenu::Page);
  Field("MainList", &ZoSceneChapterMenu::MainList);
  Field("ArrowLeft", &ZoSceneChapterMenu::ArrowLeft);
  Field("ArrowRight", &ZoSceneChapterMenu::ArrowRight);
  Field("NaviSprite", &ZoSceneChapterMenu::NaviSprite);
  Field("TitleTextId", &ZoSceneChapterMenu::TitleTextId);
  Field("HintTextId", &ZoSceneChapterMenu::HintTextId);
}
