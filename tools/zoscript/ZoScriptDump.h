// The parsed script as one JSON object: switches, commands with their fields, frame map, log, diagnostics and
// error; and the tag table.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/ZoScriptReader.h"
#include "script/commands/ZoCommand.h"

// The fields of one command under their class's own names.
nlohmann::json ZoCommandFields(const ZoCommand& command);
// {"useTrimWindow", "useYuragi", "commands", "frames", "log", "diagnostics", "error"} of the reader's latest
// read, with the log lines and the reader's diagnostics of that read.
nlohmann::json ZoScriptDump(const ZoScriptReader& reader, const std::vector<std::string>& log,
                            const std::vector<ZoScriptReader::Diagnostic>& diagnostics);
// Reads a script text (`file` names it) with diagnostics on and dumps it; clears the log first.
nlohmann::json ZoDumpScript(const std::string& file, const std::string& text);
// The tag table: [{"tag", "parts", "attributes": [{"name", "type", "read", "default", "words"}]}].
nlohmann::json ZoTagTable();
