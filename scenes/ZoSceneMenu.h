// The pattern the menu scenes share (main menu, continue prompt, trial and extra menus): a scrolling list
// of labelled entries driven by the on-screen menu buttons (A +1, D -1, Space chooses), a fade-in with the
// soft keys labelled Return / None that refuses every press made during it, the left soft key to go back,
// and a fade-out before the next scene.
#pragma once
#include <string>
#include <vector>

#include "core/ZoScene.h"
#include "core/ZoStateManager.h"
#include "engine/Object.h"
#include "input/GuiUserData.h"

class GuiScrollList;

class ZoSceneMenu : public ZoScene {
 public:
  eng::Ref<GuiScrollList> MainList;
  // Pixels a vertical title may run down its plate; a longer one is drawn smaller to fit.
  float TitleColumnMax = 208;

  void OnFrame() override;

 protected:
  // The first update of the pattern: the title label, the entries, the list's selection event, the list
  // built with input off, StateEnter, and the pad cursor on entry 0 at once.
  void SetupMenu(const std::string& titleLabel, int titleTextId, std::vector<GuiUserDataPtr> entries);

  // Hooks of the pattern's steps.
  virtual void OnEnter() {}                 // StateEnter, step 0
  virtual void OnMainWatch();               // StateMain, each frame of step 1
  virtual void OnReturn() = 0;              // the left soft key was pressed (result Return)
  virtual void OnChosen(int dataIndex) = 0; // an entry was chosen
  virtual void OnLeave() {}                 // StateLeave, step 0
  virtual void ChangeToNext() = 0;          // StateLeave, once the fade-out has finished

  int StateEnter();
  int StateMain();
  int StateLeave();
  void Leave() { mState.ChangeState(&ZoSceneMenu::StateLeave, this); }
  // Back to the fade-in, as after a scene that could not be opened.
  void Reenter() { mState.ChangeState(&ZoSceneMenu::StateEnter, this); }
  void ToMain() { mState.ChangeState(&ZoSceneMenu::StateMain, this); }
  void SetListEnabled(bool enabled);

  ZoStateManager mState;
};
