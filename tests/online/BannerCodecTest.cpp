/*
 * Checks the bytes of a banner request, the reading of replies, and the link lists an ad points
 * to. Requests and replies share an envelope: a check code, an eight-byte check value, the payload
 * length, the payload and a closing code, all big-endian. The reply table builds each envelope
 * with the AdReplies helpers and compares the fields ReadResponse fills in. Missing bytes inside a
 * payload read as zeros, while a negative length or a broken envelope rejects the whole reply.
 */
#include "online/BannerCodec.h"

#include <random>

#include <gtest/gtest.h>

#include "tests/support/AdReplies.h"

namespace {

using testsupport::AdBytes;
using testsupport::AdEnvelope;

// Needs four bytes from at onwards, as nothing is checked here. The casts keep a byte of 0x80 or
// more from being shifted into the sign bit of an int.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

TEST(BannerCodecTest, Crc32IsTheZlibOne) {
  const std::string check = "123456789";
  // 0xCBF43926 is the published check result of this CRC for the digits 1 to 9.
  EXPECT_EQ(BannerCodec::GetCRC32(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xCBF43926u);
  EXPECT_EQ(BannerCodec::GetCRC32(nullptr, 0), 0u);
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (size_t n : {1u, 3u, 255u, 4096u}) {
    std::vector<uint8_t> b(n);
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    EXPECT_EQ(BannerCodec::GetCRC32(b), testsupport::ZlibCrc(b)) << n;
  }
}

TEST(BannerCodecTest, RequestEnvelopeWithEmptyAndNonEmptyServiceCode) {
  for (const std::string code : {"", "svc-7"}) {
    SCOPED_TRACE(code);
    const std::vector<uint8_t> req = BannerCodec::WriteRequest(code);
    // The fixed fields take 59 bytes, counting two for the length in front of each string. With 16
    // bytes before the body and 4 after it, an empty code gives 79 bytes and "svc-7" gives 84.
    const size_t n = 59 + code.size();
    // Stops the test on a wrong size, because the slice and the Be32 calls below rely on it.
    ASSERT_EQ(req.size(), 16 + n + 4);
    std::vector<uint8_t> body(req.begin() + 16, req.begin() + 16 + static_cast<long>(n));
    AdBytes want;
    want.I32(1).I32(1).Str("UTF-8").Str(code).Str("").I32(1).I32(0).Str("").Str("").Str("").I64(0).Str("ja")
        .Str("").I32(0).I32(210).I32(1);
    EXPECT_EQ(body, want.bytes);
    EXPECT_EQ(Be32(req, 0), 4660u);
    EXPECT_EQ(Be32(req, 4), 0u);  // high half of the check value
    EXPECT_EQ(Be32(req, 8), testsupport::ZlibCrc(body));
    EXPECT_EQ(Be32(req, 12), n);
    EXPECT_EQ(Be32(req, 16 + n), 126u);
  }
  // 40000 is above 32767, so no request is written at all, rather than one with a wrong count.
  EXPECT_TRUE(BannerCodec::WriteRequest(std::string(40000, 'c')).empty());  // longer than an int16 count
}

// One row of the reply table. The type, url and data are compared only when the reply is accepted,
// so rejected rows leave them empty.
struct ReplyCase {
  const char* name;
  std::vector<uint8_t> bytes;
  bool accepted;
  int type;
  std::optional<std::string> url;
  std::optional<std::vector<std::string>> data;
};

std::vector<uint8_t> Payload(AdBytes p) { return AdEnvelope(p.bytes); }

TEST(BannerCodecTest, RepliesAreAcceptedOrRejectedAsAWhole) {
  const std::vector<std::string> keep = {"<keep/>"};
  AdBytes oneAd;
  // The payload starts with the number of tags; each tag is a length, an id and its content. The
  // ad tag is read by its structure: its length is 0 here and the ad is still found.
  oneAd.I32(1).I32(0).I32(310).I32(1).Ad(0, "https://h/list.xml", {});
  AdBytes skipped;  // a tag of 12 bytes, then the ad tag
  skipped.I32(2).I32(12).I32(100).I32(-1).I32(-1).I32(-1).I32(0).I32(310).I32(1).Ad(1, "u", {"<a/>"});
  AdBytes twoAds;
  // The second ad replaces type and url but brings no texts, so the list of the first ad stays.
  twoAds.I32(1).I32(0).I32(310).I32(2).Ad(1, "first", {"<one/>", "<two/>"}).Ad(0, "second", {});
  AdBytes negativeStr;
  // The second string claims -2 bytes.
  negativeStr.I32(1).I32(0).I32(310).I32(1).Str("x").I16(-2);
  AdBytes negativeTag;
  negativeTag.I32(1).I32(-1).I32(100);
  AdBytes truncated;  // the ad ends after its type: the rest reads as zeros
  // The url's length also lies past the end and reads as 0, so the url becomes "" instead of
  // staying unset.
  truncated.I32(1).I32(0).I32(310).I32(1).Str("x").Str("x").I32(1);
  AdBytes hugeCounts;  // counts far beyond the bytes: bounded by what is there
  // As reading past the end yields zeros and not an error, a loop over these counts would run two
  // billion times unless it stops when the bytes run out.
  hugeCounts.I32(0x7FFFFFFF).I32(0).I32(310).I32(0x7FFFFFFF).Ad(0, "https://h/l", {});
  AdBytes hugeTexts;
  hugeTexts.I32(1).I32(0).I32(310).I32(1).Str("x").Str("x").I32(1).Str("u").Str("x").Str("x").I32(0x7FFFFFFF)
      .Str("<t/>");
  const std::vector<uint8_t> valid = Payload(oneAd);
  std::vector<uint8_t> highHalf = valid;
  // Byte 4 is the top of the eight-byte check value. The lower half still matches the payload, so
  // a reader comparing only 32 bits would accept this.
  highHalf[4] = 1;
  AdBytes withHigh;
  const std::vector<uint8_t> big(BannerCodec::MAX_REPLY_BYTES, 0);
  AdBytes padded;  // a valid reply past the 64 KiB cap: a skipped tag holds the padding
  // The tag's length matches its padding, so the size is the only reason to refuse this reply.
  padded.I32(1).I32(static_cast<int64_t>(big.size())).I32(100).Raw(big);

  // In the two lambdas, b[12] and b[15] are the highest and lowest byte of the payload length.
  // 0xFF in the first makes it negative; 9 in the second claims more than the four payload bytes
  // and four closing bytes that remain.
  const ReplyCase cases[] = {
      {"one ad", valid, true, 0, "https://h/list.xml", keep},
      {"tag count 0", Payload(AdBytes().I32(0)), true, 0, std::nullopt, keep},
      {"tag count below 0", Payload(AdBytes().I32(-3)), true, 0, std::nullopt, keep},
      {"empty payload", AdEnvelope({}), true, 0, std::nullopt, keep},
      {"wrong check code", AdEnvelope(oneAd.bytes, -1, 4661), false, 0, {}, {}},
      {"wrong termination code", AdEnvelope(oneAd.bytes, -1, 4660, 127), false, 0, {}, {}},
      {"wrong check value", AdEnvelope(oneAd.bytes, 12345), false, 0, {}, {}},
      {"check value with a high half", highHalf, false, 0, {}, {}},
      {"other tag skipped by its length", Payload(skipped), true, 1, "u", std::vector<std::string>{"<a/>"}},
      {"last ad wins, data from the first", Payload(twoAds), true, 0, "second",
       std::vector<std::string>{"<one/>", "<two/>"}},
      {"negative str length", Payload(negativeStr), false, 0, {}, {}},
      {"negative length of a skipped tag", Payload(negativeTag), false, 0, {}, {}},
      {"missing bytes read as zeros", Payload(truncated), true, 1, "", keep},
      {"huge tag and ad counts", Payload(hugeCounts), true, 0, "https://h/l", keep},
      {"huge inline-text count", Payload(hugeTexts), true, 1, "u", std::vector<std::string>{"<t/>"}},
      {"negative payload length", [] { auto b = AdEnvelope({1, 2, 3, 4}); b[12] = 0xFF; return b; }(), false, 0, {}, {}},
      {"payload longer than the reply", [] { auto b = AdEnvelope({0, 0, 0, 0}); b[15] = 9; return b; }(), false,
       0, {}, {}},
      {"cut short", std::vector<uint8_t>(valid.begin(), valid.end() - 1), false, 0, {}, {}},
      {"over the size cap", Payload(padded), false, 0, {}, {}},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    BannerCodec::AdFields ad;
    ad.xmlData = keep;  // the banner's own inline list, kept unless an ad brings texts
    const bool accepted = BannerCodec::ReadResponse(c.bytes, ad);
    EXPECT_EQ(accepted, c.accepted);
    // Fields are compared only after an acceptance that was expected; a mismatch has already been
    // reported above.
    if (!accepted || !c.accepted) continue;
    EXPECT_EQ(ad.xmlGetType, c.type);
    EXPECT_EQ(ad.xmlUrl, c.url);
    EXPECT_EQ(ad.xmlData, c.data);
  }
}

TEST(BannerCodecTest, LinkListsGiveTheLinksWithBothAttributes) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::vector<std::pair<std::string, std::string>>> links;
  };
  using Links = std::vector<std::pair<std::string, std::string>>;
  // Well-formed text without usable links gives an empty list, while text that cannot be parsed
  // gives nullopt. A nested link comes after the one around it: u2, then u3.
  const Case cases[] = {
      {"declaration, second link without src",
       "<?xml version=\"1.0\"?><root><link url=\"https://a/\" src=\"https://a/i.png\"/><link url=\"https://b/\"/></root>",
       Links{{"https://a/", "https://a/i.png"}}},
      {"links at any depth, in document order",
       "<r><x><link src=\"s1\" url=\"u1\"/></x><link url=\"u2\" src=\"s2\"><link url=\"u3\" src=\"s3\"/></link></r>",
       Links{{"u1", "s1"}, {"u2", "s2"}, {"u3", "s3"}}},
      {"no link", "<r><a url=\"u\" src=\"s\"/></r>", Links{}},
      {"malformed", "<r><link url=\"u\" src=\"s\"></r>", std::nullopt},
      {"declaration and nothing after", "<?xml version", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = BannerCodec::ParseLinks(c.text);
    ASSERT_EQ(got.has_value(), c.links.has_value());
    // Both sides are empty here, so there is nothing to dereference.
    if (!got) continue;
    Links pairs;
    for (const auto& l : *got) pairs.emplace_back(l.url, l.src);
    EXPECT_EQ(pairs, *c.links);
  }
}

TEST(BannerCodecTest, ReaderReadsZerosPastTheEndAndRefusesNegativeCounts) {
  // The short is 0x1234, then a string count of 3 with only two bytes left.
  const uint8_t b[] = {0x12, 0x34, 0x00, 0x03, 'a', 'b'};
  BannerCodec::BigEndianReader r(b, sizeof b);
  EXPECT_EQ(r.ReadShort(), 0x1234);
  std::string s;
  EXPECT_TRUE(r.ReadString(s));
  // The explicit length 3 keeps the zero that stands in for the missing byte; without it the
  // literal would end after "ab".
  EXPECT_EQ(s, std::string("ab\0", 3));
  EXPECT_EQ(r.ReadLong(), 0);
  // 0xFFFE is -2 as a signed 16-bit count.
  const uint8_t neg[] = {0xFF, 0xFE};
  BannerCodec::BigEndianReader n(neg, sizeof neg);
  EXPECT_FALSE(n.ReadString(s));
}

}  // namespace
