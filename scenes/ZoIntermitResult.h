// Picks the comment frame of the trial result: the frame min(max(Comment, 0), 6) of the object's animation.
#pragma once
#include "engine/Object.h"

class ZoIntermitResult : public eng::Component {
 public:
  static inline int Comment = 0;

  static int FrameOf(int comment);

 protected:
  void OnFirstUpdate() override;
};
