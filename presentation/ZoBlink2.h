// Fades the object's renderer tint in over FadeTime, holds it ShowTime, fades out over FadeTime and
// stays hidden HideTime, on the frame time.
#pragma once
#include "engine/Object.h"

class ZoBlink2 : public eng::Component {
 public:
  bool isShow = false;
  float ShowTime = 2;
  float HideTime = 0.1f;
  float FadeTime = 1;

  float ElapsedTime() const { return mElapsedTime; }

 protected:
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  float mElapsedTime = 0;
};
