/*
 * Turns category rates into a polygon that grows from the centre and into the verdict labels
 * beside it. The mode has to be set before Init, which takes the number of categories and the
 * corner table from it. SetupScore then stores the rates and writes the verdict, and
 * BeginAnimChart starts the clock that OnFrame feeds to UpdateChart until growth reaches 1. The
 * chart and its labels read the stored rates in mScores, while a solo verdict is judged on the
 * rates as passed in.
 */
#include "scenes/ZoRecordView.h"

#include <algorithm>
#include <cmath>

#include "core/ZoLocalization.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "library/PageFlow/AssetLoadUtil.h"
#include "library/Utility/Register.h"
#include "presentation/SpritePolygon.h"
#include "presentation/SpriteSimple.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoTextMesh.h"
#include "presentation/ZoUtil.h"

namespace {
constexpr float SCORE_ROUNDING = 0.00001f;  // 0.29 shows as 29 %, not 28 %
constexpr float MIN_CORNER = 0.05f;         // a rate of 0 still draws its corner here
// textcheck: 21000-21005, 21010, 21020-21025, 21030-21035, 21040-21045, 21050-21055, 21060
// textcheck: 21100, 21110-21115, 21120-21125, 21130-21135, 21140-21145, 21150, 21600-21606, 21700-21706
constexpr int CATEGORY_TEXT_ID = 21000;
constexpr int RANK_TEXT_ID_PELMORA = 21010;
constexpr int RANK_TEXT_ID_OTHER = 21100;
constexpr int PAIR_COMBO_TEXT_ID = 21600;
constexpr int PAIR_LEVEL_TEXT_ID = 21700;
}  // namespace

eng::Object* ZoRecordView::Part(const std::string& path) const { return ZoUtil::FindChild(GetObject(), path); }

void ZoRecordView::SetLabel(const std::string& path, const std::string& text, float maxWidth, int maxFontSize) {
  eng::Object* obj = Part(path);
  if (!obj) {
    eng::Log::Warning("ZoRecordView: no label '" + path + "'");
    return;
  }
  SpriteTextCustom* sprite = obj->GetComponent<SpriteTextCustom>();
  if (!sprite) return;
  ZoUtil::SetLocalizeHorizontalText(sprite, text);
  if (ZoTextMesh* mesh = ZoUtil::GetZoTextMesh(sprite)) mesh->SetFittingText(maxWidth, maxFontSize);
}

// Changes only the stored mode and the name labels. The category count and corner table stay as
// they were until Init runs again.
void ZoRecordView::SetGameMode(ZoConst::GameMode mode) {
  mGameMode = mode;
  if (mode == ZoConst::GameMode::Pelmora) {
    SetLabel("mode/name", ZoText::GetTextOfHorizontalLabel(20000), 60, 36);
  } else if (mode == ZoConst::GameMode::PelmoraPair) {
    SetLabel("mode/name_1", ZoText::GetTextOfHorizontalLabel(21500), 100, 14);
    SetLabel("mode/name_2", ZoText::GetTextOfHorizontalLabel(21501), 60, 32);
  } else {
    SetLabel("mode/name", ZoText::GetTextOfHorizontalLabel(20002), 60, 36);
  }
}

void ZoRecordView::Init() {
  const bool pair = mGameMode == ZoConst::GameMode::PelmoraPair;
  scoreCategoryCnt = pair ? ZoConst::ScoreCategoryPairCount : ZoConst::ScoreCategoryCount;
  targetMaxChartPoint = pair ? MaxChartPointPair : MaxChartPoint;
  mScoreSprite.clear();
  for (int i = 0; i < scoreCategoryCnt; ++i) {
    eng::Object* obj = Part("chart/score" + std::to_string(i));
    SpriteTextCustom* label = obj ? obj->GetComponent<SpriteTextCustom>() : nullptr;
    if (label) label->SetVisible(false);
    else eng::Log::Warning("ZoRecordView: no label 'chart/score" + std::to_string(i) + "'");
    // A missing label is stored as an empty entry, so that index i here still means category i;
    // UpdateChart skips the empty ones.
    mScoreSprite.emplace_back(label);
  }
  mScores.assign(static_cast<size_t>(scoreCategoryCnt), 0.0f);
  ShowMessage(InitShowMessage);
}

