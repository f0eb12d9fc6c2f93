/*
 * Checks the typed preference helpers on top of a file-backed store: the packed text of arrays and
 * vectors, round trips, refused input, values guarded by a check string, and failed or damaged
 * files. The fixture gives each test an empty folder and hooks its own store into the helpers,
 * which reach it through one shared pointer. Some tests read the store directly, or write to it
 * behind the helpers, to see or plant exact stored texts. Reopening builds a second store from the
 * same file, which shows what really reached the disk.
 */
#include "library/Utility/PlayerPrefsX.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "library/Utility/PrefsStore.h"

namespace {
namespace fs = std::filesystem;
using namespace Quarvo::Utility;
using X = PlayerPrefsX;

class PlayerPrefsXTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(mDir);
    fs::create_directories(mDir);
    mStore = std::make_unique<PrefsStore>(File());
    X::SetStore(mStore.get());
    eng::Log::Clear();
  }
  void TearDown() override {
    // The helpers hold a bare pointer to the store, so it is cleared before the fixture frees the
    // store. The write function is shared state too and is reset here even if a test ended before
    // its own reset.
    X::SetStore(nullptr);
    eng::AtomicFile::SetWriteFunctionForTest(nullptr);
    fs::remove_all(mDir);
  }
  std::string File() const { return (mDir / "PlayerPrefs.txt").string(); }
  // The store as a fresh process would read it.
  PrefsStore Reopened() const { return PrefsStore(File()); }
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path mDir = fs::temp_directory_path() / ("prefsx-" + std::to_string(getpid()));
  std::unique_ptr<PrefsStore> mStore;
};

// The exact stored texts of the packed forms.
TEST_F(PlayerPrefsXTest, PackedFormsAreStoredExactly) {
  EXPECT_TRUE(X::SetIntArray("i", {1, -1}));
  EXPECT_TRUE(X::SetBoolArray("b", {true, false, true}));
  EXPECT_TRUE(X::SetStringArray("s", {"ab", "c"}));
  EXPECT_TRUE(X::SetFloatArray("f", {1.0f}));
  EXPECT_TRUE(X::SetVector2("v", eng::Vec2(1, 0)));
  const PrefsStore read = Reopened();
  EXPECT_EQ(read.GetString("i"), "AQEAAAD/////");
  EXPECT_EQ(read.GetString("b"), "AgMAAAAF");
  // The characters follow the bar with nothing between them, so only the lengths packed before the
  // bar tell where one string ends.
  EXPECT_EQ(read.GetString("s"), "AwIB|abc");
  EXPECT_EQ(read.GetString("f"), "AAAAgD8=");   // 00 | 00 00 80 3F
  EXPECT_EQ(read.GetString("v"), "AAAAgD8AAAAA");
  X::SetBool("yes", true);
  X::SetLong("big", int64_t{1} << 31);
  // A store reads its file when it is built, so this older copy does not see the later write,
  // while a new one does.
  EXPECT_EQ(read.GetInt("yes"), 0);  // the copy read before
  EXPECT_EQ(Reopened().GetInt("yes"), 1);
  // 1 << 31 is 0x80000000. Its low 32 bits read as a signed int are INT32_MIN, and the high half
  // is 0.
  EXPECT_EQ(Reopened().GetInt("big_lowBits"), INT32_MIN);
  EXPECT_EQ(Reopened().GetInt("big_highBits"), 0);
}

