// The picture of the interim comment after every five stages of a main run, placed by the script "s004":
// the block's picture, the mode picture, the result picture and the score, chosen by the statics the run
// sets right before the script starts. The script calls OnLand when the block's verdict shows, with a sting.
#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"
#include "script/ZoScriptObject.h"

class ZoCommandManager;

class ZoIntermitResultImage : public ZoScriptObject {
 public:
  static inline int ImageIndex = 18;  // "result/intermediateResultNN"
  static inline int ResultIndex = 1;  // successes of the block: "result/result(NN+1)"
  static inline int GameMode = 1;     // 0: the Pelmora mode picture

  static std::string GetImagePath(int imageIndex);
  static std::string GetVellitorPath(int gameMode);
  static std::string GetResultPath(int resultIndex);
  // The verdict text of a block with that many successes (0-5) in the mode.
  static int VerdictTextId(int gameMode, int resultIndex);
  // The one-shot clips a verdict lands with: a sting, and the crowd for a full block.
  static std::vector<std::string> LandingSounds(bool good, bool perfect);

  // A label drawn the way the script's drawText draws it, in ink, at pos in parent (null: the script's root): a
  // text of the table, created hidden, or with textId 0 the digits of `text`, shown. The id must be unique among
  // the script's objects.
  static eng::Object* PlaceLabel(ZoCommandManager& manager, eng::Object* parent, const std::string& id, int textId,
                                 const std::string& text, int size, eng::Vec3 pos);

  // Shows the verdict and plays its sounds (called by the script).
  void OnLand();

 protected:
  void OnFirstUpdate() override;

 private:
  eng::ObjectHandle mVerdict;
};
