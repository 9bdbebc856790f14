// The text of a probability that shows only digits known to be right.
//
// A probability p comes with a bound e on its error: the true chance lies in
// [p - e, p + e]. The text has the most significant digits, up to a given
// number, on which every value of that interval agrees when rounded: it is
// then the true chance correctly rounded. Where not even the first digit is
// certain, the text says how small the chance is instead: "< 2e-13", its
// figure the top of the interval rounded up to two significant digits; a
// chance too small for a double prints so ("< 1e-300"), never as 0.
//
// Odds whose only error is the rounding of a few exact steps (counted odds)
// print as the double gives them, with all the digits asked for.
#pragma once

#include <cstddef>
#include <string>

namespace korvath {

// The longest text ProbabilityDigits writes.
inline constexpr size_t kProbabilityTextSize = 48;

// Writes the text into `out` (kProbabilityTextSize bytes) and returns its
// length. `digits` is the most significant digits shown (1 to 17).
size_t ProbabilityDigits(char* out, double p, double error, int digits, bool roundingOnly);

std::string ProbabilityText(double p, double error, int digits, bool roundingOnly);

// A bound for reading, rounded up to two significant digits: "7.5e-14", "0".
std::string BoundText(double bound);

}  // namespace korvath
