/*
 * Keeps the preferences, the score record and two interrupted runs in memory and moves each to and
 * from its own file. Load reads the bytes, a Decode method checks and clamps them, and stored
 * tokens are unlocked last; Save goes the other way through an Encode method and AtomicFile.
 * Encode and Decode share fixed byte layouts, so a change to one needs the same change in the
 * other. Damaged files are used as far as they are valid, while a file that exists but cannot be
 * read at first blocks Save for its kind, so defaults do not overwrite it.
 */
#include "core/ZoSaveData.h"

#include <algorithm>
#include <filesystem>

#include <openssl/crypto.h>

#include "core/ZoApplication.h"
#include "engine/AtomicFile.h"
#include "core/ZoKeyStore.h"
#include "core/ZoSecretBox.h"
#include "core/ZoStageInfo.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace {

// 36 score bytes, 16 flag bytes, three 4-byte extra scores and 3 clear counts: 36 + 16 + 12 + 3 =
// 67.
constexpr size_t RECORD_SIZE = 67;
constexpr size_t INTERMIT_SIZE = 17;
// The longest preferences the game writes: volume, wobble, the ID and name at their lengths in UTF-8, both
// tokens protected; rounded up.
constexpr size_t PREFS_MAX_SIZE = 1024;
// Bytes read beyond a layout; a longer file is damaged and only its first bytes are read.
constexpr size_t READ_MARGIN = 4096;
const char* const TOKEN_LABEL = "TwitterToken";
const char* const TOKEN_SECRET_LABEL = "TwitterTokenSecret";

void PutString(std::vector<uint8_t>& out, const std::string& s) {
  // Byte count as an unsigned 7-bit varint, least significant group first.
  uint32_t n = static_cast<uint32_t>(s.size());
  // A length of 300 becomes the bytes AC 02: the low seven bits, 2C, with the continuation bit
  // set, then 300 >> 7 = 2.
  while (n >= 0x80) {
    out.push_back(static_cast<uint8_t>(n | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<uint8_t>(n));
  out.insert(out.end(), s.begin(), s.end());
}

// Bit i goes to byte i / 8 at position i % 8, so bit 10 sets the value 4 in the second byte; the
// decoders rely on this order.
void PutBits(std::vector<uint8_t>& out, const std::bitset<128>& bits) {
  for (size_t byte = 0; byte < 16; ++byte) {
    uint8_t v = 0;
    for (size_t b = 0; b < 8; ++b)
      if (bits[byte * 8 + b]) v |= static_cast<uint8_t>(1u << b);
    out.push_back(v);
  }
}

// Reads a length-prefixed string; false (nothing consumed) when it does not fit.
bool GetString(const std::vector<uint8_t>& in, size_t& pos, std::string& out) {
  uint64_t n = 0;
  size_t p = pos;
  for (int shift = 0;; shift += 7) {
    // At most five length bytes are accepted (shifts 0 to 28), enough for any 32-bit count;
    // running out of input fails too.
    if (p >= in.size() || shift > 28) return false;
    uint8_t b = in[p++];
    n |= static_cast<uint64_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) break;
  }
  // Compared with the bytes left instead of adding n to p, so a huge length cannot overflow the
  // sum.
  if (n > in.size() - p) return false;
  out.assign(in.begin() + static_cast<std::ptrdiff_t>(p), in.begin() + static_cast<std::ptrdiff_t>(p + n));
  pos = p + n;
  return true;
}

// Three record types per mode: mode 1 with Maximum (1) gives row 4, which is file bytes 24 to 29.
int RowIndex(int mode, ZoConst::RecordType type) { return static_cast<int>(type) + 3 * mode; }

// Only modes 0 and 1 have rows; other GameMode values and RecordType::Count are logged and
// refused.
bool ValidRow(int mode, ZoConst::RecordType type) {
  int t = static_cast<int>(type);
  if ((mode == 0 || mode == 1) && t >= 0 && t < 3) return true;
  eng::Log::Error("record: no score row for mode " + std::to_string(mode) + " type " + std::to_string(t));
  return false;
}

size_t ReadLimit(ZoSaveData::DataKind kind) {
  switch (kind) {
    case ZoSaveData::DataKind::Preferences: return PREFS_MAX_SIZE + READ_MARGIN;
    case ZoSaveData::DataKind::Record: return RECORD_SIZE + READ_MARGIN;
    default: return INTERMIT_SIZE + READ_MARGIN;
  }
}

const char* KindName(ZoSaveData::DataKind kind) {
  switch (kind) {
    case ZoSaveData::DataKind::Preferences: return "Preferences";
    case ZoSaveData::DataKind::Record: return "Record";
    default: return "Intermit";
  }
}

}  // namespace

