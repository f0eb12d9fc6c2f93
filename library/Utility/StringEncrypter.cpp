#include "library/Utility/StringEncrypter.h"

#include <openssl/evp.h>

#include <memory>

#include "library/Utility/Base64.h"

namespace Quarvo::Utility {
namespace {
constexpr int ROUNDS = 1000;
constexpr int KEY_BITS = 256;
constexpr int BLOCK_BITS = 128;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::vector<unsigned char> Run(bool encrypt, const std::vector<unsigned char>& in, const std::vector<unsigned char>& key,
                               const std::vector<unsigned char>& iv) {
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  std::vector<unsigned char> out(in.size() + 16);
  int n = 0, tail = 0;
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1 ||
      EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
    throw StringEncrypter::Error(encrypt ? "encryption failed" : "decryption failed: wrong password or damaged text");
  out.resize(static_cast<size_t>(n + tail));
  return out;
}
}  // namespace

void StringEncrypter::AesGenerateKeyFromPassword(const std::string& saltString, const std::string& password, int keySize,
                                                 std::vector<unsigned char>& key, int blockSize,
                                                 std::vector<unsigned char>& iv) {
  const size_t keyBytes = static_cast<size_t>(keySize / 8), ivBytes = static_cast<size_t>(blockSize / 8);
  std::vector<unsigned char> derived(keyBytes + ivBytes);
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                             reinterpret_cast<const unsigned char*>(saltString.data()), static_cast<int>(saltString.size()),
                             ROUNDS, static_cast<int>(derived.size()), derived.data()) != 1)
    throw Error("key derivation failed");
  key.assign(derived.begin(), derived.begin() + static_cast<std::ptrdiff_t>(keyBytes));
  iv.assign(derived.begin() + static_cast<std::ptrdiff_t>(keyBytes), derived.end());
}

std::string StringEncrypter::AesEncryptString(const std::string& sourceString, const std::string& password) {
  std::vector<unsigned char> key, iv;
  AesGenerateKeyFromPassword(GENERATE_KEY_SALT_STRING, password, KEY_BITS, key, BLOCK_BITS, iv);
  const std::vector<unsigned char> out = Run(true, {sourceString.begin(), sourceString.end()}, key, iv);
  return Base64::Encode({out.begin(), out.end()});
}

std::string StringEncrypter::AesDecryptString(const std::string& sourceString, const std::string& password) {
  const auto bytes = Base64::Decode(sourceString);
  if (!bytes) throw Error("not Base64 text");
  std::vector<unsigned char> key, iv;
  AesGenerateKeyFromPassword(GENERATE_KEY_SALT_STRING, password, KEY_BITS, key, BLOCK_BITS, iv);
  const std::vector<unsigned char> out = Run(false, {bytes->begin(), bytes->end()}, key, iv);
  return std::string(out.begin(), out.end());
}

std::string StringEncrypter::Md5EncryptString(const std::string& strToEncrypt) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &size, EVP_md5(), nullptr) != 1)
    throw Error("digest failed");
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out += HEX[digest[i] >> 4];
    out += HEX[digest[i] & 15];
  }
  return out;
}

}  // namespace Quarvo::Utility
