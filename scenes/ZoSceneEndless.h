// Endless play, the older endless mode: runs the endless script on a stage runner in endless mode, pauses
// behind the yes/no dialog, and shows a new best score until the screen is touched. The best endless score
// is the record's first extra score, the slot the extra mode's stadium wave shares (the record file has no
// other).
#pragma once
#include <memory>
#include <string>

#include "core/ZoScene.h"
#include "engine/Object.h"
#include "engine/Resources.h"

class ZoGameEngine;
class ZoSpriteNumber;

class ZoSceneEndless : public ZoScene {
 public:
  static constexpr const char* SCRIPT_NAME = "0010";

  std::shared_ptr<eng::Template> HighScorePrefab;

  ZoGameEngine* GameEngine() const { return mGameEngine.Get(); }
  eng::Object* HighScore() const { return mHighScore.Get(); }

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  void StateGameReady();
  void StateGameMain();
  void StateIntermission();
  void StateNewRecord();
  void StateSubmitScore();
  void StateLeave();

  eng::Ref<ZoGameEngine> mGameEngine;
  eng::ObjectHandle mHighScore;
  eng::Ref<ZoSpriteNumber> mNumber;
};

// The best endless score: the record's ExtraScores[0].
int& EndlessBestScore();

// Both endless screens: the "score" number of `screen` set to `number` and redrawn (null without one), and
// the unit label "ten" placed right of it.
ZoSpriteNumber* ShowEndlessScore(eng::Object* screen, int number);
void PlaceEndlessUnit(eng::Object* screen, const ZoSpriteNumber* number);
