// Password-based AES of strings, kept for reading and writing data made by the older tools, and the MD5
// digest of a string.
//
// Legacy use only: the key and IV both come from the password and a fixed salt, so equal texts encrypt
// equally; nothing authenticates the result, and a wrong password can even pass the padding check. Never
// use it to keep anything secret. Md5EncryptString is a hash, not encryption.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace Quarvo::Utility {

class StringEncrypter {
 public:
  static constexpr const char* GENERATE_KEY_SALT_STRING = "Hq7m+Tzv#e2Kw9Ya";

  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // Base64 of the AES-256-CBC (PKCS7) encryption of the UTF-8 text.
  static std::string AesEncryptString(const std::string& sourceString, const std::string& password);
  // The inverse; Error for text that is not Base64 or whose padding check fails.
  static std::string AesDecryptString(const std::string& sourceString, const std::string& password);
  // 32 lower-case hexadecimal digits.
  static std::string Md5EncryptString(const std::string& strToEncrypt);

 private:
  // PBKDF2-HMAC-SHA1, 1000 rounds: the key is the first keySize / 8 bytes, the IV the next blockSize / 8.
  static void AesGenerateKeyFromPassword(const std::string& saltString, const std::string& password, int keySize,
                                         std::vector<unsigned char>& key, int blockSize, std::vector<unsigned char>& iv);
};

}  // namespace Quarvo::Utility
