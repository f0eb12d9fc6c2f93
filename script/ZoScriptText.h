// Number formatting for the script engine's log lines and the zoscript tool.
#pragma once
#include <string>

// The shortest text that reads back as the same float: "1", "0.5", "1.9", "1e+20".
std::string ZoFloatText(float v);