void ZoRecordView::ShowMessage(bool show) {
  if (eng::Object* vore = Part("msg/vore")) {
    ZoUtil::SetVisibleWithChildren(vore, show);
    // The pair picture is a texture chosen by SetupScore, so only the other modes select a frame
    // here.
    if (show && mGameMode != ZoConst::GameMode::PelmoraPair) {
      if (Sprite* sprite = vore->GetComponent<Sprite>()) {
        sprite->AnimationIndex = ViewMode == 0 ? 1 : 2;
        sprite->UpdateAll();
      }
    }
  }
  for (const char* name : {"msg/window", "msg/text1", "msg/text2"})
    if (eng::Object* o = Part(name)) o->SetActive(show);
}

int ZoRecordView::RankOf(float m) {
  // The middle limits are compared as doubles. The float nearest to 0.62 lies slightly above 0.62,
  // so a rate of 0.62f gets rank 2; a float comparison would give rank 1. The same holds at 0.74
  // and 0.86. Exactly 0.5 is still rank 0, and rank 5 needs a full 1.0.
  const double wide = m;
  if (m <= 0.5f) return 0;
  if (wide <= 0.62) return 1;
  if (wide <= 0.74) return 2;
  if (wide <= 0.86) return 3;
  if (m < 1.0f) return 4;
  return 5;
}

int ZoRecordView::PairComboTextId(float a, float b, float c) {
  // Ties for the top are tested before single leaders, and the last return is left for c alone in
  // front. Rates 0.8, 0.8, 0.5 give 21601; 0.4, 0.4, 0.9 tie below the top and give 21606. Exact
  // equality is usable because SetupScore adds the same amount to each rate.
  if (a == b && b == c) return PAIR_COMBO_TEXT_ID;
  if (a == b && a > c) return PAIR_COMBO_TEXT_ID + 1;
  if (a == c && a > b) return PAIR_COMBO_TEXT_ID + 2;
  if (b == c && b > a) return PAIR_COMBO_TEXT_ID + 3;
  if (a > b && a > c) return PAIR_COMBO_TEXT_ID + 4;
  if (b > a && b > c) return PAIR_COMBO_TEXT_ID + 5;
  return PAIR_COMBO_TEXT_ID + 6;
}

// 0 for level "2pRecord_07" (8 or more) down to 6 for "2pRecord_01" (2 or less).
int ZoRecordView::PairLevel(float a, float b, float c) {
  // Dividing the sum of three rates by 0.3 gives their average in tenths. Rates 0.7, 0.8 and 0.6
  // add up to 2.1, so s is 7 and the level 1, which SetupScore turns into "2pRecord_06".
  const int s = static_cast<int>(std::nearbyint((a + b + c) / 0.3f));  // halves to even
  eng::Log::Info("scoreStage : " + std::to_string(s));
  return std::clamp(8 - s, 0, 6);
}

void ZoRecordView::SetupScore(const std::vector<float>& score) {
  // SetScores can leave a vector of another length, so the size is matched to the current category
  // count before the loop writes by index. Rates missing from `score` count as 0.
  if (static_cast<int>(mScores.size()) != scoreCategoryCnt) mScores.assign(static_cast<size_t>(scoreCategoryCnt), 0);
  for (int i = 0; i < scoreCategoryCnt; ++i)
    mScores[static_cast<size_t>(i)] = (i < static_cast<int>(score.size()) ? score[static_cast<size_t>(i)] : 0.0f) + SCORE_ROUNDING;

  if (mGameMode == ZoConst::GameMode::PelmoraPair) {
    const float a = mScores[0], b = mScores[1], c = mScores[2];
    const int combo = PairComboTextId(a, b, c);
    const int level = PairLevel(a, b, c);
    SetLabel("msg/text1", ZoText::GetTextOfHorizontalLabel(combo), 150, 24);
    SetLabel("msg/text2", ZoText::GetTextOfHorizontalLabel(PAIR_LEVEL_TEXT_ID + level), 150, 24);
    const std::string picture = "2pRecord_0" + std::to_string(7 - level);
    if (eng::Object* vore = Part("msg/vore")) {
      if (SpriteSimple* sprite = vore->GetComponent<SpriteSimple>()) {
        using Quarvo::PageFlow::AssetLoadUtil;
        // The picture for the current language is tried first, then the common one. If neither
        // loads, the sprite keeps the texture it has.
        auto tex = AssetLoadUtil::LoadAssetGameTextures<eng::Texture>("record/" + picture +
                                                                      ZoLocalization::GetResourceFileNamePrefix());
        if (!tex) tex = AssetLoadUtil::LoadAssetGameTextures<eng::Texture>("record/" + picture);
        if (tex) sprite->Texture = tex;
        sprite->UpdateAll();
      }
    }
    // A pair run ends here, so RecordMaxScore, RecordMaxCategory and RecordRank are not touched by
    // it.
    return;
  }

  float m = 0;
  RecordMaxCategory = 0;
  for (int i = 0; i < ZoConst::ScoreCategoryCount && i < static_cast<int>(score.size()); ++i) {
    // The raw rate is used, not the one in mScores: the added rounding would lift an exact 0.5
    // into rank 1. The strict comparison lets the first of equal categories win.
    if (score[static_cast<size_t>(i)] > m) {
      m = score[static_cast<size_t>(i)];
      RecordMaxScore = m;
      RecordMaxCategory = i;
    }
  }
  RecordRank = RankOf(m);
  // Ranks 0 and 5 have one text for all categories, the ranks between have one for each. In
  // Pelmora mode rank 3 with category 2 gives 21010 + 30 + 2 = 21042, and rank 5 gives 21060
  // whatever the category.
  const int c2 = (RecordRank == 0 || RecordRank == 5) ? 0 : RecordMaxCategory;
  SetLabel("msg/text1",
           ZoText::Format(ZoText::GetTextOfHorizontalLabel(21070),
                          {ZoText::GetTextOfHorizontalLabel(CATEGORY_TEXT_ID + RecordMaxCategory)}),
           150, 24);
  const int rankBase = mGameMode == ZoConst::GameMode::Pelmora ? RANK_TEXT_ID_PELMORA : RANK_TEXT_ID_OTHER;
  SetLabel("msg/text2",
           ZoText::Format(ZoText::GetTextOfHorizontalLabel(21071),
                          {ZoText::GetTextOfHorizontalLabel(rankBase + 10 * RecordRank + c2)}),
           150, 24);
}

