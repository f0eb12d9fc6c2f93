// The older endless mode. The menu shows the best endless score (the record's first extra score, the slot
// the extra mode's stadium wave shares: the record file has no other) and a start button; play runs the
// endless script on a stage runner in endless mode, pauses behind the yes/no dialog, and shows a new best
// score until the screen is touched.
#pragma once
#include <memory>
#include <string>

#include "core/ZoScene.h"
#include "engine/Object.h"
#include "engine/Resources.h"

class ZoButton;
class ZoGameEngine;
class ZoSpriteNumber;

class ZoSceneEndlessMenu : public ZoScene {
 public:
  enum class Result { None = 0, Return = 1, BeginGame = 2 };

  std::shared_ptr<eng::Template> ScreenPrefab;

  Result SceneResult() const { return mResult; }

  void OnFirstUpdate() override;
  void OnRemove() override;

 private:
  void StateEnter();
  void StateMain();
  void StateLeave();

  eng::ObjectHandle mScreenObject;
  eng::Ref<ZoButton> mButtonStart;
  eng::Ref<ZoSpriteNumber> mScoreNumber;
  Result mResult = Result::None;
};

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
