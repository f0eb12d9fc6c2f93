// The radar chart of a run's category rates (six corners solo, three for a pair run) growing from the
// centre, a percentage label at every corner, the mode's name and the verdict: best category and rank for
// a solo run, a combination text and a picture for a pair run.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/ZoConst.h"
#include "engine/Math.h"
#include "engine/Object.h"

class SpritePolygon;
class SpriteTextCustom;

class ZoRecordView : public eng::Component {
 public:
  eng::Ref<SpritePolygon> ChartSprite;
  int ViewMode = 1;                 // 0 final result, 1 record viewer: picture frame of "msg/vore"
  float ChartAnimDuration = 5;      // seconds of growth
  bool InitShowMessage = false;
  float RecordMaxScore = 0;         // best category rate (solo)
  int RecordMaxCategory = 0;
  int RecordRank = 0;               // 0..5
  std::vector<eng::Vec3> MaxChartPoint{{0, 148, 0},  {128, 74, 0},  {128, -74, 0},
                                       {0, -148, 0}, {-128, -74, 0}, {-128, 74, 0}};
  std::vector<eng::Vec3> MaxChartPointPair{{0, 148, 0}, {128, -74, 0}, {-128, -74, 0}};

  ZoConst::GameMode GameMode() const { return mGameMode; }
  // Stores the mode and writes its name.
  void SetGameMode(ZoConst::GameMode mode);
  void Init();
  void ShowMessage(bool show);
  void SetupScore(const std::vector<float>& score);
  // Draws the chart at growth t (0..1).
  void UpdateChart(float t);
  void BeginAnimChart() {
    mChartAnimating = true;
    mElapsedTime = 0;
  }
  void StopAnimChart() { mChartAnimating = false; }
  bool ChartAnimating() const { return mChartAnimating; }
  void SetScores(const std::array<float, ZoConst::ScoreCategoryCount>& s) { mScores.assign(s.begin(), s.end()); }
  const std::vector<float>& Scores() const { return mScores; }
  int ScoreCategoryCount() const { return scoreCategoryCnt; }

  // The verdict rules alone, for a best rate m: rank 0..5.
  static int RankOf(float m);
  // The pair combination text id and level picture for three rates as adjusted by SetupScore.
  static int PairComboTextId(float a, float b, float c);
  static int PairLevel(float a, float b, float c);

  void OnFrame() override;

 private:
  eng::Object* Part(const std::string& path) const;
  void SetLabel(const std::string& path, const std::string& text, float maxWidth, int maxFontSize);

  std::vector<float> mScores;
  std::vector<eng::Ref<SpriteTextCustom>> mScoreSprite;
  bool mChartAnimating = false;
  float mElapsedTime = 0;
  ZoConst::GameMode mGameMode = ZoConst::GameMode::Pelmora;
  int scoreCategoryCnt = ZoConst::ScoreCategoryCount;
  std::vector<eng::Vec3> targetMaxChartPoint;
};