// ---- records ----

ZoSaveData::ScoreRow& ZoSaveData::Record::GetScores(int mode, ZoConst::RecordType type) {
  // One shared row answers all invalid requests. It is zeroed on each such call, so a value
  // written through an earlier reference does not show up in a later result.
  static ScoreRow sNone;
  if (!ValidRow(mode, type)) {
    sNone.fill(0);
    return sNone;
  }
  return Scores[static_cast<size_t>(RowIndex(mode, type))];
}

int ZoSaveData::Record::GetScore(int mode, ZoConst::RecordType type, int category) {
  if (category < 0 || category >= ZoConst::ScoreCategoryCount) return 0;
  return GetScores(mode, type)[static_cast<size_t>(category)];
}

int ZoSaveData::Record::GetScoreSum(int mode, ZoConst::RecordType type) {
  int sum = 0;
  for (uint8_t v : GetScores(mode, type)) sum += v;
  return sum;
}

int ZoSaveData::Record::GetScoreSumInPercent(int mode, ZoConst::RecordType type) {
  const int stages = mode == 0 ? ZoConst::StageCountVellu : ZoConst::StageCountDolvani;
  // Multiplied before dividing, as integer division would otherwise give 0: a sum of 37 over 50
  // stages gives 74.
  return GetScoreSum(mode, type) * 100 / stages;
}

std::array<float, ZoConst::ScoreCategoryCount> ZoSaveData::Record::GetScoresInRate(int mode,
                                                                                    ZoConst::RecordType type) {
  if (const ZoStageInfo* stages = ZoApplication::StageInfo()) return GetScoresInRate(mode, type, *stages);
  eng::Log::Error("record: no stage catalogue for the score rates");
  return {};
}

std::array<float, ZoConst::ScoreCategoryCount> ZoSaveData::Record::GetScoresInRate(int mode, ZoConst::RecordType type,
                                                                                    const ZoStageInfo& stages) {
  const auto& counts = mode == 0 ? stages.StagesCategory1() : stages.StagesCategory2();
  const ScoreRow& row = GetScores(mode, type);
  std::array<float, ZoConst::ScoreCategoryCount> out{};
  for (size_t c = 0; c < out.size(); ++c)
    out[c] = counts[c] > 0 ? static_cast<float>(row[c]) / static_cast<float>(counts[c]) : 0.0f;
  return out;
}

void ZoSaveData::Record::SetScoresByResults(int mode, ZoConst::RecordType type, const std::bitset<128>& results) {
  if (const ZoStageInfo* stages = ZoApplication::StageInfo()) {
    SetScoresByResults(mode, type, results, *stages);
    return;
  }
  eng::Log::Error("record: no stage catalogue for the scores");
}

void ZoSaveData::Record::SetScoresByResults(int mode, ZoConst::RecordType type, const std::bitset<128>& results,
                                            const ZoStageInfo& stages) {
  // An invalid row ends here; otherwise the counts would go into the shared row of GetScores and
  // be lost.
  if (!ValidRow(mode, type)) return;
  ScoreRow& row = GetScores(mode, type);
  row.fill(0);
  auto count = [&](const auto& list) {
    // Result bit i belongs to list entry i. The smaller size keeps both indexes in range, and at
    // most 128 stages also fit a byte counter.
    const size_t n = std::min(list.size(), results.size());
    for (size_t i = 0; i < n; ++i) {
      if (!results[i] || !list[i]) continue;
      // A stage counts once for each category in its mask: mask 5 (binary 101) raises categories 0
      // and 2.
      for (size_t c = 0; c < row.size(); ++c)
        if (list[i]->Score & (1 << c)) ++row[c];
    }
  };
  if (mode == 0) count(stages.StageList1());
  else count(stages.StageList2());
  std::string line = "scores:";
  for (size_t c = 0; c < row.size(); ++c) line += (c ? "," : "") + std::to_string(row[c]);
  eng::Log::Info(line);
}

