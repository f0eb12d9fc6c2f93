// Finds what makes a stage script stall silently at run time.
#pragma once
#include <string>
#include <vector>

struct ZoScriptProblem {
  std::string file;
  int line = 0;
  std::string message;
};

// Checks one script text; `file` names it in the problems.
std::vector<ZoScriptProblem> ZoCheckScript(const std::string& file, const std::string& text);
