/*
 * Formats each message once and passes it to up to three outputs: stderr, an optional file and a
 * capped list in memory. The level functions all go through Write, and every call shares the one
 * State returned by S(). Lines, Dropped, Contains and Clear deal only with the list, so neither
 * the echo switch nor the file affects them.
 */
#include "engine/Log.h"

#include <cstdio>
#include <fstream>

namespace eng::Log {
namespace {
struct State {
  std::vector<std::string> lines;
  size_t bytes = 0;  // text kept in `lines`
  size_t dropped = 0;
  std::ofstream file;
  bool echo = true;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Write(LogLevel level, const std::string& text) {
  const char prefix = level == LogLevel::Info ? 'I' : level == LogLevel::Warning ? 'W' : 'E';
  std::string line;
  line.reserve(text.size() + 2);
  line += prefix;
  line += ' ';
  line += text;
  auto& s = S();
  if (s.echo) {
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file.is_open()) {
    s.file << line << '\n';
    // Flushing each line hands it to the system at once, so it survives if the process dies later.
    s.file.flush();
  }
  // A non-zero count doubles as the "list is full" flag, so the marker is added once.
  if (s.dropped > 0) {
    ++s.dropped;
    return;
  }
  if (s.lines.size() + 1 >= MEMORY_LINES || s.bytes + line.size() >= MEMORY_BYTES) {
    s.lines.emplace_back(MEMORY_FULL);
    s.dropped = 1;
    return;
  }
  s.bytes += line.size();
  s.lines.push_back(std::move(line));
}

void Info(const std::string& text) { Write(LogLevel::Info, text); }
void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Error(const std::string& text) { Write(LogLevel::Error, text); }

bool SetFile(const std::string& path) {
  auto& s = S();
  // Opening a stream that is already open fails, so the old file is closed first.
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::out | std::ios::trunc);
  return s.file.is_open();
}

void SetEcho(bool echo) { S().echo = echo; }
const std::vector<std::string>& Lines() { return S().lines; }
size_t Dropped() { return S().dropped; }
void Clear() {
  auto& s = S();
  s.lines.clear();
  s.lines.shrink_to_fit();
  s.bytes = 0;
  s.dropped = 0;
}
bool Contains(const std::string& line) {
  for (auto& l : S().lines)
    if (l == line) return true;
  return false;
}

}  // namespace eng::Log