// ---- the instance ----

ZoSaveData& ZoSaveData::Instance() {
  static ZoSaveData sInstance;
  return sInstance;
}

// Returns the memory to defaults without touching the files. mUnreadable is left as it is, so a
// kind whose file could not be read still refuses to save until LoadAll clears the mark.
void ZoSaveData::Initialize() {
  mPrefs = Preferences();
  mRecord = Record();
  mIntermit1.Initialize();
  mIntermit2.Initialize();
  mContext.ChapterStageNo = 0;
  mContext.SecretStageNo = 0;
  mContext.StageResultPair.clear();
  mLockedToken.clear();
  mLockedTokenSecret.clear();
}

std::string ZoSaveData::GetFilePath(DataKind kind) const {
  return eng::Platform::DataDir() + "/" + FileNames[static_cast<size_t>(kind)];
}

// ---- file layouts ----

std::vector<uint8_t> ZoSaveData::EncodePreferences(const Preferences& p) {
  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>(p.SoundVolume));
  out.push_back(p.YuragiEnabled ? 1 : 0);
  PutString(out, p.TwitterID);
  PutString(out, p.TwitterName);
  PutString(out, p.TwitterToken);
  PutString(out, p.TwitterTokenSecret);
  return out;
}

std::vector<uint8_t> ZoSaveData::EncodeRecord(const Record& r) {
  std::vector<uint8_t> out;
  out.reserve(RECORD_SIZE);
  for (const ScoreRow& row : r.Scores) out.insert(out.end(), row.begin(), row.end());
  PutBits(out, r.SecretFlags);
  for (int32_t v : r.ExtraScores) {
    // Least significant byte first, whatever the machine's order; going through unsigned keeps
    // negative values, so -2 becomes FE FF FF FF.
    const uint32_t u = static_cast<uint32_t>(v);
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(u >> (8 * b)));
  }
  out.insert(out.end(), r.GameClearCount.begin(), r.GameClearCount.end());
  return out;
}

std::vector<uint8_t> ZoSaveData::EncodeIntermit(const Intermit& r) {
  std::vector<uint8_t> out;
  out.reserve(INTERMIT_SIZE);
  out.push_back(static_cast<uint8_t>(r.StageIndex));
  PutBits(out, r.StageResults);
  return out;
}

bool ZoSaveData::DecodePreferences(const std::vector<uint8_t>& in, Preferences& out, std::string& problem) {
  problem.clear();
  auto note = [&](const std::string& s) { problem += (problem.empty() ? "" : "; ") + s; };
  if (in.size() < 1) {
    note("empty");
    return false;
  }
  int volume = in[0];
  // A byte is never negative, so only the upper end needs a clamp: 9 becomes 5. The problem is
  // noted but decoding goes on.
  if (volume > ZoConst::VolumeStepCount - 1) {
    note("volume step " + std::to_string(volume) + " above " + std::to_string(ZoConst::VolumeStepCount - 1));
    volume = ZoConst::VolumeStepCount - 1;
  }
  out.SoundVolume = volume;
  if (in.size() < 2) {
    note("ends after 1 byte");
    // The fields already decoded stay in out, here and below; the rest keep the values they came
    // with.
    return false;
  }
  out.YuragiEnabled = in[1] != 0;
  size_t pos = 2;
  std::string* fields[] = {&out.TwitterID, &out.TwitterName, &out.TwitterToken, &out.TwitterTokenSecret};
  for (std::string* f : fields) {
    std::string s;
    if (!GetString(in, pos, s)) {
      note("string at byte " + std::to_string(pos) + " is cut short");
      return false;
    }
    *f = std::move(s);
  }
  if (pos != in.size()) note(std::to_string(in.size() - pos) + " bytes after the end");
  return problem.empty();
}

