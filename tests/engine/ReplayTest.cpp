/*
 * Checks the two text parsers, one for replay scripts and one for the command line, without
 * starting an engine. Both fill an output argument and return false with a message on bad input.
 * The messages are compared word for word, so changing their wording means changing the tables
 * here.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

TEST(ReplayTest, ParsesVerbsCommentsAndOrder) {
  std::vector<eng::ReplayEvent> ev;
  std::string err;
  ASSERT_TRUE(eng::ParseReplay("# header\n10 tap Space\n\n5 touch-down 1.5 20 # start\n7 key-down Right Ctrl\n12 quit\n",
                               ev, err))
      << err;
  // Comments and the blank line yield no events, and the rest are ordered by frame: 10, 5, 7, 12
  // in the text becomes 5, 7, 10, 12.
  ASSERT_EQ(ev.size(), 4u);
  EXPECT_EQ(ev[0].frame, 5);
  EXPECT_EQ(ev[0].verb, "touch-down");
  // A key name may contain a space and still arrives as one argument.
  EXPECT_EQ(ev[1].args, (std::vector<std::string>{"Right Ctrl"}));
  EXPECT_EQ(ev[2].verb, "tap");
  EXPECT_EQ(ev[3].verb, "quit");
}

TEST(ReplayTest, RejectsMalformedLinesWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 tap A\nx tap A\n", "2: not a frame number: x"},
      {"1 jump A\n", "1: unknown verb: jump"},
      {"1 tap\n", "1: tap takes one button name"},
      {"1 touch-down 3\n", "1: touch-down takes X Y"},
      {"1 touch-up a b\n", "1: touch-up takes X Y"},
      {"1 key-down NoSuchKey\n", "1: unknown key: NoSuchKey"},
      {"-1 quit\n", "1: not a frame number: -1"},
      {"3\n", "1: missing verb"},
  };
  for (auto& c : cases) {
    // Starts with one event, so a parser that cleared or extended the list before failing would
    // change its size.
    std::vector<eng::ReplayEvent> ev{{1, "kept", {}, 0}};
    std::string err;
    EXPECT_FALSE(eng::ParseReplay(c.text, ev, err)) << c.text;
    EXPECT_EQ(err, c.error);
    EXPECT_EQ(ev.size(), 1u) << "nothing is half-applied";
  }
}

TEST(CommandLineTest, ParsesEngineAndGameOptions) {
  const char* argv[] = {"pelmora", "--headless", "--frames", "120", "--resources", "a", "--resources", "b",
                        "--screenshot-dir", "s", "--screenshot-at", "1,5", "--seed", "7", "--stage-count-cap", "3"};
  eng::Options o;
  std::string err;
  // 16 is the number of entries in argv and must be changed along with it. The braces declare the
  // game's own option, which the engine would not know otherwise.
  ASSERT_TRUE(eng::ParseCommandLine(16, const_cast<char**>(argv), {{"stage-count-cap", true, ""}}, o, err)) << err;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  // A repeated --resources adds a directory and keeps the order given.
  EXPECT_EQ(o.resourceDirs, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(o.screenshotAt, (std::vector<int64_t>{1, 5}));
  EXPECT_EQ(o.seed, 7u);
  // Game options are kept as text under their name without the dashes; turning them into numbers
  // is left to the reader of the map.
  EXPECT_EQ(o.game["stage-count-cap"], "3");
}

TEST(CommandLineTest, RejectsBadInput) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"pelmora", "--frames"}, "--frames needs a value"},
      {{"pelmora", "--frames", "ten"}, "--frames: not a valid number: ten"},
      {{"pelmora", "--bogus"}, "unknown option --bogus"},
      {{"pelmora", "--screenshot-dir", "x"}, "--screenshot-dir needs --screenshot-at or --screenshot-every"},
  };
  for (auto& c : cases) {
    eng::Options o;
    std::string err;
    // No game options are declared here, so only the engine's own names are known.
    EXPECT_FALSE(eng::ParseCommandLine(static_cast<int>(c.args.size()), const_cast<char**>(c.args.data()), {}, o, err));
    EXPECT_EQ(err, c.error);
  }
}

}  // namespace
