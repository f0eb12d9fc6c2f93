/*
 * Shows saved score rates as charts, one page for each pair of game mode and record type. The page
 * number encodes both, and ChangePage is the single place that turns it into a title, a mode and a
 * set of scores. Keys and clicks share one path: a key only puts an arrow button into its selected
 * state, and the button's event turns the page. The first chart is animated, and later ones are
 * drawn complete.
 */
#include "scenes/ZoSceneRecord.h"

#include <vector>

#include "core/ZoConst.h"
#include "core/ZoSaveData.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoButtonSprite.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoRecordView.h"
#include "scenes/ZoSceneUtil.h"

namespace {
// textcheck: 20070-20072
constexpr int PAGE_TITLE_TEXT_BASE = 20070;  // + record type
constexpr int RECORD_TYPES = 3;
constexpr float CHART_SECONDS = 1;

using Pad = Q_InGamebtnController;
}  // namespace

void ZoSceneRecord::OnFirstUpdate() {
  // Without a template the view stays null. The scene still runs, with titles, arrows and the way
  // back, but no chart.
  eng::Object* view = RecordViewPrefab ? eng::World::Get().Instantiate(*RecordViewPrefab) : nullptr;
  if (view) {
    view->SetName("recordView");
    view->SetParent(GetObject(), false);
    view->SetLocalPosition(view->LocalPosition() + RecordViewOffset);
    view->SetLocalScale(view->LocalScale() * RecordViewScale);
    mRecordView = view->GetComponent<ZoRecordView>();
  }
  if (ZoRecordView* rv = mRecordView.Get()) {
    // These settings come before Init so that it can already use them.
    rv->InitShowMessage = true;
    rv->ViewMode = 1;
    rv->ChartAnimDuration = CHART_SECONDS;
    rv->Init();
  } else {
    eng::Log::Error("ZoSceneRecord: no record view template (RecordViewPrefab)");
  }
  if (eng::Object* navi = ZoUtil::FindChild(GetObject(), "navi")) {
    eng::Vec3 p = navi->LocalPosition();
    eng::Camera* cam = eng::Camera::Main();
    // Only the height is replaced, by the main camera's OrthographicSize or by 240 without a
    // camera; x and z keep their scene values.
    p.y = cam ? cam->OrthographicSize : 240;
    navi->SetLocalPosition(p);
  }
  mArrowLeft = ZoUtil::GetComponentInChild<ZoButtonSprite>(GetObject(), "navi/leftArrow");
  mArrowRight = ZoUtil::GetComponentInChild<ZoButtonSprite>(GetObject(), "navi/rightArrow");
  if (ZoButtonSprite* left = mArrowLeft.Get())
    left->ButtonSelected.Add([this](GuiButton* b) {
      // Adding mPageMax before subtracting keeps the left operand of % from going negative. From
      // page 0 of 3 this gives (0 + 3 - 1) % 3 = 2, the last page.
      TurnTo((Page + mPageMax - 1) % mPageMax, static_cast<ZoButtonSprite*>(b));
    });
  if (ZoButtonSprite* right = mArrowRight.Get())
    right->ButtonSelected.Add([this](GuiButton* b) { TurnTo((Page + 1) % mPageMax, static_cast<ZoButtonSprite*>(b)); });
  if (!mArrowLeft.Get() || !mArrowRight.Get())
    eng::Log::Error("ZoSceneRecord: no page arrows (navi/leftArrow, navi/rightArrow)");
  // A clear of the second mode doubles the pages from 3 to 6. The arrow handlers read mPageMax
  // when pressed, so setting it after they were attached is fine.
  mPageMax = ZoSaveData::RecordData().GameClearCount[1] != 0 ? 2 * RECORD_TYPES : RECORD_TYPES;
  ChangePage(0);
  // Must follow ChangePage, which gives the view the scores to animate.
  if (ZoRecordView* rv = mRecordView.Get()) rv->BeginAnimChart();
  mState.ChangeState(&ZoSceneRecord::StateEnter, this);
}