bool ZoSaveData::DecodeRecord(const std::vector<uint8_t>& in, Record& out, std::string& problem) {
  problem.clear();
  auto note = [&](const std::string& s) { problem += (problem.empty() ? "" : "; ") + s; };
  const size_t n = in.size();
  for (size_t i = 0; i < 36 && i < n; ++i) {
    // The first 18 bytes are the three rows of mode 0, the other 18 those of mode 1, each with its
    // own stage count as maximum.
    const uint8_t limit = i < 18 ? ZoConst::StageCountVellu : ZoConst::StageCountDolvani;
    uint8_t v = in[i];
    if (v > limit) {
      note("score byte " + std::to_string(i) + " above " + std::to_string(limit));
      v = limit;
    }
    out.Scores[i / 6][i % 6] = v;
  }
  if (n > 36) {
    // Whole bytes only; a flag byte that is not there keeps its flags.
    std::bitset<128> flags = out.SecretFlags;
    const size_t bytes = std::min<size_t>(16, n - 36);
    for (size_t byte = 0; byte < bytes; ++byte)
      for (size_t b = 0; b < 8; ++b) flags[byte * 8 + b] = (in[36 + byte] >> b) & 1;
    out.SecretFlags = flags;
  }
  for (size_t k = 0; k < 3; ++k) {
    const size_t at = 52 + 4 * k;
    // An extra score is taken only when its four bytes are all there: a file of 58 bytes yields
    // the first (52 to 55) and leaves the others unchanged.
    if (at + 4 > n) break;
    uint32_t u = 0;
    for (int b = 0; b < 4; ++b) u |= static_cast<uint32_t>(in[at + static_cast<size_t>(b)]) << (8 * b);
    out.ExtraScores[k] = static_cast<int32_t>(u);
  }
  for (size_t k = 0; k < 3 && 64 + k < n; ++k) {
    uint8_t v = in[64 + k];
    if (v > 100) {
      note("clear count " + std::to_string(k) + " above 100");
      v = 100;
    }
    out.GameClearCount[k] = v;
  }
  if (n < RECORD_SIZE) note("ends after " + std::to_string(n) + " of " + std::to_string(RECORD_SIZE) + " bytes");
  if (n > RECORD_SIZE) note(std::to_string(n - RECORD_SIZE) + " bytes after the end");
  return problem.empty();
}

bool ZoSaveData::DecodeIntermit(const std::vector<uint8_t>& in, int runLength, Intermit& out, std::string& problem) {
  problem.clear();
  auto note = [&](const std::string& s) { problem += (problem.empty() ? "" : "; ") + s; };
  const size_t n = in.size();
  if (n >= 1) {
    int index = in[0];
    // An index equal to the run length is accepted; 73 in a run of 50 becomes 50.
    if (index > runLength) {
      note("resume position " + std::to_string(index) + " beyond the run of " + std::to_string(runLength));
      index = runLength;
    }
    out.StageIndex = index;
  }
  if (n > 1) {
    std::bitset<128> bits = out.StageResults;
    const size_t bytes = std::min<size_t>(16, n - 1);
    for (size_t byte = 0; byte < bytes; ++byte)
      for (size_t b = 0; b < 8; ++b) bits[byte * 8 + b] = (in[1 + byte] >> b) & 1;
    out.StageResults = bits;
  }
  if (n < INTERMIT_SIZE) note("ends after " + std::to_string(n) + " of " + std::to_string(INTERMIT_SIZE) + " bytes");
  if (n > INTERMIT_SIZE) note(std::to_string(n - INTERMIT_SIZE) + " bytes after the end");
  return problem.empty();
}

// ---- tokens ----

