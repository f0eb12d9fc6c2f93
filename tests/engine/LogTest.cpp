/*
 * Checks that the in-memory log stops growing at a line cap and at a byte cap while the log file
 * goes on receiving messages. The log is reached through static calls, so its state outlives a
 * single test. The fixture therefore clears it before and after each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"

namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::Clear(); }
  void TearDown() override {
    eng::Log::SetFile("");
    eng::Log::Clear();
  }
};

TEST_F(LogTest, MemoryListStopsAtItsLineCapWhileTheFileGetsEveryLine) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("log-cap-" + std::to_string(::getpid()) + ".txt");
  ASSERT_TRUE(eng::Log::SetFile(file.string()));
  const size_t total = eng::Log::MEMORY_LINES + 100;
  for (size_t i = 0; i < total; ++i) eng::Log::Info("line " + std::to_string(i));
  eng::Log::SetFile("");

  const auto& lines = eng::Log::Lines();
  // The marker takes the last slot, so one message fewer than the cap is kept.
  ASSERT_EQ(lines.size(), eng::Log::MEMORY_LINES);
  EXPECT_EQ(lines.front(), "I line 0");
  EXPECT_EQ(lines[lines.size() - 2], "I line " + std::to_string(eng::Log::MEMORY_LINES - 2));
  EXPECT_EQ(lines.back(), eng::Log::MEMORY_FULL);
  // Of MEMORY_LINES + 100 messages, MEMORY_LINES - 1 were kept, which leaves 101 dropped.
  EXPECT_EQ(eng::Log::Dropped(), total - (eng::Log::MEMORY_LINES - 1));
  EXPECT_TRUE(eng::Log::Contains("I line 10"));
  EXPECT_FALSE(eng::Log::Contains("I line " + std::to_string(total - 1)));

  std::ifstream in(file);
  size_t written = 0;
  std::string last;
  for (std::string l; std::getline(in, l); ++written) last = l;
  EXPECT_EQ(written, total);
  EXPECT_EQ(last, "I line " + std::to_string(total - 1));
  std::filesystem::remove(file);

  eng::Log::Clear();  // a fresh start keeps lines again
  eng::Log::Warning("after");
  EXPECT_EQ(eng::Log::Lines(), (std::vector<std::string>{"W after"}));
  EXPECT_EQ(eng::Log::Dropped(), 0u);
}

TEST_F(LogTest, MemoryListStopsAtItsByteCap) {
  const std::string big(1 << 20, 'x');
  // Four lines of 1 MiB more than the cap could hold, so it must be hit.
  const size_t total = eng::Log::MEMORY_BYTES / big.size() + 4;
  for (size_t i = 0; i < total; ++i) eng::Log::Error(big);
  const auto& lines = eng::Log::Lines();
  ASSERT_LT(lines.size(), total);
  EXPECT_EQ(lines.back(), eng::Log::MEMORY_FULL);
  size_t bytes = 0;
  for (const auto& l : lines) bytes += l.size();
  EXPECT_LE(bytes, eng::Log::MEMORY_BYTES);
  // Minus one because the marker is a stored line but not a logged message.
  EXPECT_EQ(eng::Log::Dropped() + lines.size() - 1, total);
}

}  // namespace