TEST_F(PlayerPrefsXTest, EveryTypeRoundTrips) {
  // The first value has a low half that is negative as an int; joining the halves must not let
  // that sign spill into the high half. The last has both halves in use: 1 and 0x23456789.
  for (int64_t v : {int64_t{1} << 31, int64_t{-1}, INT64_MIN, INT64_MAX, int64_t{0x123456789}}) {
    X::SetLong("l", v);
    EXPECT_EQ(X::GetLong("l"), v);
  }
  EXPECT_EQ(X::GetLong("none", int64_t{-5}), -5);
  X::SetVector3("v3", eng::Vec3(1, -2.5f, 3));
  EXPECT_EQ(X::GetVector3("v3"), eng::Vec3(1, -2.5f, 3));
  X::SetQuaternion("q", Quaternion{0, 0.5f, 0, 0.5f});
  // The extra parentheses are needed because braces do not shield commas from the preprocessor,
  // which would see too many macro arguments.
  EXPECT_EQ(X::GetQuaternion("q"), (Quaternion{0, 0.5f, 0, 0.5f}));
  X::SetColor("c", eng::Color(0.25f, 0.5f, 1, 0));
  EXPECT_EQ(X::GetColor("c"), eng::Color(0.25f, 0.5f, 1, 0));
  EXPECT_TRUE(X::SetVector2Array("v2a", {{1, 2}, {3, 4}}));
  EXPECT_EQ(X::GetVector2Array("v2a"), (std::vector<eng::Vec2>{{1, 2}, {3, 4}}));
  EXPECT_TRUE(X::SetColorArray("ca", {eng::Color(1, 0, 0, 1)}));
  EXPECT_EQ(X::GetColorArray("ca"), (std::vector<eng::Color>{eng::Color(1, 0, 0, 1)}));
  // 19 flags need three bytes at eight to a byte. The set ones fall in different bytes: 0 in the
  // first, 8 at the start of the second, 18 as the third flag of the last.
  std::vector<bool> bits(19);
  bits[0] = bits[8] = bits[18] = true;
  X::SetBoolArray("bits", bits);
  EXPECT_EQ(X::GetBoolArray("bits"), bits);
  X::SetStringArray("zh", {"你好", "", "再见"});
  // One type byte and three length bytes make four, which Base64 writes as eight characters; hence
  // the first eight.
  EXPECT_EQ(Reopened().GetString("zh").substr(0, 8), "AwYABg==");  // lengths in UTF-8 bytes: 6, 0, 6
  EXPECT_EQ(X::GetStringArray("zh"), (std::vector<std::string>{"你好", "", "再见"}));
  // Missing keys: empty, the defaults, or the zero value.
  EXPECT_TRUE(X::GetIntArray("none").empty());
  // The second argument fills the array and the third is its length, used only when the key is
  // missing.
  EXPECT_EQ(X::GetIntArray("none", 7, 3), (std::vector<int32_t>{7, 7, 7}));
  EXPECT_EQ(X::GetVector3("none", eng::Vec3(1, 1, 1)), eng::Vec3(1, 1, 1));
  EXPECT_EQ(X::GetQuaternion("none"), Quaternion());
  // Two floats are too few for a colour, so the read gives the zero colour and not a half-filled
  // one.
  X::SetFloatArray("short", {1, 2});
  EXPECT_EQ(X::GetColor("short"), eng::Color(0, 0, 0, 0));
}

