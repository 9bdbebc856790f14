// Small file services of the core.
#pragma once

#include <optional>
#include <string>

namespace korvath {

// True when `name` names an existing regular file (not a folder); a relative
// name is taken relative to the current working folder.
bool FileExists(const std::string& name);

// Writes `bytes` to `path` through a temporary file in the same folder that is
// renamed into place, so a failed write never leaves a half-written file.
// Returns an error description, or nothing on success.
std::optional<std::string> WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace korvath
