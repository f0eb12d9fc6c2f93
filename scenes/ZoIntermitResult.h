// The trial result's comment picture: picks the comment frame min(max(Comment, 0), 6) of the object's
// animation and adds the score and the rank text of the comment; the script calls OnLand when the rank shows.
#pragma once
#include "engine/Object.h"

class ZoIntermitResult : public eng::Component {
 public:
  static inline int Comment = 0;
  static inline int Score = 0;       // successes of the set
  static inline int StageCount = 10;

  static int FrameOf(int comment);
  // The rank text of a comment index (clamped like the frame).
  static int RankTextId(int comment);

  // Shows the rank and plays its sounds (called by the script).
  void OnLand();

 protected:
  void OnFirstUpdate() override;

 private:
  eng::ObjectHandle mRank;
};