bool ZoSaveData::ProtectTokens(Preferences& p, std::string& error) const {
  // Without tokens no key is needed, so no key file is created just for saving preferences.
  if (p.TwitterToken.empty() && p.TwitterTokenSecret.empty()) return true;
  std::vector<uint8_t> key;
  if (!ZoKeyStore::GetKey(eng::Platform::DataDir(), true, key, error)) return false;
  bool ok = true;
  std::string out;
  if (!p.TwitterToken.empty()) {
    ok = ZoSecretBox::Protect(key, TOKEN_LABEL, p.TwitterToken, out);
    // p is changed even when protecting fails, so the caller must pass a copy and drop it on
    // failure.
    p.TwitterToken = out;
  }
  if (ok && !p.TwitterTokenSecret.empty()) {
    ok = ZoSecretBox::Protect(key, TOKEN_SECRET_LABEL, p.TwitterTokenSecret, out);
    p.TwitterTokenSecret = out;
  }
  // Wipes the key from memory before the buffer is freed; OPENSSL_cleanse is not optimised away as
  // a plain memset can be.
  OPENSSL_cleanse(key.data(), key.size());
  if (!ok) error = "cannot protect the access token";
  return ok;
}

void ZoSaveData::UnprotectTokens(Preferences& p) {
  mLockedToken.clear();
  mLockedTokenSecret.clear();
  const bool token = ZoSecretBox::IsProtected(p.TwitterToken);
  const bool secret = ZoSecretBox::IsProtected(p.TwitterTokenSecret);
  if (!token && !secret) return;  // empty, or plain text of an older file: kept, protected at the next save
  // Kept because a failure at the second token comes after the first has already been overwritten.
  const Preferences stored = p;
  std::vector<uint8_t> key;
  std::string error;
  // Does not create a key: a new one could not open what is stored.
  bool ok = ZoKeyStore::GetKey(eng::Platform::DataDir(), false, key, error);
  std::string plain;
  if (ok && token) {
    ok = ZoSecretBox::Unprotect(key, TOKEN_LABEL, p.TwitterToken, plain);
    p.TwitterToken = plain;
  }
  if (ok && secret) {
    ok = ZoSecretBox::Unprotect(key, TOKEN_SECRET_LABEL, p.TwitterTokenSecret, plain);
    p.TwitterTokenSecret = plain;
  }
  OPENSSL_cleanse(key.data(), key.size());
  if (!ok) {
    // Written back as they were until new tokens replace them: the key may be readable again next time.
    mLockedToken = stored.TwitterToken;
    mLockedTokenSecret = stored.TwitterTokenSecret;
    p.TwitterToken.clear();
    p.TwitterTokenSecret.clear();
    eng::Log::Warning("prefs.save: the stored access token cannot be unlocked" +
                      (error.empty() ? std::string() : " (" + error + ")") +
                      "; kept as stored until the account is authorised again");
  }
}

// ---- files ----

