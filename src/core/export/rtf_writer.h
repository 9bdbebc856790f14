// Writes a plain text as a Rich Text (RTF) document in one font and size.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/files.h"

namespace korvath {

// The RTF document of a UTF-8 text: every line kept (lines end at CR LF, CR or
// LF), "\", "{" and "}" escaped, tabs as \tab, every non-ASCII character as
// \uN followed by its Windows-1252 byte as \'xx for readers that skip \u, or
// by "?" where the code page has none (characters outside the Basic
// Multilingual Plane as a surrogate pair, "?" after each half).
// `pointSize` is rounded to the nearest half point. Other control characters
// are dropped: they have no place in a printed sheet.
std::string BuildRtfDocument(std::string_view text, std::string_view fontName, double pointSize);

// Saves the document through a temporary file renamed into place, so a failed
// save leaves no half-written file. Returns an error description, or nothing.
// `existing` says what a taken name gets.
std::optional<std::string> SaveRtfFile(const std::string& path, std::string_view text,
                                       std::string_view fontName, double pointSize,
                                       ExistingFile existing = ExistingFile::kReplace);

}  // namespace korvath
