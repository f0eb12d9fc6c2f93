// Protects short secrets (the social-network access token and its secret) at rest: AES-256-GCM under the
// key store's key, written as text "zoenc1:" + Base64(nonce | ciphertext | tag).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ZoSecretBox {

constexpr const char* PREFIX = "zoenc1:";

bool IsProtected(const std::string& stored);
// `label` is bound to the result (the field's name), so a value cannot be moved to another field.
bool Protect(const std::vector<uint8_t>& key, const std::string& label, const std::string& plain, std::string& out);
// False when the text is not a protected value or fails its check (wrong key, changed bytes).
bool Unprotect(const std::vector<uint8_t>& key, const std::string& label, const std::string& stored,
               std::string& plain);

}  // namespace ZoSecretBox