TEST_F(PlayerPrefsXTest, RefusedValuesAreLoggedAndReadEmpty) {
  struct Case {
    const char* stored;
    std::function<bool()> readsEmpty;
    std::string line;
  } cases[] = {
      {"AQEAAAD/////", [] { return X::GetFloatArray("k").empty(); }, "E k is not a Float array"},
      {"AQEAAA==", [] { return X::GetIntArray("k").empty(); }, "E Corrupt preference file for k"},
      {"AQEAAAD/////", [] { return X::GetBoolArray("k").empty(); }, "E k is not a boolean array"},
      {"AgMA", [] { return X::GetBoolArray("k").empty(); }, "E Corrupt preference file for k"},
      {"AgkAAAAF", [] { return X::GetBoolArray("k").empty(); }, "E Corrupt preference file for k"},  // 9 bits, 1 byte
      {"AwI|ab", [] { return X::GetStringArray("k").empty(); }, "E Corrupt preference file for k"},
      {"AwIB|ab", [] { return X::GetStringArray("k").empty(); }, "E Corrupt preference file for k"},
      {"AQIB|abc", [] { return X::GetStringArray("k").empty(); }, "E k is not a string array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    eng::Log::Clear();
    // Goes straight to the store, as the setters would not produce these malformed texts. A wrong
    // type and a damaged body are reported with different lines.
    mStore->SetString("k", c.stored);
    EXPECT_TRUE(c.readsEmpty());
    EXPECT_TRUE(eng::Log::Contains(c.line));
  }
  eng::Log::Clear();
  // One string over the limit refuses the whole array, so the valid "ok" is not stored either.
  EXPECT_FALSE(X::SetStringArray("long", {"ok", std::string(256, 'x')}));
  EXPECT_TRUE(eng::Log::Contains("E Strings cannot be longer than 255 characters when setting long"));
  EXPECT_FALSE(X::HasKey("long"));
}

TEST_F(PlayerPrefsXTest, GuardedValuesNeedTheirCheckString) {
  X::SetEncriptString("name", "Alice", "pw");
  EXPECT_EQ(mStore->GetString("name_save_key"), "a0aa937c7219cdaaca73acc444caa93c");  // md5 of name_pw_Alice
  EXPECT_EQ(X::GetEncriptString("name", "pw", "?"), "Alice");
  // Another password gives another digest, so the check fails and the caller's default is
  // returned.
  EXPECT_EQ(X::GetEncriptString("name", "other", "?"), "?");
  mStore->SetString("name", "Mallory");  // edited without its check string
  EXPECT_EQ(X::GetEncriptString("name", "pw", "?"), "?");

  X::SetEncriptFloat("f", 0.1f, "pw");
  EXPECT_EQ(mStore->GetString("f"), "0.1");
  // The float is kept as the text 0.1, which parses back to exactly the same float, so plain
  // equality holds.
  EXPECT_EQ(X::GetEncriptFloat("f", "pw", 2), 0.1f);
  X::SetEncriptLong("l", INT64_MIN, "pw");
  EXPECT_EQ(X::GetEncriptLong("l", "pw", 0), INT64_MIN);
  EXPECT_EQ(X::GetEncriptInt("missing", "pw", 42), 42);
  X::SetEncriptString("n", "12abc", "pw");
  // The default 5 stands in for a missing key or a failed check. Here the check passes, and text
  // that is no number reads as 0.
  EXPECT_EQ(X::GetEncriptInt("n", "pw", 5), 0);  // checked, but no number

  X::DeleteKey("name");
  EXPECT_FALSE(X::HasKey("name"));
  EXPECT_FALSE(X::HasKey("name_save_key"));
}

TEST_F(PlayerPrefsXTest, ShowArrayTypeNamesTheTypeByte) {
  // Even an empty array is stored with its type, so it can still be named.
  X::SetVector3Array("v", {});
  X::SetStringArray("s", {"a"});
  X::ShowArrayType("v");
  X::ShowArrayType("s");
  X::ShowArrayType("none");
  EXPECT_TRUE(eng::Log::Contains("I v is a Vector3 array"));
  EXPECT_TRUE(eng::Log::Contains("I s is a String array"));
  // Two lines for three calls: the missing key is passed over silently.
  EXPECT_EQ(eng::Log::Lines().size(), 2u);
}

// A failed write is reported and changes nothing; a damaged file is read up to its first bad line.
TEST_F(PlayerPrefsXTest, StoreFailuresAndDamage) {
  EXPECT_TRUE(X::SetBool("kept", true));
  // Behaves like a write to a full disk: it returns -1 and sets errno.
  eng::AtomicFile::SetWriteFunctionForTest([](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  });
  EXPECT_FALSE(X::SetBool("lost", true));
  EXPECT_FALSE(X::SetIntArray("lost2", {1}));
  // The value must not linger in memory after the failed write, or this run and the next would
  // disagree.
  EXPECT_FALSE(X::HasKey("lost"));
  eng::AtomicFile::SetWriteFunctionForTest(nullptr);
  EXPECT_TRUE(Reopened().HasKey("kept"));

  // The third line has text where its "i" entry needs a number. Reading stops there, so a and b
  // are kept while d is dropped although its own line is well formed.
  std::ofstream(File(), std::ios::trunc) << "prefs 1\n[\"i\",\"a\",1]\n[\"f\",\"b\",0.5]\n[\"i\",\"c\",\"x\"]\n[\"s\",\"d\",\"z\"]\n";
  eng::Log::Clear();
  const PrefsStore read = Reopened();
  EXPECT_EQ(read.GetInt("a"), 1);
  EXPECT_EQ(read.GetFloat("b"), 0.5f);
  EXPECT_FALSE(read.HasKey("c"));
  EXPECT_FALSE(read.HasKey("d"));
  EXPECT_EQ(eng::Log::Lines().size(), 1u);
  std::ofstream(File(), std::ios::trunc) << "\x01\x02 garbage";
  EXPECT_FALSE(Reopened().HasKey("a"));
}
}  // namespace
