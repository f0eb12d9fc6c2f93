// Log with three levels. Lines go to stderr as "I text", "W text", "E text", to the log file when one is
// set, and to an in-memory list that tests read. The list is capped (MEMORY_LINES lines, MEMORY_BYTES of
// text): once full it ends with the line MEMORY_FULL and keeps nothing more until Clear.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

namespace Log {
constexpr size_t MEMORY_LINES = 1 << 16;
constexpr size_t MEMORY_BYTES = 16u << 20;
constexpr const char* MEMORY_FULL = "W log: in-memory log full, later lines are not kept";

void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);
void Write(LogLevel level, const std::string& text);

// Opens (truncates) a log file that receives every later line; returns false when it cannot be opened.
bool SetFile(const std::string& path);
// Stops or starts writing to stderr (tests keep their output quiet).
void SetEcho(bool echo);
// Every line written since the last Clear, as "I text" / "W text" / "E text", up to the cap.
const std::vector<std::string>& Lines();
// Lines written since the last Clear that the in-memory list did not keep.
size_t Dropped();
void Clear();
// True when some line since the last Clear equals `line` exactly (with its level prefix).
bool Contains(const std::string& line);
}  // namespace Log

}  // namespace eng
