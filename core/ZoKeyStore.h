// Keeps the random key that protects stored credentials. On desktop the key is a file readable by its
// owner only, in the data folder; a phone build would put its platform key store behind the same calls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ZoKeyStore {

constexpr size_t KEY_SIZE = 32;  // AES-256
constexpr const char* KEY_FILE_NAME = "prefs.key";

// The key in `folder`, created (random) when `create` is set and none exists or the file is damaged (what it
// protected cannot be read any more). False when there is no key
// (and none was to be created) or it cannot be read or made; `error` then says why, without key bytes.
bool GetKey(const std::string& folder, bool create, std::vector<uint8_t>& key, std::string& error);

}  // namespace ZoKeyStore
