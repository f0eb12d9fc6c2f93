/*
 * Lists the secrets of the main stages page by page, with a placeholder text for those not yet
 * found. The scroll bar owns the current page: keys only set its page, and its event makes
 * ChangePage rebuild the list. The list can scroll, but its button group is kept disabled, so
 * entries are read and not chosen. That has to be repeated whenever the list is rebuilt or
 * enabled.
 */
#include "scenes/ZoSceneSecretMenu.h"

#include <memory>
#include <vector>

#include "core/ZoApplication.h"
#include "core/ZoAudioManager.h"
#include "core/ZoSaveData.h"
#include "core/ZoStageInfo.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "input/GuiButtonGroup.h"
#include "input/GuiScrollBar.h"
#include "input/GuiScrollList.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoButtonLabeled.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneUtil.h"

namespace {
constexpr float TITLE_RUBY_OFFSET = 10;
constexpr int SECRET_TEXT_BASE = 11000;  // + main id: the secret's text
constexpr int NOT_FOUND_TEXT_ID = 20061;
// The two ends of the list's scroll range; OnScrollSnapped hides an arrow exactly at these
// positions.
constexpr int HEAD_GRID = -1;
constexpr int TAIL_GRID = 5;

using Pad = Q_InGamebtnController;

void PlayCursorSound() {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_cursor");
}

void SetRendererVisible(eng::Object* obj, bool visible) {
  if (!obj) return;
  for (eng::MeshRenderer* r : obj->GetComponentsInChildren<eng::MeshRenderer>(true)) r->Visible = visible;
}

void SetGroupEnabled(GuiScrollList* list, bool enabled) {
  if (GuiButtonGroup* group = list ? list->ButtonGroup.Get() : nullptr) group->SetGuiEnabled(enabled);
}
}  // namespace

// Rebuilds the whole list for the page. The page is not checked here; slots past the end of the
// stage list are skipped, which leaves a shorter page.
void ZoSceneSecretMenu::ChangePage(int page) {
  mPage = page;
  const ZoStageInfo* info = ZoApplication::StageInfo();
  const ZoSaveData::Record& record = ZoSaveData::RecordData();
  std::vector<GuiUserDataPtr> entries;
  for (int k = 0; k < ItemCountInPage; ++k) {
    const int i = ItemCountInPage * page + k;
    // Null when there is no stage info or the list is shorter than the slot number.
    const ZoStageInfo::Stage* stage =
        info && i < static_cast<int>(info->StageList1().size()) ? info->StageList1()[static_cast<size_t>(i)] : nullptr;
    if (!stage) {
      // insert reports true only for a new slot, so going back to a page does not repeat its
      // warning.
      if (mWarnedSlots.insert(i).second)
        eng::Log::Warning("ZoSceneSecretMenu: main-list slot " + std::to_string(i) + " has no stage, skipped");
      continue;
    }
    const int m = stage->MainID;
    // Two different keys are in use: the flag is found by position in the stage list, the text by
    // the stage's MainID. A found secret with MainID 7 shows text 11000 + 7 = 11007.
    if (record.SecretFlags[static_cast<size_t>(i)])
      entries.push_back(std::make_shared<ZoButtonLabeled::Data>(m, SECRET_TEXT_BASE + m));
    else
      entries.push_back(std::make_shared<ZoButtonLabeled::Data>(m, ZoText::GetText(NOT_FOUND_TEXT_ID)));
  }
  if (GuiScrollList* list = MainList.Get()) {
    list->SetDataSet(std::move(entries));
    list->CreateList();
    // Comes after CreateList so that it also covers the buttons just made.
    SetGroupEnabled(list, false);
  }
  // Pages count from 0 inside and from 1 on screen, so page 0 appears as 1.
  ZoUtil::SetLocalizeHorizontalText(GetObject(), "page/number",
                                    ZoText::Format("{0}/{1}", {std::to_string(page + 1), std::to_string(PageMax)}));
}

void ZoSceneSecretMenu::OnFirstUpdate() {
  // With a TitleTextId of 0 or less, the label keeps what the scene gives it.
  if (TitleTextId > 0) ZoUtil::SetMenuTitleText(GetObject(), "navi/label", TitleTextId, TITLE_RUBY_OFFSET);
  mPage = 0;
  ChangePage(0);
  GuiScrollList* list = MainList.Get();
  if (list) {
    list->CreateList();
    list->ScrollSnapped.Add([this](GuiScrollList* l) { OnScrollSnapped(l); });
    list->SetGridPosition(HEAD_GRID);
    // Also blocks the page keys, since OnFrame checks this flag; StateMain lifts it after the
    // fade-in.
    list->SetGuiEnabled(false);
  } else {
    eng::Log::Error("ZoSceneSecretMenu: no list (MainList)");
  }
  if (GuiScrollBar* bar = ZoUtil::GetComponentInChild<GuiScrollBar>(GetObject(), "scrollBar")) {
    mScrollBar = bar;
    bar->PageChanged.Add([this](GuiScrollBar* b) { OnPageChanged(b); });
    // Brings the indicator into line with the page already built above.
    bar->SetPage(mPage);
  } else {
    eng::Log::Error("ZoSceneSecretMenu: no page indicator (scrollBar)");
  }
  mState.ChangeState(&ZoSceneSecretMenu::StateEnter, this);
}

