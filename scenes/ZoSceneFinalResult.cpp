/*
 * Ends a run by charting its category rates, in three states that OnFrame executes one after
 * another. OnFirstUpdate builds the record view that fits GameMode and starts StateEnter, which
 * waits for the fade-in. StateMain fills and animates the chart, shows the verdict and waits for a
 * soft key, and StateLeave changes the scene. The rates come from the saved record, or for a pair
 * run from the outcomes in the context data. The view is optional: without it the states go on
 * with no chart.
 */
#include "scenes/ZoSceneFinalResult.h"

#include <cstdio>

#include "core/ZoApplication.h"
#include "core/ZoAudioManager.h"
#include "core/ZoSaveData.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoRecordView.h"
#include "scenes/ZoSceneUtil.h"

namespace {
// %g drops trailing zeros, so {1, 0.5, 0} is logged as 1,0.5,0.
std::string Joined(const std::array<float, ZoConst::ScoreCategoryPairCount>& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v[i]);
    out += (i ? "," : "") + std::string(buf);
  }
  return out;
}

void PlayOneShot(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}
}  // namespace

// Finds the stage of each stored outcome by MainID and reads its Score as a bit mask, so one stage
// can count in several categories: Score 5 adds to categories 0 and 2. Without stage info the
// rates stay 0.
std::array<float, ZoConst::ScoreCategoryPairCount> ZoSceneFinalResult::GetStagePairScoresInRate() {
  std::array<float, ZoConst::ScoreCategoryPairCount> hits{}, totals{}, rates{};
  const ZoStageInfo* info = ZoApplication::StageInfo();
  for (const auto& [mainId, success] : ZoSaveData::ContextData().StageResultPair) {
    if (!info) break;
    for (const ZoStageInfo::Stage* s : info->StageList3()) {
      if (!s || s->MainID != mainId) continue;
      for (int c = 0; c < ZoConst::ScoreCategoryPairCount; ++c) {
        if (!(s->Score & (1 << c))) continue;
        totals[static_cast<size_t>(c)] += 1;
        if (success) hits[static_cast<size_t>(c)] += 1;
      }
      break;
    }
  }
  eng::Log::Info("scores:" + Joined(hits));
  // Dividing by 1 for a category without stages avoids 0/0. Two successes in three stages give
  // about 0.67.
  for (size_t c = 0; c < rates.size(); ++c) rates[c] = hits[c] / (totals[c] == 0 ? 1 : totals[c]);
  eng::Log::Info("category:" + Joined(totals));
  eng::Log::Info("rates:" + Joined(rates));
  return rates;
}

void ZoSceneFinalResult::OnFirstUpdate() {
  const bool pair = GameMode == ZoConst::GameMode::PelmoraPair;
  const auto& prefab = pair ? RecordViewPairPrefab : RecordViewPrefab;
  eng::Object* view = prefab ? eng::World::Get().Instantiate(*prefab) : nullptr;
  if (view) {
    view->SetName("recordView");
    view->SetParent(GetObject(), false);
    mRecordView = view->GetComponent<ZoRecordView>();
  }
  if (ZoRecordView* rv = mRecordView.Get()) {
    // The verdict is held back here; StateMain shows it once the chart has finished growing.
    rv->InitShowMessage = false;
    rv->ViewMode = 0;
    rv->SetGameMode(GameMode);
    rv->Init();
  } else {
    eng::Log::Error("ZoSceneFinalResult: no record view template");
  }
  ZoUtil::SetLocalizeHorizontalText(GetObject(), "navi/label", ZoText::GetTextOfHorizontalLabel(20043));
  if (eng::Object* navi = ZoUtil::FindChild(GetObject(), "navi")) {
    eng::Vec3 p = navi->LocalPosition();
    eng::Camera* cam = eng::Camera::Main();
    // Only y follows the camera, with 240 when there is no main camera; x and z stay as they were.
    p.y = cam ? cam->OrthographicSize : 240;
    navi->SetLocalPosition(p);
  }
  mInput.SetHitRect(eng::Rect(0, 0, 0, 0));  // full screen
  mState.ChangeState(&ZoSceneFinalResult::StateEnter, this);
}

void ZoSceneFinalResult::OnFrame() { mState.Execute(); }

