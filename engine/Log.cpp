#include "engine/Log.h"

#include <cstdio>
#include <fstream>

namespace eng::Log {
namespace {
struct State {
  std::vector<std::string> lines;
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
    s.file.flush();
  }
  s.lines.push_back(std::move(line));
}

void Info(const std::string& text) { Write(LogLevel::Info, text); }
void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Error(const std::string& text) { Write(LogLevel::Error, text); }

bool SetFile(const std::string& path) {
  auto& s = S();
  if (s.file.is_open()) s.file.close();
  if (path.empty()) return true;
  s.file.open(path, std::ios::out | std::ios::trunc);
  return s.file.is_open();
}

void SetEcho(bool echo) { S().echo = echo; }
const std::vector<std::string>& Lines() { return S().lines; }
void Clear() { S().lines.clear(); }
bool Contains(const std::string& line) {
  for (auto& l : S().lines)
    if (l == line) return true;
  return false;
}

}  // namespace eng::Log
