// The turning rope of the rope-skipping stages: the rope's swing, the two turners' frames, the line of people
// who jump it as one, and a player's jump input. The stages keep their players, clears and outcomes.
#pragma once
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Resources.h"
#include "presentation/Sprite.h"
#include "script/motion/ZoJumpTweener.h"

class ZoScriptObject;

class ZoNawatobiCommon {
 public:
  // The owning stage's template fields for the rope and its two turners.
  ZoNawatobiCommon(ZoScriptObject& owner, const eng::ObjectHandle& nawa, const eng::ObjectHandle& turnerL,
                   const eng::ObjectHandle& turnerR)
      : mOwner(owner), mNawa(nawa), mTurnerL(turnerL), mTurnerR(turnerR) {}

  // First update: lays the rope flat and creates the line "hitoParent" under the owner with a person of
  // `prefab` at each x (none without a prefab); the line jumps as one.
  void CreateLine(const std::shared_ptr<eng::Template>& prefab, const std::vector<float>& xs);
  // A player's person gets a short jump of its own.
  static ZoJumpTweener* AddPlayerJump(eng::Object* person);
  // First update, after the players: reads the turners' sprites.
  void FindTurners();

  // Seconds per half-turn, never below the shortest (a zero would stop the rope for good).
  void SetHalfTurn(float seconds);
  float HalfTurn() const { return mNawaTime; }

  // The turners on their first animation.
  void ResetTurners();
  // One frame of turning: the rope's swing, the turners' frames and, late in a downswing, the line's jump.
  // Returns t, the part of the half-turn gone.
  float Turn(float step);
  bool InHalfTurn() const { return mElapsedTime < mNawaTime; }
  // Starts the next half-turn, the rope going behind or in front of the people; returns the one that ended
  // (-1 the upswing, 1 the downswing, which the players must be in the air for).
  int NextHalfTurn();

  // A player's input this frame: with constantJump a full jump on a press (short only when it is timed to the
  // middle of the downswing), else a short hop that grows while the button stays held.
  void JumpInput(ZoJumpTweener* jump, bool constantJump, bool held, float t, float step, bool& onlyShortJump,
                 bool& jumpRelease) const;
  // The caught look of a player's person.
  static void ShowCaught(eng::Object* person);
  // A sound of the stage; silent without the audio manager.
  static void OneShot(const char* name, float volume, float pitch);

 private:
  void SetTurnerFrame(int frame);

  ZoScriptObject& mOwner;
  const eng::ObjectHandle& mNawa;
  const eng::ObjectHandle& mTurnerL;
  const eng::ObjectHandle& mTurnerR;
  int mNawaState = -1;
  float mElapsedTime = 0;
  float mNawaTime = 1;
  eng::ObjectHandle mHitoParent;
  eng::Ref<ZoJumpTweener> mHitoJumpTweener;
  eng::Ref<Sprite> mMawasuLSprite;
  eng::Ref<Sprite> mMawasuRSprite;
};
