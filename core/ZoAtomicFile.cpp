/*
 * Replaces a file in one step: the bytes go to a temporary file beside the target, are flushed to
 * disk, and are then renamed over it. A failure before or at the rename removes the temporary file
 * and leaves the old target in place. Reading returns the whole file and reports an absent one
 * separately from other errors.
 */
#include "core/ZoAtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZoAtomicFile {
namespace {

WriteFunction& WriteFn() {
  static WriteFunction f;
  return f;
}

ssize_t DoWrite(int fd, const void* data, size_t size) {
  if (WriteFn()) return WriteFn()(fd, data, size);
  return ::write(fd, data, size);
}

std::string Folder(const std::string& path) {
  // "a/b" gives "a", "/b" gives "/" and a bare "b" gives the current folder.
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Reads errno, so it must be called before any other call can change it.
std::string Why(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

void SetWriteFunctionForTest(WriteFunction f) { WriteFn() = std::move(f); }

bool Write(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error, mode_t mode) {
  std::string temp = path + ".tmpXXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = Why("cannot create temporary file");
    return false;
  }
  auto fail = [&](const std::string& why) {
    error = why;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  // mkstemp creates the file for its owner only, so the requested mode is set explicitly.
  if (::fchmod(fd, mode) != 0) return fail(Why("cannot set permissions"));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = DoWrite(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(n < 0 ? Why("write failed") : std::string("write failed: no progress"));
    // A write may take only part of the data: after 4,096 of 10,000 bytes, the next starts at
    // offset 4,096 with 5,904 left.
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(Why("flush failed"));
  if (::close(fd) != 0) {
    // Keeps fail from closing the same descriptor twice.
    fd = -1;
    return fail(Why("close failed"));
  }
  fd = -1;
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(Why("rename failed"));
  // Make the rename itself durable.
  int dir = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool Read(const std::string& path, std::vector<uint8_t>& out, bool& missing, std::string& error) {
  out.clear();
  missing = false;
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) {
    missing = errno == ENOENT;
    error = Why("cannot open");
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file";
    ::close(fd);
    return false;
  }
  uint8_t buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Why("read failed");
      ::close(fd);
      // After this failure, out may hold the part already read.
      return false;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return true;
}

}  // namespace ZoAtomicFile
