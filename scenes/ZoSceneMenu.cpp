/*
 * Runs a list menu as three states, enter, main and leave, all stepped by OnFrame through mState.
 * SetupMenu must be called once by the derived scene's first update; it builds the list and starts
 * StateEnter. Input is held back by the list's GuiEnabled flag, which only StateMain turns on. A
 * choice reaches the derived class through OnChosen, and after Leave its ChangeToNext must move
 * mState on.
 */
#include "scenes/ZoSceneMenu.h"

#include <algorithm>
#include <cmath>

#include "core/ZoAudioManager.h"
#include "core/ZoLocalization.h"
#include "input/GuiButtonGroup.h"
#include "input/GuiScrollList.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_MenuBtn.h"
#include "input/ZoButtonLabeled.h"
#include "library/Utility/Register.h"
#include "presentation/GlyphUtf8.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneUtil.h"

namespace {
constexpr float TITLE_RUBY_OFFSET = 10;

void PlayCursorSound() {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_cursor");
}

// Shrinks the cells of a vertical text, in whole pixels, until its longest column is at most maxLength long
// (the text need not be built yet: its font may still be on the way).
void FitColumn(SpriteTextCustom* text, float maxLength) {
  if (!text || maxLength <= 0) return;
  int n = 0;
  int run = 0;
  // Counts decoded characters, not UTF-8 bytes, since each character takes one cell. A line break
  // starts a new column, so the run restarts and n keeps the longest one.
  for (char32_t c : GlyphUtf8::Decode(text->Text)) {
    run = c == U'\n' ? 0 : run + 1;
    n = std::max(n, run);
  }
  if (n == 0) return;
  // There is one gap fewer than there are cells. Example: 10 characters of 24 pixels with gaps of
  // 1 need 249, over a limit of 208, so the cell becomes floor((208 - 9) / 10) = 19 and the column
  // 199.
  const float span = text->CharacterSpan.y * static_cast<float>(n - 1);
  if (text->CharacterSize.y * static_cast<float>(n) + span <= maxLength) return;
  const float cell = std::floor((maxLength - span) / static_cast<float>(n));
  // Width and height get the same value, so the cells become square even if they were not before.
  text->CharacterSize = eng::Vec2(cell, cell);
  text->UpdateAll();
}
}  // namespace

void ZoSceneMenu::SetupMenu(const std::string& titleLabel, int titleTextId, std::vector<GuiUserDataPtr> entries) {
  ZoUtil::SetMenuTitleText(GetObject(), titleLabel, titleTextId, TITLE_RUBY_OFFSET);
  if (ZoLocalization::IsVerticalWritingLanguage())
    FitColumn(ZoUtil::GetComponentInChild<SpriteTextCustom>(GetObject(), titleLabel), TitleColumnMax);
  GuiScrollList* list = MainList.Get();
  if (list) {
    list->SetDataSet(std::move(entries));
    // Passes on the entry's own index, not its place in the list, so entries can be left out or
    // reordered freely. A button without label data gives -1, which OnChosen must tolerate.
    list->ButtonSelected.Add([this](GuiScrollList* sender) {
      GuiButton* chosen = sender->SelectedButton();
      auto* data = chosen ? dynamic_cast<ZoButtonLabeled::Data*>(chosen->UserData().get()) : nullptr;
      OnChosen(data ? data->Index : -1);
    });
    list->CreateList();
    // Stays off through the fade-in; StateMain turns it on.
    list->SetGuiEnabled(false);
  }
  mState.ChangeState(&ZoSceneMenu::StateEnter, this);
  // Needs the list built above, since the cursor is placed by entry number.
  if (list)
    if (GuiButtonGroup* group = list->ButtonGroup.Get()) group->PadSelectInit(0);
}

// The state runs before the buttons are read. On the frame StateMain enables the list, its step 0
// has therefore already dropped older presses, and none of them can move the cursor.
void ZoSceneMenu::OnFrame() {
  mState.Execute();
  GuiScrollList* list = MainList.Get();
  if (!list || !list->GuiEnabled) return;
  GuiButtonGroup* group = list->ButtonGroup.Get();
  if (!group) return;
  if (ZoSceneUtil::Take(Q_MenuBtn::ADown_MainMenu)) {
    group->PadSelectNext(1);
    PlayCursorSound();
  }
  if (ZoSceneUtil::Take(Q_MenuBtn::DDown_MainMenu)) {
    group->PadSelectNext(-1);
    PlayCursorSound();
  }
  if (ZoSceneUtil::Take(Q_MenuBtn::SpaceDown_MainMenu)) group->PadOnButton();
}

void ZoSceneMenu::SetListEnabled(bool enabled) {
  if (GuiScrollList* list = MainList.Get()) list->SetGuiEnabled(enabled);
}

// Also entered through Reenter after a failed scene change, so OnEnter can run more than once per
// scene and must allow for that.
int ZoSceneMenu::StateEnter() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::Return, ZoSoftKeys::Label::None);
      ZoSceneUtil::EnableSoftKeys(false);
      ZoSceneUtil::FadeIn();
      OnEnter();
      mState.SetSequence(1);
      break;
    case 1:
      if (ZoSceneUtil::FadeFinished()) mState.ChangeState(&ZoSceneMenu::StateMain, this);
      break;
  }
  return 0;
}

int ZoSceneMenu::StateMain() {
  switch (mState.Sequence()) {
    case 0:
      // Presses made during the fade-in are refused, the on-screen Esc like the menu buttons.
      Q_MenuBtn::ADown_MainMenu = Q_MenuBtn::DDown_MainMenu = Q_MenuBtn::SpaceDown_MainMenu = false;
      Q_InGameBtn::EscDown_InGame = false;
      ZoSceneUtil::EnableSoftKeys(true);
      SetListEnabled(true);
      mState.SetSequence(1);
      break;
    case 1:
      // Runs on every frame until a hook changes the state; this step never advances by itself.
      OnMainWatch();
      break;
  }
  return 0;
}

void ZoSceneMenu::OnMainWatch() {
  if (!ZoSceneUtil::SoftKeyLeftSelected()) return;
  // Clears the selection before the hook, so the same press is not seen again later.
  ZoSceneUtil::ResetSoftKeys();
  OnReturn();
}

int ZoSceneMenu::StateLeave() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::EnableSoftKeys(false);
      // Blocks a second choice during the fade, which could otherwise overwrite the result already
      // stored.
      SetListEnabled(false);
      ZoSceneUtil::FadeOut();
      OnLeave();
      mState.SetSequence(1);
      break;
    case 1:
      // The sequence stays at 1, so this repeats every frame after the fade. ChangeToNext must
      // therefore change the state, whether or not the scene could be opened.
      if (ZoSceneUtil::FadeFinished()) ChangeToNext();
      break;
  }
  return 0;
}

ZO_REGISTER(ZoSceneMenu) {
  Base<ZoScene>("ZoScene");
  Field("MainList", &ZoSceneMenu::MainList);
  Field("TitleColumnMax", &ZoSceneMenu::TitleColumnMax);
}