bool ZoSaveData::Save(DataKind kind) {
  if (mUnreadable[static_cast<size_t>(kind)]) {
    eng::Log::Error(std::string(FileNames[static_cast<size_t>(kind)]) +
                    " not saved: it could not be read at start; the file is kept");
    return false;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  switch (kind) {
    case DataKind::Preferences: {
      // A copy, so mPrefs keeps its plain tokens for use while the file gets the protected ones.
      Preferences stored = mPrefs;
      // Locked means that the last load could not unlock the tokens and no new ones have been set
      // since. The stored form is then written back unchanged, without ProtectTokens, which could
      // replace a damaged key file and would protect the text a second time.
      const bool locked = stored.TwitterToken.empty() && stored.TwitterTokenSecret.empty() &&
                          !(mLockedToken.empty() && mLockedTokenSecret.empty());
      if (locked) {
        stored.TwitterToken = mLockedToken;
        stored.TwitterTokenSecret = mLockedTokenSecret;
      } else if (!ProtectTokens(stored, error)) {
        eng::Log::Error(std::string(FileNames[0]) + " not saved: " + error);
        return false;
      }
      bytes = EncodePreferences(stored);
      break;
    }
    case DataKind::Record: bytes = EncodeRecord(mRecord); break;
    case DataKind::Intermit1: bytes = EncodeIntermit(mIntermit1); break;
    case DataKind::Intermit2: bytes = EncodeIntermit(mIntermit2); break;
  }
  const mode_t mode = kind == DataKind::Preferences ? 0600 : 0644;
  if (!eng::AtomicFile::Write(GetFilePath(kind), bytes, error, mode)) {
    eng::Log::Error(std::string(FileNames[static_cast<size_t>(kind)]) + " not saved: " + error);
    return false;
  }
  eng::Log::Info(std::string(KindName(kind)) + " Data Saved.");
  return true;
}

bool ZoSaveData::SaveAll() {
  bool ok = true;
  // Save comes before && ok, so one failure does not keep the other files from being written.
  for (int k = 0; k < DataKindCount; ++k) ok = Save(static_cast<DataKind>(k)) && ok;
  return ok;
}

bool ZoSaveData::Load(DataKind kind) {
  const std::string name = FileNames[static_cast<size_t>(kind)];
  const std::string path = GetFilePath(kind);
  const size_t limit = ReadLimit(kind);
  std::vector<uint8_t> bytes;
  bool missing = false;
  std::string error;
  if (!eng::AtomicFile::Read(path, bytes, missing, error, limit)) {
    // Existing but unreadable: the mark makes Save refuse, or the next save would replace a file
    // that may still be good.
    if (!missing) {
      mUnreadable[static_cast<size_t>(kind)] = true;
      eng::Log::Error(name + " cannot be read (" + error + "); defaults are used and the file is kept");
      return false;
    }
    // A missing file is created from the values in memory, which are the defaults after
    // Initialize, and then read back through the normal path.
    if (!Save(kind)) return false;
    if (!eng::AtomicFile::Read(path, bytes, missing, error, limit)) {
      eng::Log::Error(name + " cannot be read (" + error + "); defaults are used");
      return false;
    }
  }
  // Read can return more bytes than the limit, which is how an oversized file shows; the rest is
  // cut before decoding.
  const bool tooLarge = bytes.size() > limit;
  if (tooLarge) bytes.resize(limit);
  std::string problem;
  bool clean = true;
  switch (kind) {
    case DataKind::Preferences:
      clean = DecodePreferences(bytes, mPrefs, problem);
      UnprotectTokens(mPrefs);
      break;
    case DataKind::Record: clean = DecodeRecord(bytes, mRecord, problem); break;
    case DataKind::Intermit1: clean = DecodeIntermit(bytes, ZoConst::StageCountVellu, mIntermit1, problem); break;
    case DataKind::Intermit2: clean = DecodeIntermit(bytes, ZoConst::StageCountDolvani, mIntermit2, problem); break;
  }
  if (tooLarge) {
    problem = "larger than " + std::to_string(limit) + " bytes" + (problem.empty() ? "" : "; " + problem);
    clean = false;
  }
  if (!clean) eng::Log::Warning(name + " is damaged (" + problem + "); read as far as valid");
  eng::Log::Info(std::string(KindName(kind)) + " Data Loaded.");
  // Damage is not a failure: the valid part is in memory and the next successful Save rewrites the
  // whole file.
  return true;
}

bool ZoSaveData::LoadAll() {
  // Each file gets a fresh chance, so a kind blocked earlier can be saved again once it reads.
  mUnreadable.fill(false);
  const std::string& folder = eng::Platform::DataDir();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder))
      eng::Log::Error("data folder " + folder + " cannot be created" +
                      (ec ? " (" + ec.message() + ")" : std::string()));
  }
  std::vector<std::string> names(FileNames.begin(), FileNames.end());
  // The key file is written by AtomicFile too, so its leftovers are cleared along with those of
  // the data files.
  names.push_back(ZoKeyStore::KEY_FILE_NAME);
  for (const std::string& stale : eng::AtomicFile::RemoveStale(folder, names))
    eng::Log::Warning("stale temporary file " + stale + " removed");
  bool ok = true;
  for (int k = 0; k < DataKindCount; ++k) ok = Load(static_cast<DataKind>(k)) && ok;
  return ok;
}
