// The record viewer: the saved score charts page by page (the most recent, best and worst run of the main
// mode, and of the second mode once it has been cleared); A and D press the two arrow buttons that turn
// the pages, the back key returns to the main menu.
#pragma once
#include <memory>

#include "core/ZoScene.h"
#include "core/ZoStateManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"

class ZoButtonSprite;
class ZoRecordView;

class ZoSceneRecord : public ZoScene {
 public:
  static constexpr int PageMax = 6;  // not read

  std::shared_ptr<eng::Template> RecordViewPrefab;
  eng::Vec3 RecordViewOffset{0, 0, 0};  // moves the record view from its template's place; then scales it
  float RecordViewScale = 1;
  int Page = 0;

  int PageCount() const { return mPageMax; }
  ZoRecordView* RecordView() const { return mRecordView.Get(); }

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  void ChangePage(int page);
  // A page reached with an arrow shows its chart complete at once, also while the first page's grows.
  void TurnTo(int page, ZoButtonSprite* arrow);

  int StateEnter();
  int StateMain();
  int StateLeave();

  ZoStateManager mState;
  eng::Ref<ZoRecordView> mRecordView;
  eng::Ref<ZoButtonSprite> mArrowLeft;
  eng::Ref<ZoButtonSprite> mArrowRight;
  int mPageMax = 1;
};
