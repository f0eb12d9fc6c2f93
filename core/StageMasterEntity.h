// One row of the stage catalogue in the master data.
#pragma once
#include <string>

struct StageMasterEntity {
  int uniqueId = 0;  // main id; 0 or less: not a stage
  int stageNo = 0;   // position in the Pelmora run, 1..100
  int stageNo2 = 0;  // position in the Dolvani run 1..50, or pair stage number 201..227
  bool makenai = false;
  bool omoiyari = false;
  bool tokekomu = false;
  bool oyakume = false;
  bool witSa = false;
  bool ouyou = false;
  std::string titleId;
  std::string commentId;
  std::string secretId;
};