// The soft keys go off here and are enabled again in step 2 of StateMain, when the verdict
// appears.
int ZoSceneFinalResult::StateEnter() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::EnableSoftKeys(false);
      ZoSceneUtil::FadeIn();
      mState.SetSequence(1);
      break;
    case 1:
      if (ZoSceneUtil::FadeFinished()) mState.ChangeState(&ZoSceneFinalResult::StateMain, this);
      break;
  }
  return 0;
}

// Step 0 loads the rates and starts the chart, step 1 waits for it, step 2 runs once to show the
// verdict and enable the keys, and step 3 polls them.
int ZoSceneFinalResult::StateMain() {
  ZoRecordView* rv = mRecordView.Get();
  switch (mState.Sequence()) {
    case 0: {
      std::vector<float> rates;
      if (GameMode == ZoConst::GameMode::PelmoraPair) {
        const auto r = GetStagePairScoresInRate();
        rates.assign(r.begin(), r.end());
      } else {
        const auto r = ZoSaveData::RecordData().GetScoresInRate(static_cast<int>(GameMode), ZoConst::RecordType::Recent);
        rates.assign(r.begin(), r.end());
      }
      if (rv) {
        rv->SetupScore(rates);
        rv->BeginAnimChart();
      }
      PlayOneShot("se_graph");
      mState.SetSequence(1);
      break;
    }
    case 1:
      mInput.Update();
      // A touch, a missing view and an animation that has ended all lead on. The chart is then
      // drawn with 1, so one cut short also ends fully grown.
      if (mInput.InputTrigger() == ZoInputDrag::TouchDown || !rv || !rv->ChartAnimating()) {
        if (rv) {
          rv->StopAnimChart();
          rv->UpdateChart(1);
        }
        mState.SetSequence(2);
      }
      break;
    case 2:
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::ReturnAnyButton, ZoSoftKeys::Label::None);
      ZoSceneUtil::EnableSoftKeys(true);
      PlayOneShot("se_result");
      if (rv) rv->ShowMessage(true);
      mState.SetSequence(3);
      break;
    case 3: {
      ZoSoftKeys* keys = ZoSoftKeys::Instance();
      const int selected = keys ? keys->SelectedButtonIndex() : -1;
      // An index of -1 means that no key has been chosen, and the step is repeated on the next
      // frame.
      if (selected == 0 || selected == 1) {
        ZoSceneUtil::ResetSoftKeys();
        mSceneResult = selected == 0 ? Result::Return : Result::Tweet;
        mState.ChangeState(&ZoSceneFinalResult::StateLeave, this);
      }
      break;
    }
  }
  return 0;
}

int ZoSceneFinalResult::StateLeave() {
  // Called again each frame until it reports true. The state is cleared before the scene change so
  // that the exit is made once.
  if (!ZoSceneUtil::StepLeave(mState)) return 0;
  mState.ChangeState(nullptr);
  // No menu leads to the posting scene: the right key is never labelled.
  ZoSceneUtil::PostOrChange(
      *this, mSceneResult == Result::Tweet && GameMode != ZoConst::GameMode::PelmoraPair,
      [this] {
        ZoRecordView* rv = mRecordView.Get();
        const int mode = static_cast<int>(GameMode);
        ZoSaveData::Record& record = ZoSaveData::RecordData();
        const int percent = record.GetScoreSumInPercent(mode, ZoConst::RecordType::Recent);
        // The first matching case wins, so 100 percent gives 1 even on a first clear. The main run
        // has already counted this clear, so a count of 1 means the first one.
        const int comment = percent == 100                                          ? 1
                            : record.GameClearCount[static_cast<size_t>(mode)] == 1 ? 0
                            : ZoSaveData::ContextData().RecordBetterThanLast       ? 2
                                                                                    : 3;
        return ZoText::BuildTwitterMessage(mode, percent, rv ? rv->RecordMaxCategory : 0,
                                           rv ? rv->RecordRank : 0, comment);
      },
      "ZoSceneMainMenu", "ZoSceneFinalResult");
  return 0;
}

ZO_REGISTER(ZoSceneFinalResult) {
  Base<ZoScene>("ZoScene");
  Field("RecordViewPrefab", &ZoSceneFinalResult::RecordViewPrefab);
  Field("RecordViewPairPrefab", &ZoSceneFinalResult::RecordViewPairPrefab);
  Field("GameMode", &ZoSceneFinalResult::GameMode);
}
