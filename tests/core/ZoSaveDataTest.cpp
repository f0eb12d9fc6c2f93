/*
 * Checks the four save files byte by byte, and how loading and saving behave when files are
 * missing, damaged, unreadable, oversized or not files at all. The usual path is to set values in
 * the static data blocks, save, call Initialize to wipe the memory, load again and compare values,
 * bytes and log lines. The save data object is one per process and remembers which files it could
 * not read, so TearDown brings it back to a healthy state. Read and write hooks in AtomicFile
 * simulate I/O errors, and a forked child runs calls that might block. The last test covers how
 * scores are counted from stage results.
 */
#include "core/ZoSaveData.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/AtomicFile.h"
#include "core/ZoKeyStore.h"
#include "core/ZoStageInfo.h"
#include "core/ZospDatabase.h"
#include "tests/core/CoreTestUtil.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Kind = ZoSaveData::DataKind;
using RT = ZoConst::RecordType;

class ZoSaveDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    eng::Log::Clear();
    // The folder has to be set before any load or save, so that a test touches nothing outside its
    // temporary directory.
    eng::Platform::SetDataDir(mDir.Path());
    ZoSaveData::Instance().Initialize();
  }
  void TearDown() override {
    // The hooks come off first; otherwise the load below would still run into a simulated error.
    eng::AtomicFile::SetWriteFunctionForTest(nullptr);
    eng::AtomicFile::SetReadFunctionForTest(nullptr);
    // A load of a healthy folder forgets the files that a test left unreadable.
    eng::Platform::SetDataDir(mDir.Path());
    // In an emptied folder the load finds no file, writes the defaults and reads them back, so it
    // succeeds whatever the test left there.
    std::filesystem::remove_all(mDir.Path());
    std::filesystem::create_directories(mDir.Path());
    ZoSaveData::Instance().LoadAll();
    ZoSaveData::Instance().Initialize();
    eng::Log::SetEcho(true);
  }
  Bytes File(const char* name) const { return coretest::ReadBytes(mDir.File(name)); }
  // From now on every read of the file now at `path` fails with an I/O error; other files read as usual.
  static void FailReadsOf(const std::string& path) {
    struct stat target {};
    ASSERT_EQ(::stat(path.c_str(), &target), 0);
    // The hook sees a descriptor and not a path, so the file is recognised by device and inode.
    // Both are taken now: a new file that later takes over the same path has another inode and
    // reads normally.
    eng::AtomicFile::SetReadFunctionForTest(
        [dev = target.st_dev, ino = target.st_ino](int fd, void* data, size_t size) -> ssize_t {
          struct stat st {};
          if (::fstat(fd, &st) == 0 && st.st_dev == dev && st.st_ino == ino) {
            // The same contract as read(2): -1 with the reason in errno, which the log later shows
            // as "Input/output error".
            errno = EIO;
            return -1;
          }
          return ::read(fd, data, size);
        });
  }
  // Runs `body` in a child process and hands back the log lines it wrote. A child still running after five
  // seconds is killed and the test fails, so a call that blocks cannot hang the suite.
  std::vector<std::string> LogOfChild(const std::function<void()>& body) const {
    // The log lies beside the data folder and not in it, so neither the code under test nor a
    // directory listing comes across it.
    const std::string out = mDir.Path() + "-child.log";
    // The child works on a copy of the process memory. What it loads, and which files it marks as
    // unreadable, does not reach the parent's save data.
    const pid_t pid = ::fork();
    if (pid == 0) {
      body();
      std::ofstream f(out, std::ios::trunc);
      for (const std::string& l : eng::Log::Lines()) f << l << "\n";
      // _exit runs no destructors and flushes no streams, so the file has to be closed by hand. It
      // also keeps the child from running the rest of the test program.
      f.close();
      ::_exit(0);
    }
    EXPECT_GT(pid, 0);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // With WNOHANG the call returns 0 as long as the child runs, which lets the loop watch the
    // deadline.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      // After the kill a blocking waitpid collects the child, so no zombie process is left.
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "the child was still blocked after 5 s";
        return {};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A child that crashed or was ended by a signal fails here even if it had already written its
    // log.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> lines;
    std::ifstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::filesystem::remove(out);
    return lines;
  }
  bool LogMentions(const std::string& text) const {
    for (const std::string& l : eng::Log::Lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  coretest::TempDir mDir;
};

TEST_F(ZoSaveDataTest, FirstLoadWritesDefaultFilesThenReadsThem) {
  ASSERT_TRUE(ZoSaveData::Instance().LoadAll());
  EXPECT_EQ(File("prefs.save"), (Bytes{3, 1, 0, 0, 0, 0}));
  EXPECT_EQ(File("record.save"), Bytes(67, 0));
  EXPECT_EQ(File("intermit1.save"), Bytes(17, 0));
  EXPECT_EQ(File("intermit2.save"), Bytes(17, 0));
  // The complete log is compared, so the order of the files and of Saved before Loaded is fixed,
  // and any extra line fails.
  EXPECT_EQ(eng::Log::Lines(), (std::vector<std::string>{
                                   "I Preferences Data Saved.", "I Preferences Data Loaded.", "I Record Data Saved.",
                                   "I Record Data Loaded.", "I Intermit Data Saved.", "I Intermit Data Loaded.",
                                   "I Intermit Data Saved.", "I Intermit Data Loaded."}));
  EXPECT_FALSE(std::filesystem::exists(mDir.File(ZoKeyStore::KEY_FILE_NAME)));  // no token, no key
}

TEST_F(ZoSaveDataTest, LayoutsByteForByte) {
  struct Case {
    const char* name;
    std::function<void(ZoSaveData&)> set;
    Kind kind;
    size_t size;
    std::vector<std::pair<size_t, uint8_t>> bytes;  // offsets that must hold these values; the rest are 0
  };
  const std::string kana20 = [] {
    std::string s;
    for (int i = 0; i < 20; ++i) s += "\xE3\x81\x82";  // 20 characters, 60 UTF-8 bytes
    return s;
  }();
  // Secret flag n is in byte 36 + n / 8, bit n % 8. Flag 11 gives byte 37, bit 3 = 0x08; flag 127
  // gives byte 51, bit 7 = 0x80. Extra scores are 4 bytes each, so -2 becomes FE FF FF FF from
  // byte 56 on.
  const Case cases[] = {
      {"secret of stage 12 is flag 11: byte 37 bit 3", [](ZoSaveData&) { ZoSaveData::RecordData().SecretFlags.set(11); },
       Kind::Record, 67, {{37, 0x08}}},
      {"last secret flag", [](ZoSaveData&) { ZoSaveData::RecordData().SecretFlags.set(127); }, Kind::Record, 67,
       {{51, 0x80}}},
      {"extra scores little-endian at 52, 56, 60",
       [](ZoSaveData&) { ZoSaveData::RecordData().ExtraScores = {1, -2, 0x01020304}; }, Kind::Record, 67,
       {{52, 1}, {56, 0xFE}, {57, 0xFF}, {58, 0xFF}, {59, 0xFF}, {60, 4}, {61, 3}, {62, 2}, {63, 1}}},
      {"score rows and clear counts",
       [](ZoSaveData&) {
         auto& r = ZoSaveData::RecordData();
         // Rows are 6 bytes long and mode 1 begins at row 3, so Maximum of mode 1 is row 4 and its
         // last entry lies at 4 * 6 + 5 = 29.
         r.GetScores(1, RT::Maximum)[5] = 40;  // row 4
         r.GetScores(0, RT::Recent)[0] = 7;    // row 0
         r.GameClearCount = {1, 2, 100};
       },
       Kind::Record, 67, {{0, 7}, {29, 40}, {64, 1}, {65, 2}, {66, 100}}},
      {"resume position and result bits",
       [](ZoSaveData&) {
         // The position is byte 0 and result n is in byte 1 + n / 8. Result 9 gives byte 2, bit 1
         // = 0x02; result 127 gives byte 16, bit 7 = 0x80.
         auto& r = ZoSaveData::IntermitData2();
         r.StageIndex = 37;
         r.StageResults.set(0);
         r.StageResults.set(9);
         r.StageResults.set(127);
       },
       Kind::Intermit2, 17, {{0, 37}, {1, 0x01}, {2, 0x02}, {16, 0x80}}},
      {"volume and wobble",
       [](ZoSaveData&) {
         // Wobble off is stored as 0 and the four strings are empty, so the volume is the only
         // byte that is not 0.
         ZoSaveData::PrefsData().SoundVolume = 5;
         ZoSaveData::PrefsData().YuragiEnabled = false;
       },
       Kind::Preferences, 6, {{0, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets every block, so that values set by the case before cannot show up in this one's
    // bytes.
    ZoSaveData::Instance().Initialize();
    c.set(ZoSaveData::Instance());
    ASSERT_TRUE(ZoSaveData::Instance().Save(c.kind));
    Bytes expected(c.size, 0);
    for (auto [at, v] : c.bytes) expected[at] = v;
    // The file name is looked up by the numeric value of the kind, so FileNames and the enum must
    // keep the same order.
    EXPECT_EQ(File(ZoSaveData::FileNames[static_cast<size_t>(c.kind)]), expected);
  }

  // Strings: byte count as a 7-bit varint, then the UTF-8 bytes.
  ZoSaveData::Instance().Initialize();
  auto& p = ZoSaveData::PrefsData();
  p.TwitterID = std::string(200, 'x');
  // 20 characters but 60 bytes: a length counted in characters would write 20 here and fail the
  // comparison.
  p.TwitterName = kana20;
  ASSERT_TRUE(ZoSaveData::Instance().Save(Kind::Preferences));
  // 200 = 128 + 72 needs two length bytes: the low seven bits 72 with the continuation bit give
  // 0xC8, and the remaining 1 follows as 0x01.
  Bytes expected{3, 1, 0xC8, 0x01};
  expected.insert(expected.end(), 200, 'x');
  // Below 128 the length fits in one byte.
  expected.push_back(60);
  expected.insert(expected.end(), kana20.begin(), kana20.end());
  // The two access token strings are empty, so each is a single zero length.
  expected.insert(expected.end(), {0, 0});
  EXPECT_EQ(File("prefs.save"), expected);
}

TEST_F(ZoSaveDataTest, SecondStartReadsBackUnchangedAndWritesNothing) {
  auto& r = ZoSaveData::RecordData();
  r.SecretFlags.set(3);
  r.ExtraScores = {9, 8, 7};
  r.GetScores(1, RT::Recent) = {10, 9, 8, 7, 6, 9};
  ZoSaveData::IntermitData1().StageIndex = 42;
  ZoSaveData::IntermitData1().StageResults.set(40);
  ZoSaveData::PrefsData().SoundVolume = 1;
  ZoSaveData::PrefsData().TwitterName = "name";
  ASSERT_TRUE(ZoSaveData::Instance().SaveAll());
  // An unchanged time stamp shows that the second start did not even rewrite the same bytes.
  const auto stamp = std::filesystem::last_write_time(mDir.File("record.save"));

  // Wipes the memory, so the values checked below can only come from the files.
  ZoSaveData::Instance().Initialize();
  eng::Log::Clear();
  ASSERT_TRUE(ZoSaveData::Instance().LoadAll());
  EXPECT_FALSE(LogMentions("Saved."));
  EXPECT_EQ(std::filesystem::last_write_time(mDir.File("record.save")), stamp);
  EXPECT_TRUE(ZoSaveData::RecordData().SecretFlags.test(3));
  EXPECT_EQ(ZoSaveData::RecordData().ExtraScores, (std::array<int32_t, 3>{9, 8, 7}));
  // 10 + 9 + 8 + 7 + 6 + 9 = 49, and the 98 percent below are 49 out of 50.
  EXPECT_EQ(ZoSaveData::RecordData().GetScoreSum(1, RT::Recent), 49);
  EXPECT_EQ(ZoSaveData::RecordData().GetScoreSumInPercent(1, RT::Recent), 98);
  EXPECT_EQ(ZoSaveData::IntermitData1().StageIndex, 42);
  EXPECT_TRUE(ZoSaveData::IntermitData1().StageResults.test(40));
  EXPECT_EQ(ZoSaveData::PrefsData().SoundVolume, 1);
  EXPECT_EQ(ZoSaveData::PrefsData().TwitterName, "name");
}

TEST_F(ZoSaveDataTest, DamagedFilesAreReadAsFarAsValidAndClamped) {
  struct Case {
    const char* name;
    const char* file;
    Bytes bytes;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"volume step above 5", "prefs.save", {9, 0, 0, 0, 0, 0},
       [] {
         EXPECT_EQ(ZoSaveData::PrefsData().SoundVolume, 5);
         EXPECT_FALSE(ZoSaveData::PrefsData().YuragiEnabled);
       }},
      {"prefs cut inside a string", "prefs.save", {2, 0, 5, 'a', 'b'},
       [] {
         // The length byte announces 5 characters but only 2 follow. The string is dropped as a
         // whole, while the two fields before it are kept.
         EXPECT_EQ(ZoSaveData::PrefsData().SoundVolume, 2);
         EXPECT_FALSE(ZoSaveData::PrefsData().YuragiEnabled);
         EXPECT_EQ(ZoSaveData::PrefsData().TwitterID, "");
       }},
      {"prefs of one byte", "prefs.save", {4},
       [] {
         EXPECT_EQ(ZoSaveData::PrefsData().SoundVolume, 4);
         // The byte for this field is missing, so it keeps its default, which is on.
         EXPECT_TRUE(ZoSaveData::PrefsData().YuragiEnabled);
       }},
      {"short record", "record.save", Bytes(54, 1),
       [] {
         // 54 bytes hold the 36 scores, the 16 flag bytes and 2 of the 4 bytes of the first extra
         // score. 0x01 in each flag byte sets only flags divisible by 8, hence 120 but not 127.
         auto& r = ZoSaveData::RecordData();
         EXPECT_EQ(r.GetScore(0, RT::Recent, 0), 1);
         EXPECT_TRUE(r.SecretFlags.test(0));    // every flag byte is 0x01
         EXPECT_TRUE(r.SecretFlags.test(120));
         EXPECT_FALSE(r.SecretFlags.test(127));
         EXPECT_EQ(r.ExtraScores[0], 0);  // cut inside the first extra score
         EXPECT_EQ(r.GameClearCount[0], 0);
       }},
      {"long record with counts out of range", "record.save",
       [] {
         // Three bytes more than the layout of 67. The surplus makes the file count as damaged but
         // does not stop it from being read.
         Bytes b(70, 0);
         b[18] = 77;   // a Dolvani row byte above 50
         b[64] = 200;  // clear count above 100
         b[66] = 100;
         return b;
       }(),
       [] {
         auto& r = ZoSaveData::RecordData();
         // Byte 18 is the first score of mode 1. Its 77 is limited to 50 and the count 200 to 100,
         // while a count of exactly 100 stays.
         EXPECT_EQ(r.GetScore(1, RT::Recent, 0), 50);
         EXPECT_EQ(r.GameClearCount, (std::array<uint8_t, 3>{100, 0, 100}));
       }},
      {"resume position beyond the Dolvani run", "intermit2.save",
       [] {
         Bytes b(17, 0);
         b[0] = 80;
         // 0x05 sets results 0 and 2. They must survive although the position in front of them is
         // out of range.
         b[1] = 0x05;
         return b;
       }(),
       [] {
         EXPECT_EQ(ZoSaveData::IntermitData2().StageIndex, 50);
         EXPECT_TRUE(ZoSaveData::IntermitData2().StageResults.test(2));
       }},
      {"resume position beyond the Pelmora run", "intermit1.save", Bytes{101},
       [] { EXPECT_EQ(ZoSaveData::IntermitData1().StageIndex, 100); }},
      {"empty resume file", "intermit1.save", Bytes{}, [] { EXPECT_EQ(ZoSaveData::IntermitData1().StageIndex, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts in an empty folder, where the first load creates all four files. Only then
    // is one of them replaced, so a Saved line in the second load could only mean a rewrite.
    std::filesystem::remove_all(mDir.Path());
    std::filesystem::create_directories(mDir.Path());
    ZoSaveData::Instance().Initialize();
    ASSERT_TRUE(ZoSaveData::Instance().LoadAll());  // the other files exist with defaults
    coretest::WriteBytes(mDir.File(c.file), c.bytes);
    ZoSaveData::Instance().Initialize();
    eng::Log::Clear();
    // Damage is not a failure: the load still returns true, and the damaged file gets its Loaded
    // line like the others.
    EXPECT_TRUE(ZoSaveData::Instance().LoadAll());
    c.check();
    EXPECT_FALSE(LogMentions("Saved."));  // nothing is rewritten on that account
    // The bytes on disk stay as they were; only the values in memory are limited.
    EXPECT_EQ(File(c.file), c.bytes);
    EXPECT_TRUE(LogMentions(std::string(c.file) + " is damaged"));
    EXPECT_EQ(coretest::LinesStartingWith({"I "}).size(), 4u);  // four "... Data Loaded." lines
  }
}

TEST_F(ZoSaveDataTest, UnreadableFileIsKeptAndFailedSaveIsNotReportedAsSaved) {
  // A directory of that name makes reading fail even when the tests run with full rights, where
  // file permissions would not help.
  std::filesystem::create_directories(mDir.File("record.save"));  // something that is not a file
  EXPECT_FALSE(ZoSaveData::Instance().LoadAll());
  EXPECT_TRUE(LogMentions("E record.save cannot be read"));
  // One unreadable file must not end the load; this file comes after it and is still created.
  EXPECT_EQ(File("intermit2.save"), Bytes(17, 0));  // the files after it still load
  EXPECT_TRUE(std::filesystem::is_directory(mDir.File("record.save")));
  eng::Log::Clear();
  EXPECT_FALSE(ZoSaveData::Instance().Save(Kind::Record));
  EXPECT_TRUE(LogMentions("E record.save not saved: "));
  EXPECT_FALSE(LogMentions("Record Data Saved."));
}

TEST_F(ZoSaveDataTest, FileThatCouldNotBeReadIsNeverReplacedInThatRun) {
  // Makes the file differ from the defaults, so that an overwrite with defaults would be noticed.
  ZoSaveData::RecordData().SecretFlags.set(5);
  ASSERT_TRUE(ZoSaveData::Instance().SaveAll());
  const Bytes record = File("record.save");
  FailReadsOf(mDir.File("record.save"));
  ZoSaveData::Instance().Initialize();
  eng::Log::Clear();
  EXPECT_FALSE(ZoSaveData::Instance().LoadAll());
  EXPECT_EQ(coretest::LinesStartingWith({"E "}),
            std::vector<std::string>{"E record.save cannot be read (read failed: Input/output error); "
                                     "defaults are used and the file is kept"});

  eng::AtomicFile::SetReadFunctionForTest(nullptr);  // readable again: still not replaced in this run
  // Changes both blocks: the prefs must reach the disk, while this count must not.
  ZoSaveData::RecordData().GameClearCount[0] = 1;
  ZoSaveData::PrefsData().SoundVolume = 1;
  eng::Log::Clear();
  // SaveAll reports failure because of the record file but still writes the other three. The error
  // line is expected twice, once from here and once from the single Save below.
  EXPECT_FALSE(ZoSaveData::Instance().SaveAll());
  EXPECT_FALSE(ZoSaveData::Instance().Save(Kind::Record));
  EXPECT_EQ(File("record.save"), record);
  EXPECT_EQ(coretest::LinesStartingWith({"E "}),
            std::vector<std::string>(2, "E record.save not saved: it could not be read at start; the file is kept"));
  EXPECT_EQ(coretest::LinesStartingWith({"I "}), (std::vector<std::string>{"I Preferences Data Saved.",
                                                                           "I Intermit Data Saved.",
                                                                           "I Intermit Data Saved."}));
  EXPECT_EQ(File("prefs.save")[0], 1);
}

TEST_F(ZoSaveDataTest, PipeInPlaceOfAFileIsRefusedWithoutWaiting) {
  const std::string key = mDir.File(ZoKeyStore::KEY_FILE_NAME);
  struct Case {
    const char* file;
    std::vector<std::string> lines;  // every line of a load and a save that names the file
  };
  // Two lines for a save file, one from the load and one from the refused save. The key file gives
  // only the warning of the load, since the save keeps the tokens as stored and logs nothing about
  // the key.
  const Case cases[] = {
      {"record.save",
       {"E record.save cannot be read (not a regular file); defaults are used and the file is kept",
        "E record.save not saved: it could not be read at start; the file is kept"}},
      {"intermit1.save",
       {"E intermit1.save cannot be read (not a regular file); defaults are used and the file is kept",
        "E intermit1.save not saved: it could not be read at start; the file is kept"}},
      {"prefs.key",
       {"W prefs.save: the stored access token cannot be unlocked (key file " + key +
        ": not a regular file); kept as stored until the account is authorised again"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ZoSaveData::Instance().Initialize();
    // Without a token no key file would be written, and the last case needs one to replace.
    ZoSaveData::PrefsData().TwitterToken = "pipeTOKEN";
    ASSERT_TRUE(ZoSaveData::Instance().SaveAll());
    std::filesystem::remove(mDir.File(c.file));
    // Opening a pipe for reading normally waits for a writer, and here there is none. That is why
    // the load runs in a child with a deadline.
    ASSERT_EQ(::mkfifo(mDir.File(c.file).c_str(), 0600), 0);
    std::vector<std::string> naming;
    // The child also keeps its list of refused files to itself, so the SaveAll of the next case
    // still succeeds in this process.
    for (const std::string& l : LogOfChild([] {
           ZoSaveData::Instance().Initialize();
           eng::Log::Clear();
           ZoSaveData::Instance().LoadAll();
           ZoSaveData::Instance().SaveAll();
         }))
      if (l.find(c.file) != std::string::npos) naming.push_back(l);
    EXPECT_EQ(naming, c.lines);
    struct stat st {};
    // The pipe must still be there: neither the load nor the save may have put a regular file in
    // its place.
    ASSERT_EQ(::lstat(mDir.File(c.file).c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    std::filesystem::remove_all(mDir.Path());
    std::filesystem::create_directories(mDir.Path());
  }
}

TEST_F(ZoSaveDataTest, TokensThatCannotBeUnlockedAreSavedAsStored) {
  // The reference is used again after several resets and loads, so the prefs block must be
  // refilled in place and never replaced by another object.
  auto& p = ZoSaveData::PrefsData();
  p.TwitterID = "42";
  p.TwitterToken = "keptTOKEN";
  p.TwitterTokenSecret = "keptSECRET";
  ASSERT_TRUE(ZoSaveData::Instance().SaveAll());
  // Only the key becomes unreadable; prefs.save itself still loads.
  FailReadsOf(mDir.File(ZoKeyStore::KEY_FILE_NAME));
  ZoSaveData::Instance().Initialize();
  eng::Log::Clear();
  // Locked tokens cause a warning only, so the load as a whole counts as successful.
  EXPECT_TRUE(ZoSaveData::Instance().LoadAll());
  EXPECT_EQ(p.TwitterToken, "");  // never handed on as plain text
  EXPECT_EQ(p.TwitterTokenSecret, "");
  EXPECT_TRUE(LogMentions("W prefs.save: the stored access token cannot be unlocked (key file "));
  // In memory the tokens are empty now. This save must write their stored form back instead of the
  // empty strings, which the reload with a readable key proves below.
  p.SoundVolume = 2;
  EXPECT_TRUE(ZoSaveData::Instance().Save(Kind::Preferences));

  eng::AtomicFile::SetReadFunctionForTest(nullptr);
  ZoSaveData::Instance().Initialize();
  ASSERT_TRUE(ZoSaveData::Instance().LoadAll());
  EXPECT_EQ(p.SoundVolume, 2);
  EXPECT_EQ(p.TwitterToken, "keptTOKEN");
  EXPECT_EQ(p.TwitterTokenSecret, "keptSECRET");

  // A reset drops them.
  FailReadsOf(mDir.File(ZoKeyStore::KEY_FILE_NAME));
  ZoSaveData::Instance().Initialize();
  ZoSaveData::Instance().LoadAll();
  // The load before this has kept the locked tokens for the next save. This reset has to discard
  // them as well, or the save below would write them back.
  ZoSaveData::Instance().Initialize();
  ASSERT_TRUE(ZoSaveData::Instance().Save(Kind::Preferences));
  eng::AtomicFile::SetReadFunctionForTest(nullptr);
  ZoSaveData::Instance().LoadAll();
  EXPECT_EQ(p.TwitterToken, "");
  EXPECT_EQ(p.TwitterID, "");
}

TEST_F(ZoSaveDataTest, StaleTemporaryFilesOfOurNamesAreRemovedAtStart) {
  ASSERT_TRUE(ZoSaveData::Instance().SaveAll());
  // A name matches if it is one of our file names, then ".tmp", then exactly six letters or
  // digits.
  const std::vector<std::string> stale = {"record.save.tmpAb12Z9", "prefs.save.tmpXXXXXX", "prefs.key.tmp000000",
                                          "intermit2.save.tmpzzzzzz"};
  // Each of these breaks one part of the pattern: a foreign file name, five characters, seven
  // characters, a dash, a letter in front, and nothing after ".tmp".
  const std::vector<std::string> others = {"notes.txt.tmpAb12Z9",  "record.save.tmpAb12Z", "record.save.tmpAb12Z9x",
                                           "record.save.tmp-b12Z9", "xrecord.save.tmpAb12Z9", "record.save.tmp"};
  for (const auto& n : stale) coretest::WriteBytes(mDir.File(n), {1});
  for (const auto& n : others) coretest::WriteBytes(mDir.File(n), {1});
  // The name fits the pattern, but a directory must be left alone.
  std::filesystem::create_directories(mDir.File("intermit1.save.tmpAb12Z9"));  // not a file we made
  const Bytes record = File("record.save");
  ZoSaveData::Instance().Initialize();
  eng::Log::Clear();
  ASSERT_TRUE(ZoSaveData::Instance().LoadAll());
  for (const auto& n : stale) {
    EXPECT_FALSE(std::filesystem::exists(mDir.File(n))) << n;
    EXPECT_TRUE(eng::Log::Contains("W stale temporary file " + n + " removed")) << n;
  }
  for (const auto& n : others) EXPECT_TRUE(std::filesystem::exists(mDir.File(n))) << n;
  EXPECT_TRUE(std::filesystem::is_directory(mDir.File("intermit1.save.tmpAb12Z9")));
  // One warning for each removed file and none for the names that were spared.
  EXPECT_EQ(coretest::LinesStartingWith({"W "}).size(), stale.size());
  EXPECT_EQ(File("record.save"), record);
}

TEST_F(ZoSaveDataTest, FileLargerThanItsLayoutIsDamagedAndReadOnlyInPart) {
  struct Case {
    const char* file;
    const char* line;
    std::function<int()> firstByte;  // what the file's first byte (2) became
  };
  // The limits for the record and resume files are their layout plus 4096: 67 + 4096 = 4163 and 17
  // + 4096 = 4113. The prefs hold strings of varying length and have a limit of their own.
  const Case cases[] = {
      {"record.save", "W record.save is damaged (larger than 4163 bytes",
       [] { return ZoSaveData::RecordData().GetScore(0, RT::Recent, 0); }},
      {"intermit2.save", "W intermit2.save is damaged (larger than 4113 bytes",
       [] { return ZoSaveData::IntermitData2().StageIndex; }},
      {"prefs.save", "W prefs.save is damaged (larger than 5120 bytes",
       [] { return ZoSaveData::PrefsData().SoundVolume; }},
  };
  constexpr std::uintmax_t SIZE = 1 << 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove_all(mDir.Path());
    std::filesystem::create_directories(mDir.Path());
    ZoSaveData::Instance().Initialize();
    ASSERT_TRUE(ZoSaveData::Instance().LoadAll());
    // 2 is within the range of all three fields, so no limiting hides whether the byte was read.
    // The bytes added by resize_file read as zeros.
    coretest::WriteBytes(mDir.File(c.file), {2});
    std::filesystem::resize_file(mDir.File(c.file), SIZE);  // sparse: costs no disk
    ZoSaveData::Instance().Initialize();
    eng::Log::Clear();
    EXPECT_TRUE(ZoSaveData::Instance().LoadAll());
    EXPECT_EQ(c.firstByte(), 2);
    EXPECT_EQ(coretest::LinesStartingWith({"W "}).size(), 1u);
    // rfind with position 0 tests for a prefix; the rest of the message is left open.
    EXPECT_TRUE(coretest::LinesStartingWith({"W "}).at(0).rfind(c.line, 0) == 0)
        << coretest::LinesStartingWith({"W "}).at(0);
    EXPECT_EQ(std::filesystem::file_size(mDir.File(c.file)), SIZE);  // kept, like any damaged file
    EXPECT_FALSE(LogMentions("Saved."));
  }
  // The reader itself stops one byte past its limit.
  Bytes out;
  bool missing = true;
  std::string error;
  // prefs.save was the last case and is still 1 MiB long. With a limit of 100 the reader returns
  // 101 bytes, and the extra one tells the caller that the file is longer than allowed.
  ASSERT_TRUE(eng::AtomicFile::Read(mDir.File("prefs.save"), out, missing, error, 100));
  EXPECT_EQ(out.size(), 101u);
}

TEST_F(ZoSaveDataTest, DataFolderThatCannotBeMadeIsNamedOnceAtStart) {
  coretest::WriteBytes(mDir.File("file"), {1});
  // The parent is a regular file, so the folder can never be created, whatever rights the tests
  // run with.
  const std::string folder = mDir.File("file") + "/pelmora";
  eng::Platform::SetDataDir(folder);
  EXPECT_FALSE(ZoSaveData::Instance().LoadAll());
  int naming = 0;
  for (const std::string& l : eng::Log::Lines())
    if (l.find("data folder") != std::string::npos) ++naming;
  // Every one of the four files fails in this folder, yet the cause is to be named only once.
  EXPECT_EQ(naming, 1);
  EXPECT_TRUE(eng::Log::Contains("E data folder " + folder + " cannot be created (Not a directory)"));
}

TEST_F(ZoSaveDataTest, WriteFailingHalfwayLeavesTheOldFile) {
  ZoSaveData::PrefsData().SoundVolume = 2;
  ASSERT_TRUE(ZoSaveData::Instance().Save(Kind::Preferences));
  const Bytes before = File("prefs.save");

  int calls = 0;
  // The first call writes at most 3 bytes and reports that number. A writer that took this short
  // write for success would leave a cut file; one that goes on with the rest meets the full disk.
  eng::AtomicFile::SetWriteFunctionForTest([&calls](int fd, const void* data, size_t size) -> ssize_t {
    if (calls++ == 0) return ::write(fd, data, size < 3 ? size : 3);  // part of the bytes, then the disk is full
    errno = ENOSPC;
    return -1;
  });
  ZoSaveData::PrefsData().SoundVolume = 4;
  // The new content is longer than those 3 bytes, so a second write call is needed.
  ZoSaveData::PrefsData().TwitterName = "a longer name";
  eng::Log::Clear();
  EXPECT_FALSE(ZoSaveData::Instance().Save(Kind::Preferences));
  // The hook refers to the local counter and must be gone before the test returns.
  eng::AtomicFile::SetWriteFunctionForTest(nullptr);

  // The old content can only survive if the new bytes go to another file first and replace this
  // one after a complete write.
  EXPECT_EQ(File("prefs.save"), before);
  EXPECT_TRUE(LogMentions("E prefs.save not saved: write failed"));
  EXPECT_FALSE(LogMentions("Saved."));
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(mDir.Path())) {
    (void)e;
    ++entries;
  }
  // prefs.save alone; without a token there is no key file either.
  EXPECT_EQ(entries, 1);  // no temporary file left behind
}

TEST_F(ZoSaveDataTest, AccessTokensAreStoredProtected) {
  // Both values contain PLAIN, so one search finds either of them in the file or in the log.
  const std::string token = "1234-tokenPLAINtext";
  const std::string secret = "secretPLAINvalue";
  auto& p = ZoSaveData::PrefsData();
  p.TwitterID = "42";
  p.TwitterToken = token;
  p.TwitterTokenSecret = secret;
  ASSERT_TRUE(ZoSaveData::Instance().Save(Kind::Preferences));

  const Bytes file = File("prefs.save");
  const std::string text(file.begin(), file.end());
  EXPECT_EQ(text.find("PLAIN"), std::string::npos);
  // The prefix marks a stored token as protected.
  EXPECT_NE(text.find("zoenc1:"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(mDir.File(ZoKeyStore::KEY_FILE_NAME).c_str(), &st), 0);
  // The mask leaves the permission bits: read and write for the owner, nothing for anyone else.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);

  ZoSaveData::Instance().Initialize();
  ASSERT_TRUE(ZoSaveData::Instance().LoadAll());
  EXPECT_EQ(ZoSaveData::PrefsData().TwitterToken, token);
  EXPECT_EQ(ZoSaveData::PrefsData().TwitterTokenSecret, secret);
  EXPECT_EQ(ZoSaveData::PrefsData().TwitterID, "42");
  // The log has not been cleared since SetUp, so this covers the save as well as the load.
  EXPECT_FALSE(LogMentions("PLAIN"));

  // Without the key the tokens cannot be read back: they are dropped, never shown.
  std::filesystem::remove(mDir.File(ZoKeyStore::KEY_FILE_NAME));
  ZoSaveData::Instance().Initialize();
  eng::Log::Clear();
  // A lost key costs the tokens but not the load, which still returns true.
  ASSERT_TRUE(ZoSaveData::Instance().LoadAll());
  EXPECT_EQ(ZoSaveData::PrefsData().TwitterToken, "");
  EXPECT_EQ(ZoSaveData::PrefsData().TwitterTokenSecret, "");
  EXPECT_TRUE(LogMentions("W prefs.save: the stored access token cannot be unlocked"));
  EXPECT_FALSE(LogMentions("PLAIN"));
}

TEST_F(ZoSaveDataTest, PlainTokensOfAnOlderFileAreProtectedAtTheNextSave) {
  // Volume 3, wobble on, empty ID and name, then 9 as the length of oldTOKEN1; the 7 added below
  // is the length of oldSEC1. Neither has the protection prefix, so both are taken as plain text.
  Bytes old{3, 1, 0, 0, 9};
  for (char c : std::string("oldTOKEN1")) old.push_back(static_cast<uint8_t>(c));
  old.push_back(7);
  for (char c : std::string("oldSEC1")) old.push_back(static_cast<uint8_t>(c));
  coretest::WriteBytes(mDir.File("prefs.save"), old);
  ASSERT_TRUE(ZoSaveData::Instance().LoadAll());
  EXPECT_EQ(ZoSaveData::PrefsData().TwitterToken, "oldTOKEN1");
  EXPECT_EQ(ZoSaveData::PrefsData().TwitterTokenSecret, "oldSEC1");
  EXPECT_EQ(File("prefs.save"), old);  // read only; rewritten when the game next saves it

  ASSERT_TRUE(ZoSaveData::Instance().Save(Kind::Preferences));
  const Bytes now = File("prefs.save");
  const std::string text(now.begin(), now.end());
  // Searching for a part of each value also catches one that was stored in pieces.
  EXPECT_EQ(text.find("TOKEN"), std::string::npos);
  EXPECT_EQ(text.find("SEC1"), std::string::npos);
  ZoSaveData::Instance().Initialize();
  ASSERT_TRUE(ZoSaveData::Instance().LoadAll());
  EXPECT_EQ(ZoSaveData::PrefsData().TwitterToken, "oldTOKEN1");
}

TEST_F(ZoSaveDataTest, DamagedKeyFileIsReplacedWhenNewTokensAreSaved) {
  // 5 bytes are not KEY_SIZE, so this cannot serve as a key. The new token is at hand in plain
  // form, so a fresh key can be written and used for it.
  coretest::WriteBytes(mDir.File(ZoKeyStore::KEY_FILE_NAME), Bytes(5, 1));
  ZoSaveData::PrefsData().TwitterToken = "newTOKEN";
  ASSERT_TRUE(ZoSaveData::Instance().Save(Kind::Preferences));
  EXPECT_EQ(File(ZoKeyStore::KEY_FILE_NAME).size(), ZoKeyStore::KEY_SIZE);
  ZoSaveData::Instance().Initialize();
  ASSERT_TRUE(ZoSaveData::Instance().LoadAll());
  EXPECT_EQ(ZoSaveData::PrefsData().TwitterToken, "newTOKEN");
}

TEST_F(ZoSaveDataTest, ScoresCountCategoryHitsOfSuccessfulStages) {
  ZospDatabase db;
  std::string error;
  ASSERT_TRUE(ZospDatabase::Parse(R"({"StageMaster": [
    {"uniqueId": 1, "stageNo": 1, "stageNo2": 2, "makenai": true, "ouyou": true},
    {"uniqueId": 2, "stageNo": 2, "omoiyari": true},
    {"uniqueId": 3, "stageNo": 4, "stageNo2": 1, "omoiyari": true}
  ]})", db, error)) << error;
  ZoStageInfo stages;
  ASSERT_TRUE(stages.Load(db));
  auto& r = ZoSaveData::RecordData();
  // Old scores must be overwritten and not added to, so each row starts with wrong values.
  r.GetScores(0, RT::Recent).fill(9);
  std::bitset<128> results;
  results.set(0).set(2).set(3);  // position 3 holds no stage
  eng::Log::Clear();
  // Bit 0 hits stage 1, which counts for makenai and ouyou. Bit 1 is clear, so stage 2 misses, and
  // stage 3 scores for omoiyari. That gives 1, 1 and, in the last place, 1.
  r.SetScoresByResults(0, RT::Recent, results, stages);
  EXPECT_EQ(r.GetScores(0, RT::Recent), (ZoSaveData::ScoreRow{1, 1, 0, 0, 0, 1}));
  EXPECT_EQ(eng::Log::Lines(), std::vector<std::string>{"I scores:1,1,0,0,0,1"});
  // The same bits now follow the stageNo2 order. Bit 0 is the stage with uniqueId 3 and counts for
  // omoiyari; bit 1 is clear, so uniqueId 1 adds nothing, and uniqueId 2 is not in this list.
  r.SetScoresByResults(1, RT::Maximum, results, stages);  // Dolvani list: position 1 is stage 3
  EXPECT_EQ(r.GetScores(1, RT::Maximum), (ZoSaveData::ScoreRow{0, 1, 0, 0, 0, 0}));
  // Rates: hits over the stages of the mode's list that count for the category; none counted gives 0.
  const auto rates = r.GetScoresInRate(0, RT::Recent, stages);
  // One makenai stage and one hit give 1. Two stages count for omoiyari and one was hit, which
  // gives 0.5. The third category has no stage and must give 0 instead of dividing by zero.
  EXPECT_FLOAT_EQ(rates[0], 1.0f);
  EXPECT_FLOAT_EQ(rates[1], 0.5f);
  EXPECT_FLOAT_EQ(rates[2], 0.0f);
}

}  // namespace
