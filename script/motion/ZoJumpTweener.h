// A jump on demand: up JumpHeight at JumpTime, landing JumpWidth to the side at 2 x JumpTime; script time.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

class ZoJumpTweener : public eng::Component {
 public:
  enum class JumpState { Landing = 0, Jumping = 1 };  // declared, not used

  float JumpTime = 1;    // seconds to the top
  float JumpHeight = 40;
  float JumpWidth = 0;   // sideways over the whole jump

  bool Jumping() const { return mJumping; }
  // Takes off from the current local position; ignored while a jump runs. Scripts call it by name.
  void Jump();
  // Seconds into the running jump (script time); set it to move the jump along.
  float ElapsedTime() const { return mElapsedTime; }
  void SetElapsedTime(float t) { mElapsedTime = t; }

  void OnFrame() override;

 private:
  eng::Vec3 mOriginPos;
  bool mJumping = false;
  float mElapsedTime = 0;
};
