// Number conventions shared by every part of the program: how a text is read as
// a number, how numbers are rounded into whole numbers, and how they are written
// back as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvath {

// The leading number of a text. Blanks, tabs and line feeds anywhere in the text
// are ignored; then an optional sign, digits, an optional decimal point with more
// digits and an optional exponent (E or D in either case, optional sign, digits)
// are read as far as they go. "&H" or "&O" at the start reads a hexadecimal or
// octal whole number. A text that does not start with a number reads as 0, and
// the reading never fails ("12abc" is 12, "1d3" is 1000, "n/a" is 0). A number
// too large for a double reads as an infinity, which every rounding below refuses.
double LeadingNumber(std::string_view text);

// The strict reading: the whole text, apart from blanks around it, must be one
// number (the forms of LeadingNumber, without inner blanks). Anything else is
// no number.
std::optional<double> StrictNumber(std::string_view text);

// The truth reading: "True" or "False" in any letter case, or a number under the
// strict reading (0 is false, any other number true). Anything else has no truth.
std::optional<bool> ReadTruth(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -1.5 -> -2).
double RoundHalfEven(double value);

// Rounds half to even into a signed 16- or 32-bit integer; no value when the
// result lies outside the type's range (or the value is not finite).
std::optional<int16_t> RoundToInt16(double value);
std::optional<int32_t> RoundToInt32(double value);

// The canonical text of a number: "-" before a negative number and no "+", no
// leading zeros, at most 15 significant digits, a fraction without trailing zeros
// and without the zero before the point (".5", "-.25"). Very large or very small
// magnitudes are written with an exponent ("1E+20", "1E-06").
std::string CanonicalNumberText(double value);

// A whole number as plain decimal text without a leading blank ("-3", "0", "12").
std::string DecimalText(int64_t value);

// The leading-blank form: a blank before zero and positive numbers (" 3", " 0"),
// a minus sign without blank before negative ones ("-2").
std::string LeadingBlankText(int64_t value);

// The decimal text of the leading number of a text, rounded half to even into a
// 32-bit integer; "0" when the rounding leaves the range.
std::string LeadingIntText(std::string_view text);

}  // namespace korvath
