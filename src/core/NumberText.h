// Numbers as the configuration tool shows them in and reads them from its
// text boxes: real values with a fixed number of decimals ("%.2f"), integers
// as "%d", always with the decimal point "." whatever the locale of the
// process. The one place of these conversions for every page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace numtext {

// value with exactly `decimals` digits after the point, rounded like printf's
// "%.*f" (exact binary value); a negative zero shows without its sign
// ("-0.001" gives "0.00"); "" for a value that is not finite.
std::string Fixed(double value, int decimals);

// "%.2f".
inline std::string Real2(double value) { return Fixed(value, 2); }

// "%d".
std::string Int(long long value);

// A real number at the start of text, as scanf's "%f" reads it: leading
// blanks, an optional sign, digits with an optional "." and exponent; what
// follows the number is ignored ("7.4 V" gives 7.4). Empty when the text does
// not start with a finite number ("", "abc", ",5", "inf", "nan").
std::optional<double> ParseLeading(std::string_view text);

// The whole text as a finite number: blanks around it and a sign are allowed,
// anything else (a comma, a unit, "inf", "nan", nothing) is no number.
std::optional<double> Parse(std::string_view text);

// An integer at the start of text, as scanf's "%d" reads it (leading blanks,
// optional sign, decimal digits; the rest ignored). Empty without digits or
// when the number does not fit a long long.
std::optional<long long> ParseLeadingInt(std::string_view text);

}  // namespace numtext
