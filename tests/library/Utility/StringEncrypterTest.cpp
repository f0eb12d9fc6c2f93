// Golden values made with the openssl command line, not with this code:
//   openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt pass:secret -kdfopt 'salt:Hq7m+Tzv#e2Kw9Ya' \
//     -kdfopt iter:1000 PBKDF2            (key: the first 32 bytes, IV: the next 16)
//   printf hello | openssl enc -aes-256-cbc -K <key> -iv <iv> -base64
//   printf abc | openssl md5
#include "library/Utility/StringEncrypter.h"

#include <gtest/gtest.h>

namespace {
using Quarvo::Utility::StringEncrypter;

TEST(StringEncrypterTest, MatchesOpensslForPbkdf2KeyAndIv) {
  EXPECT_EQ(StringEncrypter::AesEncryptString("hello", "secret"), "7LOGoZ0b1/yovaMjyhce5Q==");  // one block: 24 chars
  const std::string chinese = "你好，世界！一二三四五六七八";
  EXPECT_EQ(StringEncrypter::AesEncryptString(chinese, "secret"),
            "UfZ77qUxtUdsLMu1ccheDKIxaYhZSe76MET3rEb+NX0e3WbozbkyWifIPfCLx8EK");
  EXPECT_EQ(StringEncrypter::AesDecryptString("7LOGoZ0b1/yovaMjyhce5Q==", "secret"), "hello");
  EXPECT_EQ(StringEncrypter::AesDecryptString(StringEncrypter::AesEncryptString("", "pw"), "pw"), "");
}

TEST(StringEncrypterTest, DamagedTextIsAnError) {
  EXPECT_THROW(StringEncrypter::AesDecryptString("not base64!", "secret"), StringEncrypter::Error);
  EXPECT_THROW(StringEncrypter::AesDecryptString("7LOGoZ0b1/yova==", "secret"), StringEncrypter::Error);  // 11 bytes
}

TEST(StringEncrypterTest, Md5IsLowerCaseHexWithLeadingZeros) {
  EXPECT_EQ(StringEncrypter::Md5EncryptString(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(StringEncrypter::Md5EncryptString("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(StringEncrypter::Md5EncryptString("你好"), "7eca689f0d3389d9dea66ae112e5cfd7");  // a leading 0 kept
}
}  // namespace
