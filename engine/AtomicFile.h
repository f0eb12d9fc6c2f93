// Whole-file writes that never leave a half-written file: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over the target.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace eng::AtomicFile {

// Writes `bytes` to `path` atomically with the given permission bits. On failure the old file (if any) is
// untouched, the temporary file is removed, and `error` says what failed.
bool Write(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error, mode_t mode = 0644);

// Reads the file, at most `limit` + 1 bytes: a file longer than `limit` comes back with `limit` + 1 bytes.
// Returns false when it cannot be opened or read or is not a regular file (a pipe or device is refused
// without waiting on it); `missing` tells a missing file apart.
bool Read(const std::string& path, std::vector<uint8_t>& out, bool& missing, std::string& error,
          size_t limit = SIZE_MAX - 1);

// Removes the temporary files that a write cut short left in `folder`: regular files named one of `names`
// followed by ".tmp" and six letters or digits, nothing else. Returns the names removed, sorted.
std::vector<std::string> RemoveStale(const std::string& folder, const std::vector<std::string>& names);

// Tests replace the low-level write (same contract as ::write) to simulate a full disk or a crash.
using WriteFunction = std::function<ssize_t(int fd, const void* data, size_t size)>;
void SetWriteFunctionForTest(WriteFunction f);
// Tests replace the low-level read (same contract as ::read) to simulate an I/O error.
using ReadFunction = std::function<ssize_t(int fd, void* data, size_t size)>;
void SetReadFunctionForTest(ReadFunction f);

}  // namespace eng::AtomicFile