// Splits the page into mode and record type. Page 4, for example, is mode 4 / 3 = 1 and type 4 % 3
// = 1, with title text 20070 + 1 = 20071. The caller must keep page within 0 to mPageMax - 1,
// since it is not checked here.
void ZoSceneRecord::ChangePage(int page) {
  Page = page;
  ZoUtil::SetLocalizeHorizontalText(GetObject(), "navi/title",
                                    ZoText::GetTextOfHorizontalLabel(PAGE_TITLE_TEXT_BASE + page % RECORD_TYPES));
  const int mode = page / RECORD_TYPES;
  const auto type = static_cast<ZoConst::RecordType>(page % RECORD_TYPES);
  const auto rates = ZoSaveData::RecordData().GetScoresInRate(mode, type);
  if (ZoRecordView* rv = mRecordView.Get()) {
    // The mode is set before the scores, so the view knows whose scores it receives.
    rv->SetGameMode(static_cast<ZoConst::GameMode>(mode));
    rv->SetupScore(std::vector<float>(rates.begin(), rates.end()));
  }
}

void ZoSceneRecord::TurnTo(int page, ZoButtonSprite* arrow) {
  ChangePage(page);
  if (ZoRecordView* rv = mRecordView.Get()) {
    // The running animation is stopped first; otherwise it could go on redrawing the chart at a
    // partial stage after the complete one is drawn.
    rv->StopAnimChart();
    rv->UpdateChart(1);
  }
  if (arrow) {
    // The arrow stays on screen after use, so it is put back to Up instead of remaining selected,
    // and can be pressed again.
    arrow->State = GuiButton::ButtonState::Up;
    arrow->Refresh();
  }
}

void ZoSceneRecord::OnFrame() {
  mState.Execute();
  // A goes first. If D is pending in the same frame, its flag is not read and remains for a later
  // frame.
  if (ZoSceneUtil::Take(Pad::Q_IsA)) {
    if (ZoButtonSprite* left = mArrowLeft.Get()) left->ChangeState(GuiButton::ButtonState::Selected);
  } else if (ZoSceneUtil::Take(Pad::Q_IsD)) {
    if (ZoButtonSprite* right = mArrowRight.Get()) right->ChangeState(GuiButton::ButtonState::Selected);
  }
}

// Moves on to StateMain once StepEnter reports that the enter steps are complete.
int ZoSceneRecord::StateEnter() {
  if (ZoSceneUtil::StepEnter(mState, ZoSoftKeys::Label::Return, ZoSoftKeys::Label::None))
    mState.ChangeState(&ZoSceneRecord::StateMain, this);
  return 0;
}

int ZoSceneRecord::StateMain() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::EnableSoftKeys(true);
      mState.SetSequence(1);
      break;
    case 1:
      // The soft keys are reset before leaving so that this press does not carry over.
      if (ZoSceneUtil::SoftKeyLeftSelected()) {
        ZoSceneUtil::ResetSoftKeys();
        mState.ChangeState(&ZoSceneRecord::StateLeave, this);
      }
      break;
  }
  return 0;
}

int ZoSceneRecord::StateLeave() {
  if (!ZoSceneUtil::StepLeave(mState)) return 0;
  // With the state cleared first, a failed scene change is logged once and not repeated each
  // frame.
  mState.ChangeState(nullptr);
  if (!ChangeScene("ZoSceneMainMenu")) eng::Log::Error("ZoSceneRecord: cannot open scene 'ZoSceneMainMenu'");
  return 0;
}

ZO_REGISTER(ZoSceneRecord) {
  Base<ZoScene>("ZoScene");
  Field("RecordViewPrefab", &ZoSceneRecord::RecordViewPrefab);
  Field("RecordViewOffset", &ZoSceneRecord::RecordViewOffset);
  Field("RecordViewScale", &ZoSceneRecord::RecordViewScale);
  Field("Page", &ZoSceneRecord::Page);
}
