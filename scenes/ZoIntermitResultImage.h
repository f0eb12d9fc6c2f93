// The picture of the interim comment after every five stages of a main run, placed by the script "s004":
// the block's picture, the mode picture and the result picture, chosen by the statics the run sets right
// before the script starts.
#pragma once
#include <string>

#include "script/ZoScriptObject.h"

class ZoIntermitResultImage : public ZoScriptObject {
 public:
  static inline int ImageIndex = 18;  // "result/intermediateResultNN"
  static inline int ResultIndex = 1;  // successes of the block: "result/result(NN+1)"
  static inline int GameMode = 1;     // 0: the Pelmora mode picture

  static std::string GetImagePath(int imageIndex);
  static std::string GetVellitorPath(int gameMode);
  static std::string GetResultPath(int resultIndex);

 protected:
  void OnFirstUpdate() override;
};
