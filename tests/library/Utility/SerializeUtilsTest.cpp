/*
 * Sends values through Serialize and Deserialize and expects the same value back, or a
 * SerializeError when the text is damaged or holds another type. Base64 gives access to the raw
 * bytes: a test decodes a text, inspects or alters it and encodes it again. The strictness of that
 * decoder is checked separately at the end.
 */
#include "library/Utility/SerializeUtils.h"

#include <gtest/gtest.h>

#include "library/Utility/Base64.h"

namespace {
using namespace Quarvo::Utility;

TEST(SerializeUtilsTest, RegisteredTypesRoundTrip) {
  EXPECT_EQ(SerializeUtils::Deserialize<int32_t>(SerializeUtils::Serialize(int32_t{-7})), -7);
  EXPECT_EQ(SerializeUtils::Deserialize<std::string>(SerializeUtils::Serialize(std::string("再见"))), "再见");
  using Table = std::map<std::string, std::vector<double>>;
  const Table m = {{"a", {1.5, -2}}, {"b", {}}};
  EXPECT_EQ(SerializeUtils::Deserialize<Table>(SerializeUtils::Serialize(m)), m);
  const std::vector<std::string> big(1000, std::string(100, 'x'));  // past the first buffer
  EXPECT_EQ(SerializeUtils::Deserialize<std::vector<std::string>>(SerializeUtils::Serialize(big)), big);
  // A null string comes back as nullopt, not as an empty string and not as an error.
  EXPECT_EQ(SerializeUtils::Deserialize<std::string>(SerializeUtils::Serialize<std::string>(nullptr)), std::nullopt);
}

// The text is the writer's whole buffer: the record, then zeros.
TEST(SerializeUtilsTest, TextCarriesTheBuffersZeroTail) {
  const auto bytes = Base64::Decode(SerializeUtils::Serialize(true));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 256u);
  EXPECT_EQ(bytes->back(), 0);
}

TEST(SerializeUtilsTest, AnythingButTheAskedTypeIsRefused) {
  const std::string text = SerializeUtils::Serialize(std::vector<int32_t>{1, 2, 3});
  EXPECT_THROW(SerializeUtils::Deserialize<std::vector<int64_t>>(text), SerializeError);
  EXPECT_THROW(SerializeUtils::Deserialize<std::string>(text), SerializeError);
  EXPECT_THROW(SerializeUtils::Deserialize<int32_t>("not base64"), SerializeError);
  EXPECT_THROW(SerializeUtils::Deserialize<int32_t>(""), SerializeError);

  // Cut short, or a count larger than the bytes that follow it.
  auto bytes = *Base64::Decode(text);
  // The sum is 22, so the cut below keeps 28 bytes: the four of the count and two of the first
  // element.
  const size_t header = 4 + 4 + std::string("list<int>").size() + 1 + 4;
  EXPECT_THROW(SerializeUtils::Deserialize<std::vector<int32_t>>(Base64::Encode({bytes.begin(), bytes.begin() + header + 6})),
               SerializeError);
  // Turns the count from 3 into 0x7F0000FF, lowest byte first: still positive, but far more than
  // the buffer holds.
  bytes[header] = 0xff;
  bytes[header + 3] = 0x7f;
  EXPECT_THROW(SerializeUtils::Deserialize<std::vector<int32_t>>(Base64::Encode(bytes)), SerializeError);
}

TEST(Base64Test, StrictDecoding) {
  EXPECT_EQ(Base64::Encode({'a', 'b'}), "YWI=");
  EXPECT_EQ(*Base64::Decode("YWI="), (std::vector<uint8_t>{'a', 'b'}));
  // Both halves of the last text are valid alone; padding may only end a text.
  for (const char* bad : {"YWI", "Y=I=", "YW!=", "=AAA", "YW==YWI="}) EXPECT_FALSE(Base64::Decode(bad)) << bad;
}
}  // namespace
