// The program's name, version text and author, as the window caption and the
// sheet text show them.
#pragma once

namespace korvath {

inline constexpr const char* kProgramName = "Korvath";
inline constexpr const char* kVersionText = "1.0 * Beta Version *";
inline constexpr const char* kAuthorName = "Tamsin Vell";
// "Korvath v1.0 * Beta Version * by Tamsin Vell"
inline constexpr const char* kProgramTitle = "Korvath v1.0 * Beta Version * by Tamsin Vell";

}  // namespace korvath
