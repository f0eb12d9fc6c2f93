// Game-wide constants and enumerations.
#pragma once
#include <string>

#include "engine/Math.h"

struct ZoConst {
  static constexpr int VolumeStepCount = 6;
  static constexpr int StageCountVellu = 100;
  static constexpr int StageCountDolvani = 50;
  static constexpr int StageCountVelluPair = 10;
  static constexpr int ScoreCategoryCount = 6;
  static constexpr int ScoreCategoryPairCount = 3;
  static constexpr int ExtraStageCount = 3;
  static constexpr int TwitterIDLength = 8;
  static constexpr int TwitterNameLength = 20;
  static constexpr int TwitterTokenLength = 128;
  static constexpr int TwitterTokenSecretLength = 128;
  static constexpr bool UsePadInputUI = true;

  // Inclusive range of second stage numbers that mark the pair stages (27 slots).
  static inline const eng::Vec2 StageNo2RangeVelluPair{201, 227};
  static inline const std::string GAME_ENGINE_NAME = "ZoGameEngine";

  // Numbers are stored in save records and passed between scenes.
  enum class GameMode : int { Pelmora = 0, Dolvani = 1, Trial = 2, Extra = 3, Chapter = 4, PelmoraPair = 5, Count = 6 };
  enum class RecordType : int { Recent = 0, Maximum = 1, Minimum = 2, Count = 3 };
  // Bit i of a stage's category mask is category i.
  enum class ScoreCategory : int { Makenai = 0, Omoiyari = 1, Tokekomu = 2, Oyakume = 3, WitSa = 4, Ouyou = 5, Count = 6 };
  enum class ScoreCategoryPair : int { Cooperation = 0, Follow = 1, Synchro = 2, Count = 3 };
  enum class ExtraStage : int { Extra1 = 0, Extra2 = 1, Extra3 = 2, Count = 3 };
};
