// The secret gallery: the secrets of the 100 stages of the main list, ten a page; a found secret shows its
// text, an unfound one a placeholder. W and S turn pages; the back key returns to the main menu.
#pragma once
#include <set>

#include "core/ZoScene.h"
#include "core/ZoStateManager.h"
#include "engine/Object.h"

class GuiScrollBar;
class GuiScrollList;

class ZoSceneSecretMenu : public ZoScene {
 public:
  static constexpr int ItemCountInPage = 10;
  static constexpr int PageMax = 10;

  eng::Ref<GuiScrollList> MainList;
  eng::ObjectHandle ArrowLeft;  // scroll arrows, each with a renderer (none: the page shows every entry)
  eng::ObjectHandle ArrowRight;
  eng::ObjectHandle NaviSprite;  // not used by code
  int TitleTextId = 0;           // the title plate's label "navi/label" (0: none)

  int CurrentPage() const { return mPage; }

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  void ChangePage(int page);
  void OnPageChanged(GuiScrollBar* bar);
  void OnScrollSnapped(GuiScrollList* list);

  int StateEnter();
  int StateMain();
  int StateLeave();

  ZoStateManager mState;
  eng::Ref<GuiScrollBar> mScrollBar;
  int mPage = -1;
  std::set<int> mWarnedSlots;  // empty slots already reported
};
