// Everything the game keeps between runs (settings, results record, one resume record per long mode),
// read from and written to four small little-endian files in the per-user data folder, plus a context
// record that lives only while the game runs.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/ZoConst.h"

class ZoStageInfo;

class ZoSaveData {
 public:
  enum class DataKind : int { Preferences = 0, Record = 1, Intermit1 = 2, Intermit2 = 3 };
  static constexpr int DataKindCount = 4;
  static inline const std::array<const char*, DataKindCount> FileNames = {"prefs.save", "record.save",
                                                                          "intermit1.save", "intermit2.save"};

  struct Preferences {
    int SoundVolume = 3;  // volume step 0..5
    bool YuragiEnabled = true;
    std::string TwitterID;
    std::string TwitterName;
    std::string TwitterToken;        // plain in memory; protected in the file
    std::string TwitterTokenSecret;  // plain in memory; protected in the file
  };

  using ScoreRow = std::array<uint8_t, ZoConst::ScoreCategoryCount>;

  struct Record {
    // Row type + 3 * mode (mode 0 Pelmora, 1 Dolvani); byte c counts successes in score category c.
    std::array<ScoreRow, 6> Scores{};
    std::bitset<128> SecretFlags;  // bit n: secret of Pelmora stage number n + 1 found
    std::array<int32_t, ZoConst::ExtraStageCount> ExtraScores{};
    std::array<uint8_t, 3> GameClearCount{};  // Pelmora, Dolvani, trial sets; each at most 100

    ScoreRow& GetScores(int mode, ZoConst::RecordType type);
    int GetScore(int mode, ZoConst::RecordType type, int category);
    int GetScoreSum(int mode, ZoConst::RecordType type);
    int GetScoreSumInPercent(int mode, ZoConst::RecordType type);
    // Each category's hits over the number of stages of the mode's list that count for it (0 when none).
    std::array<float, ZoConst::ScoreCategoryCount> GetScoresInRate(int mode, ZoConst::RecordType type);
    std::array<float, ZoConst::ScoreCategoryCount> GetScoresInRate(int mode, ZoConst::RecordType type,
                                                                   const ZoStageInfo& stages);
    // Counts the category hits of the run's successful stages into the row; logs "scores:".
    void SetScoresByResults(int mode, ZoConst::RecordType type, const std::bitset<128>& results);
    void SetScoresByResults(int mode, ZoConst::RecordType type, const std::bitset<128>& results,
                            const ZoStageInfo& stages);
  };

  struct Intermit {
    int StageIndex = 0;  // 1-based position of the run's next stage; 0: nothing to resume
    std::bitset<128> StageResults;  // bit i: the stage at run position i + 1 succeeded
    void Initialize() {
      StageIndex = 0;
      StageResults.reset();
    }
  };

  struct Context {
    int ChapterStageNo = 0;
    int SecretStageNo = 0;
    bool RecordBetterThanLast = false;
    bool RecordNewRecord = false;
    bool RecordPerfect = false;
    std::map<int, bool> StageResultPair;  // pair run: main id -> success
  };

  // The single instance, created with default records on first use.
  static ZoSaveData& Instance();
  static Preferences& PrefsData() { return Instance().mPrefs; }
  static Record& RecordData() { return Instance().mRecord; }
  static Intermit& IntermitData1() { return Instance().mIntermit1; }
  static Intermit& IntermitData2() { return Instance().mIntermit2; }
  static Context& ContextData() { return Instance().mContext; }

  // Every saved record back to defaults, context partly reset; writes nothing.
  void Initialize();
  // Writes the kind's file atomically. False (logged as an error) when it could not be written, or when the
  // file existed but could not be read at the last LoadAll (it is never replaced in that run); the previous
  // file is then still whole.
  bool Save(DataKind kind);
  // Saves the four kinds in order; false when any failed (the others are still attempted).
  bool SaveAll();
  // Start-up: names a data folder that cannot be made, removes temporary files that a cut-short save left,
  // then reads the four files in order; a missing file is first written from memory. A damaged file (one
  // longer than its layout allows included) is read as far as it is valid and clamped; an unreadable one
  // leaves the defaults and is not saved over until the next LoadAll. False when any file could not be read.
  bool LoadAll();
  // Data folder + "/" + file name.
  std::string GetFilePath(DataKind kind) const;

  // The file layouts (tokens given here are written as they are; Save protects them first).
  static std::vector<uint8_t> EncodePreferences(const Preferences& p);
  static std::vector<uint8_t> EncodeRecord(const Record& r);
  static std::vector<uint8_t> EncodeIntermit(const Intermit& r);
  // Decoders read as far as the bytes are valid into `out` (fields beyond keep their values) and clamp into
  // range; they return false when the bytes were damaged in any way, with what was wrong in `problem`.
  static bool DecodePreferences(const std::vector<uint8_t>& bytes, Preferences& out, std::string& problem);
  static bool DecodeRecord(const std::vector<uint8_t>& bytes, Record& out, std::string& problem);
  static bool DecodeIntermit(const std::vector<uint8_t>& bytes, int runLength, Intermit& out, std::string& problem);

 private:
  ZoSaveData() = default;
  bool Load(DataKind kind);
  bool ProtectTokens(Preferences& p, std::string& error) const;
  void UnprotectTokens(Preferences& p);

  Preferences mPrefs;
  Record mRecord;
  Intermit mIntermit1;
  Intermit mIntermit2;
  Context mContext;
  std::array<bool, DataKindCount> mUnreadable{};  // existed but could not be read at the last LoadAll
  // Tokens as stored when they could not be unlocked (empty in mPrefs); saved as they are meanwhile.
  std::string mLockedToken;
  std::string mLockedTokenSecret;
};
