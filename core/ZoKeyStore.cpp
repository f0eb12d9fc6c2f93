/*
 * Reads the key file or, when allowed, makes a new random key and writes it. The order of the
 * checks decides whether an existing file may be replaced: only one that was read and has the
 * wrong size is, and only with create set.
 */
#include "core/ZoKeyStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "engine/AtomicFile.h"

namespace ZoKeyStore {

bool GetKey(const std::string& folder, bool create, std::vector<uint8_t>& key, std::string& error) {
  key.clear();
  const std::string path = folder + "/" + KEY_FILE_NAME;
  std::vector<uint8_t> bytes;
  bool missing = false;
  std::string why;
  if (eng::AtomicFile::Read(path, bytes, missing, why, KEY_SIZE)) {  // a longer file is damaged
    if (bytes.size() == KEY_SIZE) {
      ::chmod(path.c_str(), 0600);  // keep it owner-only even if someone widened it
      key = std::move(bytes);
      return true;
    }
    OPENSSL_cleanse(bytes.data(), bytes.size());
    if (!create) {
      error = "key file " + path + " is damaged";
      return false;
    }
    // What it protected is unreadable already; a fresh key replaces it.
  } else if (!missing) {
    // A file that exists but cannot be read is left alone even with create set, since its key may
    // still be good.
    error = "key file " + path + ": " + why;
    return false;
  }
  if (missing && !create) {
    error = "no key file " + path;
    return false;
  }
  std::vector<uint8_t> fresh(KEY_SIZE);
  if (RAND_bytes(fresh.data(), static_cast<int>(fresh.size())) != 1) {
    error = "no random source for a key";
    return false;
  }
  if (!eng::AtomicFile::Write(path, fresh, why, 0600)) {
    OPENSSL_cleanse(fresh.data(), fresh.size());
    error = "cannot write key file " + path + ": " + why;
    return false;
  }
  // Handed out only after the write succeeded, so nothing gets protected with an unsaved key.
  key = std::move(fresh);
  return true;
}

}  // namespace ZoKeyStore