void ZoRecordView::UpdateChart(float t) {
  SpritePolygon* chart = ChartSprite.Get();
  const int n = scoreCategoryCnt;
  // Before Init the corner table is empty, and the call ends here without drawing.
  if (n <= 0 || static_cast<int>(targetMaxChartPoint.size()) < n || static_cast<int>(mScores.size()) < n) return;
  std::vector<float> shown(static_cast<size_t>(n), 0);
  if (chart) {
    std::vector<eng::Vec3>& v = chart->Vertices();
    // The polygon needs the centre, n corners and the first corner once more to close the outline.
    if (static_cast<int>(v.size()) < n + 2) chart->SetVertices(n + 2);
  }
  // One step more than there are corners: with six, vertices 1 to 6 take corners 0 to 5 and vertex
  // 7 repeats corner 0.
  for (int i = 0; i <= n; ++i) {
    const int k = i % n;
    // All corners grow at the same speed and each stops at its own rate. At t = 0.5, rates of 0.3
    // and 0.8 are drawn as 0.3 and 0.5.
    const float r = std::min(t, mScores[static_cast<size_t>(k)]);
    shown[static_cast<size_t>(k)] = r;
    // The minimum applies to the drawn corner alone; the label below still shows the real rate.
    if (chart) chart->Vertices()[static_cast<size_t>(i + 1)] = targetMaxChartPoint[static_cast<size_t>(k)] * std::max(r, MIN_CORNER);
  }
  if (chart) chart->Vertices()[0] = {0, 0, 0};
  for (int i = 0; i < n && i < static_cast<int>(mScoreSprite.size()); ++i) {
    SpriteTextCustom* label = mScoreSprite[static_cast<size_t>(i)].Get();
    if (!label) continue;
    label->SetVisible(true);
    // The cast cuts off the fraction, so this relies on the small amount SetupScore adds to the
    // rates.
    ZoUtil::SetLocalizeHorizontalText(label, std::to_string(static_cast<int>(shown[static_cast<size_t>(i)] * 100)));
  }
  if (chart) chart->UpdateVertices();
}

void ZoRecordView::OnFrame() {
  if (!mChartAnimating) return;
  mElapsedTime += eng::Time::DeltaTime();
  const float t = mElapsedTime / ChartAnimDuration;
  // Drawn before the end test, so the frame that reaches or passes 1 still puts the corners at
  // their final rates. With the default 5 seconds, 2 seconds give t = 0.4.
  UpdateChart(t);
  if (t >= 1) {
    mChartAnimating = false;
    mElapsedTime = 0;
  }
}

ZO_REGISTER(ZoRecordView) {
  Field("ChartSprite", &ZoRecordView::ChartSprite);
  Field("ViewMode", &ZoRecordView::ViewMode);
  Field("ChartAnimDuration", &ZoRecordView::ChartAnimDuration);
  Field("InitShowMessage", &ZoRecordView::InitShowMessage);
  Field("MaxChartPoint", &ZoRecordView::MaxChartPoint);
  Field("MaxChartPointPair", &ZoRecordView::MaxChartPointPair);
}
