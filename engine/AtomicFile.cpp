/*
 * Replaces, reads and tidies up whole files through POSIX calls. Write fills a uniquely named
 * temporary file beside the target and renames it into place as the last visible step, so a reader
 * sees either the old content or the new. Read collects a regular file in blocks up to a limit,
 * and RemoveStale deletes temporary files whose names fit the pattern Write uses. The byte
 * transfers of both go through replaceable functions held in unsynchronised statics.
 */
#include "engine/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng::AtomicFile {
namespace {

constexpr size_t TEMP_SUFFIX_SIZE = 10;  // ".tmp" and the six characters mkstemp fills in

WriteFunction& WriteFn() {
  static WriteFunction f;
  return f;
}

ssize_t DoWrite(int fd, const void* data, size_t size) {
  // An empty function means the real system call, so setting an empty one ends the replacement.
  if (WriteFn()) return WriteFn()(fd, data, size);
  return ::write(fd, data, size);
}

ReadFunction& ReadFn() {
  static ReadFunction f;
  return f;
}

ssize_t DoRead(int fd, void* data, size_t size) {
  if (ReadFn()) return ReadFn()(fd, data, size);
  return ::read(fd, data, size);
}

std::string Folder(const std::string& path) {
  // "a/b.dat" gives "a", "b.dat" gives ".", and "/b.dat" gives "/" where a plain substr would give
  // an empty name.
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string Why(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

void SetWriteFunctionForTest(WriteFunction f) { WriteFn() = std::move(f); }
void SetReadFunctionForTest(ReadFunction f) { ReadFn() = std::move(f); }

bool Write(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error, mode_t mode) {
  std::string temp = path + ".tmpXXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = Why("cannot create temporary file");
    return false;
  }
  // Callers build the message with Why before this body runs, so close and unlink cannot overwrite
  // the errno it reports.
  auto fail = [&](const std::string& why) {
    error = why;
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };
  // mkstemp creates the file for the owner only; fchmod sets the exact bits, unaffected by the
  // umask.
  if (::fchmod(fd, mode) != 0) return fail(Why("cannot set permissions"));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = DoWrite(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure, or the loop would never end.
    if (n <= 0) return fail(n < 0 ? Why("write failed") : std::string("write failed: no progress"));
    done += static_cast<size_t>(n);
  }
  // Flushed before the rename, so that after a crash the target name does not stand for data that
  // never reached the disk.
  if (::fsync(fd) != 0) return fail(Why("flush failed"));
  if (::close(fd) != 0) {
    // The descriptor must not be closed a second time, even after an error, as its number may
    // already belong to another file.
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

bool Read(const std::string& path, std::vector<uint8_t>& out, bool& missing, std::string& error, size_t limit) {
  out.clear();
  missing = false;
  // Non-blocking, so a pipe without a writer is opened at once and then refused below.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
  // The one extra byte lets a caller tell "exactly at the limit" from "longer": limit 10 reads up
  // to 11 bytes. At SIZE_MAX the addition would wrap to 0.
  const size_t most = limit < SIZE_MAX ? limit + 1 : SIZE_MAX;
  uint8_t buf[4096];
  while (out.size() < most) {
    ssize_t n = DoRead(fd, buf, std::min(sizeof buf, most - out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Why("read failed");
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return true;
}

// Must not run while a Write to one of `names` is under way in that folder, since its temporary
// file matches too.
std::vector<std::string> RemoveStale(const std::string& folder, const std::vector<std::string>& names) {
  std::vector<std::string> removed;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return removed;
  while (const dirent* e = ::readdir(dir)) {
    const std::string entry = e->d_name;
    const bool ours = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      if (entry.size() != name.size() + TEMP_SUFFIX_SIZE || entry.compare(0, name.size(), name) != 0) return false;
      if (entry.compare(name.size(), 4, ".tmp") != 0) return false;
      return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(name.size() + 4), entry.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      });
    });
    if (!ours) continue;
    const std::string path = folder + "/" + entry;
    struct stat st {};
    // lstat does not follow links, so a symbolic link with a matching name is left alone.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0)
      removed.push_back(entry);
  }
  ::closedir(dir);
  std::sort(removed.begin(), removed.end());
  return removed;
}

}  // namespace eng::AtomicFile
