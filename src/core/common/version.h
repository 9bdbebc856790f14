// The program's name, version text and author, as the window caption and the
// sheet text show them.
#pragma once

// The version number: the one place it is written. CMake reads it from this
// line for the project version (installed metadata and manual pages).
#define KORVATH_VERSION "1.0"

namespace korvath {

inline constexpr const char* kProgramName = "Korvath";
inline constexpr const char* kVersionNumber = KORVATH_VERSION;
inline constexpr const char* kVersionText = KORVATH_VERSION " * Beta Version *";
inline constexpr const char* kAuthorName = "Tamsin Vell";
// "Korvath v1.0 * Beta Version * by Tamsin Vell"
inline constexpr const char* kProgramTitle = "Korvath v" KORVATH_VERSION " * Beta Version * by Tamsin Vell";

}  // namespace korvath