void ZoSceneSecretMenu::OnFrame() {
  mState.Execute();
  GuiScrollList* list = MainList.Get();
  GuiScrollBar* bar = mScrollBar.Get();
  // Page keys need both a list that accepts input and a scroll bar, because the bar holds the page
  // they change.
  if (!list || !list->GuiEnabled || !bar) return;
  if (Pad::Q_IsS) {
    Pad::Q_IsS = false;
    // Valid pages run from 0 to PageMax - 1. On the last page S changes nothing and makes no
    // sound.
    if (bar->Page() + 1 <= PageMax - 1) {
      bar->SetPage(bar->Page() + 1);
      PlayCursorSound();
    }
  } else if (Pad::Q_IsW && bar->Page() >= 1) {
    Pad::Q_IsW = false;
    bar->SetPage(bar->Page() - 1);
    PlayCursorSound();
  }
}

void ZoSceneSecretMenu::OnPageChanged(GuiScrollBar* bar) {
  ChangePage(bar->Page());
  if (GuiScrollList* list = MainList.Get()) {
    list->UpdateList();
    // A new page starts at its head, whatever position the previous page was scrolled to.
    list->SetGridPosition(HEAD_GRID);
  }
}

// Both arrows are shown first, so the one hidden at the previous position comes back.
void ZoSceneSecretMenu::OnScrollSnapped(GuiScrollList* list) {
  eng::Object* left = ArrowLeft.Get();
  eng::Object* right = ArrowRight.Get();
  SetRendererVisible(left, true);
  SetRendererVisible(right, true);
  if (list->GetGridPosition() == TAIL_GRID) SetRendererVisible(left, false);
  if (list->GetGridPosition() == HEAD_GRID) SetRendererVisible(right, false);
}

int ZoSceneSecretMenu::StateEnter() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::Return, ZoSoftKeys::Label::None);
      ZoSceneUtil::EnableSoftKeys(false);
      // Started in step 0 so that the music is already playing during the fade-in.
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Play("bgm_title", true);
      ZoSceneUtil::FadeIn();
      mState.SetSequence(1);
      break;
    case 1:
      if (ZoSceneUtil::FadeFinished()) mState.ChangeState(&ZoSceneSecretMenu::StateMain, this);
      break;
  }
  return 0;
}

int ZoSceneSecretMenu::StateMain() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::EnableSoftKeys(true);
      if (GuiScrollList* list = MainList.Get()) {
        list->SetGuiEnabled(true);
        // Follows SetGuiEnabled so that enabling the list for scrolling cannot leave its buttons
        // selectable.
        SetGroupEnabled(list, false);
      }
      mState.SetSequence(1);
      break;
    case 1:
      if (ZoSceneUtil::SoftKeyLeftSelected()) {
        ZoSceneUtil::ResetSoftKeys();
        mState.ChangeState(&ZoSceneSecretMenu::StateLeave, this);
      }
      break;
  }
  return 0;
}

int ZoSceneSecretMenu::StateLeave() {
  // Checked before StepLeave, which drives the sequence; this way the list is turned off as the
  // leave begins.
  if (mState.Sequence() == 0)
    if (GuiScrollList* list = MainList.Get()) list->SetGuiEnabled(false);
  if (!ZoSceneUtil::StepLeave(mState)) return 0;
  // Ends the state before the change, so a scene that cannot be opened gives one error and no
  // retries.
  mState.ChangeState(nullptr);
  if (!ChangeScene("ZoSceneMainMenu")) eng::Log::Error("ZoSceneSecretMenu: cannot open scene 'ZoSceneMainMenu'");
  return 0;
}

ZO_REGISTER(ZoSceneSecretMenu) {
  Base<ZoScene>("ZoScene");
  Field("MainList", &ZoSceneSecretMenu::MainList);
  Field("ArrowLeft", &ZoSceneSecretMenu::ArrowLeft);
  Field("ArrowRight", &ZoSceneSecretMenu::ArrowRight);
  Field("NaviSprite", &ZoSceneSecretMenu::NaviSprite);
  Field("TitleTextId", &ZoSceneSecretMenu::TitleTextId);
}
