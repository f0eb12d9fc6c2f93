// The parsed script as one JSON object: switches, commands with their fields, frame map, log and error.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/ZoScriptReader.h"
#include "script/commands/ZoCommand.h"

// The fields of one command under their class's own names.
nlohmann::json ZoCommandFields(const ZoCommand& command);
// {"useTrimWindow", "useYuragi", "commands", "frames", "log", "error"} of the reader's latest read.
nlohmann::json ZoScriptDump(const ZoScriptReader& reader, const std::vector<std::string>& log);
