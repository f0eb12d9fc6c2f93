/*
 * Seals a short string into printable text and opens it again. Protect and Unprotect must agree on
 * the byte layout, the 32-byte key and the label, since a difference in any of them makes opening
 * fail. Both report failure only by returning false.
 */
#include "core/ZoSecretBox.h"

#include <cstring>
#include <memory>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace ZoSecretBox {
namespace {

// 12 bytes is the nonce length OpenSSL assumes for GCM, so no call sets it. Changing either size
// makes values already stored unreadable.
constexpr int NONCE = 12;
constexpr int TAG = 16;

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string Base64(const std::vector<uint8_t>& in) {
  // Four characters for each started group of three bytes: 38 bytes give 4 * 13 = 52. The encoder
  // also writes a closing zero, which falls on the string's own terminator.
  std::string out(4 * ((in.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), in.data(), static_cast<int>(in.size()));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

bool Unbase64(const std::string& in, std::vector<uint8_t>& out) {
  if (in.size() % 4 != 0) return false;
  out.assign(in.size() / 4 * 3, 0);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
  if (n < 0) return false;
  // The decoder counts padding as zero bytes, so each '=' is taken off again: 52 characters ending
  // in one '=' decode to 39 and leave 38.
  size_t pad = 0;
  if (!in.empty() && in[in.size() - 1] == '=') ++pad;
  if (in.size() > 1 && in[in.size() - 2] == '=') ++pad;
  out.resize(static_cast<size_t>(n) - pad);
  return true;
}

}  // namespace

bool IsProtected(const std::string& stored) { return stored.rfind(PREFIX, 0) == 0; }

bool Protect(const std::vector<uint8_t>& key, const std::string& label, const std::string& plain, std::string& out) {
  if (key.size() != 32) return false;
  // GCM ciphertext is as long as its plaintext, so a 10-byte secret takes 12 + 10 + 16 = 38 bytes.
  std::vector<uint8_t> blob(NONCE + plain.size() + TAG);
  if (RAND_bytes(blob.data(), NONCE) != 1) return false;
  Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int len = 0;
  // The order matters: key and nonce, then the label with no output buffer, which authenticates it
  // without storing it, then the text. The tag exists only after the final step.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), blob.data()) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(label.data()),
                        static_cast<int>(label.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), blob.data() + NONCE, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), blob.data() + NONCE + len, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TAG, blob.data() + NONCE + plain.size()) != 1)
    return false;
  // Written only on success; a failure leaves the caller's string as it was.
  out = PREFIX + Base64(blob);
  return true;
}

bool Unprotect(const std::vector<uint8_t>& key, const std::string& label, const std::string& stored,
               std::string& plain) {
  plain.clear();
  if (key.size() != 32 || !IsProtected(stored)) return false;
  std::vector<uint8_t> blob;
  // Anything under 28 bytes cannot hold nonce and tag, and would make the subtraction below wrap
  // around. Exactly 28 is an empty secret.
  if (!Unbase64(stored.substr(std::strlen(PREFIX)), blob) || blob.size() < NONCE + TAG) return false;
  const size_t textSize = blob.size() - NONCE - TAG;
  // Decryption yields text before the tag has been checked, so it stays in a local string until
  // the final step accepts the tag.
  std::string out(textSize, '\0');
  Ctx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int len = 0;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), blob.data()) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(label.data()),
                        static_cast<int>(label.size())) != 1 ||
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len, blob.data() + NONCE,
                        static_cast<int>(textSize)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TAG, blob.data() + NONCE + textSize) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + len, &len) != 1)
    return false;
  plain = std::move(out);
  return true;
}

}  // namespace ZoSecretBox
