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
// Counted odds print from their counts: the fraction count / ways written out
// exactly, correctly rounded to the digits asked for (FractionDigits). Every
// other figure, however small its error, prints only the digits its bound
// leaves certain: a chance worked out in a few exact steps has a few units of
// rounding, and its 15th digit is not always right.
#pragma once

#include <cstddef>
#include <string>

namespace korvath {

// The longest text ProbabilityDigits writes.
inline constexpr size_t kProbabilityTextSize = 48;

// Writes the text into `out` (kProbabilityTextSize bytes) and returns its
// length. `digits` is the most significant digits shown (1 to 17).
// An error of 0 means the double is the figure itself: all its digits print.
size_t ProbabilityDigits(char* out, double p, double error, int digits);

std::string ProbabilityText(double p, double error, int digits);

// A figure of either sign known within `error` (a mean, a standard
// deviation): the digits every value within the error agrees on, at most
// `digits`; where not one is certain, how far from 0 it may be: "0 ± 1.2e-12".
size_t FigureDigits(char* out, double value, double error, int digits);
std::string FigureText(double value, double error, int digits);

// The fraction count / ways (whole numbers, 0 <= count <= ways <= 2^53) to
// at most `digits` significant digits (1 to 17), rounded half to even from
// its exact decimal expansion, in the form ProbabilityDigits gives a double
// ("0.981481481481481" for 212 / 216, where the double prints ...482).
size_t FractionDigits(char* out, double count, double ways, int digits);

// A bound for reading, rounded up to two significant digits: "7.5e-14", "0".
std::string BoundText(double bound);

}  // namespace korvath
