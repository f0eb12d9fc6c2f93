// Build switches (the shipped values) and the two run-time debug settings.
#pragma once

struct ZoDebugPrefs {
  static constexpr bool isTitleSoftkey = false;
  static constexpr bool TweetValidate = false;
  static constexpr bool UserLicense = false;
  static constexpr bool MainSkipIntro = false;
  static constexpr bool MainSkipDaimon = false;
  static constexpr bool MainSkipIntermit = false;
  static constexpr bool MainRandomScore = false;
  static constexpr bool StageResultSound = false;
  static constexpr bool StageResultSoundVelluPair = true;
  static constexpr bool OpenFullMainMenu = false;
  static constexpr bool OpenDevelopMenu = false;
  static constexpr bool OpenAllSecrets = false;
  static constexpr bool DontPauseWhenResume = false;
  static constexpr bool TweetTestString = false;
  static constexpr bool TweetFromMainMenu = false;
  static constexpr bool HideGangBanner = true;
  static constexpr bool UseDebugDialog = false;

  // Changed only by the debug tools.
  static inline int MainStageCountCap = 100;
  static inline int DebugStartStageVelluPair = -1;  // -1: pair stages drawn at random
};
