// The chapter menu: the 100 stages of the main list, ten a page (W and S turn pages, A and D move and
// preview), a live preview of the entry under the cursor in the shrunk stage view, and the chosen stage
// played in the chapter play scene when it is confirmed a second time.
#pragma once
#include <set>

#include "core/ZoScene.h"
#include "core/ZoStateManager.h"
#include "engine/Object.h"

class GuiScrollBar;
class GuiScrollList;
class ZoGameEngine;

class ZoSceneChapterMenu : public ZoScene {
 public:
  static constexpr int ItemCountInPage = 10;
  static constexpr int PageMax = 10;

  enum class Result { None = 0, Return = 1, Stage = 2 };

  int Page = 0;
  eng::Ref<GuiScrollList> MainList;
  eng::ObjectHandle ArrowLeft;  // scroll arrows, each with a renderer (none: the page shows every entry)
  eng::ObjectHandle ArrowRight;
  eng::ObjectHandle NaviSprite;  // not used by code
  int TitleTextId = 0;           // the title plate's label "navi/label" (0: none)
  int HintTextId = 0;            // the label "hint/text" (0: none)

  Result SceneResult() const { return mSceneResult; }
  int SelectedStageNo() const { return mSelectedStageNo; }
  // True once the menu has faded in, until it leaves.
  bool InMain() const { return mInMain; }
  ZoGameEngine* GameEngine() const { return mGameEngine.Get(); }

  void OnFirstUpdate() override;
  void OnFrame() override;

  // Main id of main-list entry `index`; 0 for an empty slot or an index outside the list.
  static int MainIdAt(int index);

 private:
  void ChangePage(int page);
  void OnEntrySelected();
  void OnPageChanged(GuiScrollBar* bar);
  void OnScrollSnapped(GuiScrollList* list);
  void ReadDirections();
  // List position of the entry of main-list index `index` on this page; -1 when it is not shown.
  int PositionOf(int index) const;

  int StateEnter();
  int StateMain();
  int StateLeave();

  ZoStateManager mState;
  eng::Ref<GuiScrollBar> mScrollBar;
  Result mSceneResult = Result::None;
  eng::Ref<ZoGameEngine> mGameEngine;
  int mSelectedStageNo = -1;
  bool isInputStick = false;
  bool mInMain = false;          // StateMain is the current state routine
  int mShownCount = -1;        // entries of the list as built
  std::set<int> mWarnedSlots;  // empty slots already reported
};
