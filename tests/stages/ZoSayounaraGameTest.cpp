// The farewell speech class: how many lines read or skipped give "result" and "secret", a press that skips
// in the frame a line completes, typing by code point in glyph text and in a text mesh, and missing objects.
#include <string>

#include "presentation/GlyphUtf8.h"
#include "tests/stages/SpeechStage.h"

namespace {

using speechtest::Overlay;
using Language = ZoLocalization::Language;

// One code point a frame, short pauses.
nlohmann::json Fast(int textIdBase) {
  return {{"TextIdBase", textIdBase}, {"SpeakTimespan", 0.3}, {"SilentTimespan", 0.1}, {"CharTimespan", 0.016},
          {"CharTimespanHorizontalLanguage", 0.016}};
}

// Reads (Space on a complete line) the first `reads` lines it can and skips (Space while typing) `skips`
// of the others; never twice in a line.
struct Listener {
  int reads = 0, skips = 0;
  int cooldown = 0;
  bool operator()(int, const std::vector<std::string>&) {
    if (cooldown > 0) return --cooldown, false;
    const bool complete = speechtest::NextAnimation() == 1;
    const bool typing = !complete && !speechtest::Shown().empty();
    if ((complete && reads > 0) || (typing && reads == 0 && skips > 0)) {
      --(complete ? reads : skips);
      cooldown = 4;
      return true;
    }
    return false;
  }
};

struct CountCase {
  const char* name;
  int textIdBase;  // the real speech runs 1400-1405
  int reads, skips;
  const char* result;
  const char* secret;
  const char* finish;
};

class SayounaraCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(SayounaraCounts, NearlyEveryLineReadOrSkipped) {
  const CountCase& c = GetParam();
  Overlay overlay("ZoSayounaraGame", Fast(c.textIdBase), {});
  const auto run = speechtest::Play("fx_sayounara", overlay, Language::Chinese_Simplified, Listener{c.reads, c.skips});
  EXPECT_EQ(run.result, c.result);
  EXPECT_EQ(run.secret, c.secret);
  EXPECT_TRUE(run.Logged(std::string("I ") + c.finish));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SayounaraCounts,
    ::testing::Values(CountCase{"SixReadFour", 1400, 4, 0, "1", "0", "sayounara: 6 lines, 4 read, 0 skipped"},
                      CountCase{"SixReadThree", 1400, 3, 0, "0", "0", "sayounara: 6 lines, 3 read, 0 skipped"},
                      CountCase{"SixSkipFour", 1400, 0, 4, "0", "1", "sayounara: 6 lines, 0 read, 4 skipped"},
                      CountCase{"SixSkipThreeReadThree", 1400, 3, 3, "0", "0", "sayounara: 6 lines, 3 read, 3 skipped"},
                      CountCase{"ThreeReadOne", 1403, 1, 0, "1", "0", "sayounara: 3 lines, 1 read, 0 skipped"},
                      CountCase{"TwoNoPress", 1404, 0, 0, "1", "1", "sayounara: 2 lines, 0 read, 0 skipped"}),
    [](const auto& info) { return std::string(info.param.name); });

const std::array<std::string, 5> LINE = {"さようなら、みんな。", "Bye, café friends—thanks.", "再見，各位。", "再见，各位。",
                                         "안녕, 여러분."};

// A text mesh's text read as the line it shows: the fill breaks a row after a space.
std::string Unwrapped(std::string s) {
  for (size_t at; (at = s.find(" \n")) != std::string::npos;) s.erase(at + 1, 1);
  return s;
}

TEST(ZoSayounaraGame, SpaceInTheFrameThatCompletesALineSkipsIt) {
  Overlay overlay("ZoSayounaraGame", Fast(9900), {{9900, LINE}, {9901, speechtest::REMOVED}});
  const size_t full = GlyphUtf8::Decode(LINE[3]).size();
  bool pressed = false, completedThere = false;
  const auto run = speechtest::Play("fx_sayounara", overlay, Language::Chinese_Simplified,
                                    [&](int, const std::vector<std::string>&) {
                                      if (pressed && !completedThere)
                                        completedThere = speechtest::Shown() == LINE[3] && speechtest::NextAnimation() == 1;
                                      if (pressed) return false;
                                      // One code point a frame: the next frame types the last one.
                                      pressed = GlyphUtf8::Decode(speechtest::Shown()).size() + 1 == full;
                                      return pressed;
                                    });
  EXPECT_TRUE(completedThere) << "the press did not fall in the completing frame";
  EXPECT_TRUE(run.Logged("I sayounara: 1 lines, 0 read, 1 skipped"));
  EXPECT_EQ(run.Count("I audio play one shot:se_cancel"), 1);
}

struct TypingCase {
  const char* name;
  Language language;
  int index;  // of the line's language
};

class SayounaraTyping : public ::testing::TestWithParam<TypingCase> {};

// Every text shown while the line types is the line's first code points, growing about one a frame.
TEST_P(SayounaraTyping, TypesOneCodePointAtATime) {
  const TypingCase& c = GetParam();
  Overlay overlay("ZoSayounaraGame", Fast(9900), {{9900, LINE}, {9901, speechtest::REMOVED}});
  const std::u32string line = GlyphUtf8::Decode(LINE[static_cast<size_t>(c.index)]);
  std::vector<std::u32string> shown;
  speechtest::Play("fx_sayounara", overlay, c.language, [&](int, const std::vector<std::string>&) {
    const std::string now = Unwrapped(speechtest::Shown());
    if (!now.empty() && (shown.empty() || GlyphUtf8::Decode(now) != shown.back())) shown.push_back(GlyphUtf8::Decode(now));
    return false;
  });
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), line);
  // About one a frame: a frame now and then types two, never a part of a code point.
  EXPECT_GE(shown.size(), line.size() - 2);
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i], line.substr(0, shown[i].size())) << "step " << i;
    EXPECT_EQ(shown[i].find(U'\uFFFD'), std::u32string::npos) << "step " << i;
    if (i > 0) {
      EXPECT_GT(shown[i].size(), shown[i - 1].size()) << "step " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, SayounaraTyping,
                         ::testing::Values(TypingCase{"GlyphTextChinese", Language::Chinese_Simplified, 3},
                                           TypingCase{"TextMeshEnglish", Language::English, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZoSayounaraGame, MissingObjectsAreLoggedOnceAndTheSpeechStillEnds) {
  Overlay overlay("ZoSayounaraGame", Fast(1404), {});
  const auto run = speechtest::Play("fx_sayounara_bare", overlay, Language::Chinese_Simplified,
                                    [](int, const std::vector<std::string>&) { return false; });
  EXPECT_EQ(run.Count("E sayounara: no sprite 'next'"), 1);
  EXPECT_EQ(run.Count("E sayounara: no text 'message'"), 1);
  EXPECT_TRUE(run.Logged("I sayounara: 2 lines, 0 read, 0 skipped"));
  EXPECT_EQ(run.result, "1");
}

TEST(ZoSayounaraGame, AMissingFirstLineEndsTheSpeechAtOnce) {
  Overlay overlay("ZoSayounaraGame", Fast(9900), {{9900, speechtest::REMOVED}});
  const auto run = speechtest::Play("fx_sayounara", overlay, Language::Chinese_Simplified,
                                    [](int, const std::vector<std::string>&) { return false; });
  EXPECT_EQ(run.Count("W sayounara: no text 9900; the speech has no lines"), 1);
  EXPECT_TRUE(run.Logged("I sayounara: 0 lines, 0 read, 0 skipped"));
}

}  // namespace
