// Small helpers of the generation rules for game values held as text.
#pragma once

#include <string>
#include <string_view>

namespace korvath {

inline constexpr std::string_view kNotApplicable = "n/a";

inline bool IsNotApplicable(std::string_view value) {
  return value == kNotApplicable;
}

// A number as a game value: rounded half to even to a whole number and kept
// within the signed 32-bit range (a sum beyond it stays at its end; not a
// number counts 0).
double WholeValue(double value);
// The same, as decimal text.
std::string WholeValueText(double value);

}  // namespace korvath
