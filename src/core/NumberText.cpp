/*
 * Implements the number texts with std::to_chars and std::from_chars, which do not depend on the C
 * locale. ReadReal is the common reader behind ParseLeading and Parse. The two differ only in
 * whether text may follow the number, which Parse judges by the character count that ReadReal
 * reports. ParseLeadingInt reads integers on its own.
 */
#include "NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace numtext {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view SkipBlanks(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return text.substr(i);
}

// A number at the start of text (after blanks); `used` receives the
// characters it took, counted from the start of text.
std::optional<double> ReadReal(std::string_view text, size_t& used)
{
    const std::string_view rest = SkipBlanks(text);
    size_t i = 0;
    bool negative = false;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) {
        negative = rest[i] == '-';
        ++i;
    }
    // from_chars would also read "inf" and "nan": only digits or a point start a number.
    if (i >= rest.size() || !(std::isdigit(static_cast<unsigned char>(rest[i])) || rest[i] == '.'))
        return std::nullopt;
    double value = 0;
    const char* first = rest.data() + i;
    // from_chars takes no leading '+', which is why the sign is read above. A value outside
    // double's range ends with an error code and gives no number.
    const auto [end, ec] = std::from_chars(first, rest.data() + rest.size(), value, std::chars_format::general);
    if (ec != std::errc{} || !std::isfinite(value))
        return std::nullopt;
    // Example: in "  -7.4 V", 2 blanks, 1 sign and 3 number characters make used = 6, so Parse
    // then sees " V" and rejects the text.
    used = (text.size() - rest.size()) + i + static_cast<size_t>(end - first);
    return negative ? -value : value;
}

}  // namespace

std::string Fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    // Large enough for the fixed form of the largest finite double with a modest number of
    // decimals. If the text does not fit, to_chars reports an error and the result is "".
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (ec != std::errc{})
        return {};
    std::string text(buf, end);
    // "-0.00" contains only '-', '0' and '.', so its sign is dropped, while "-0.01" keeps its
    // sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string Int(long long value)
{
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

std::optional<double> ParseLeading(std::string_view text)
{
    size_t used = 0;
    return ReadReal(text, used);
}

std::optional<double> Parse(std::string_view text)
{
    size_t used = 0;
    const std::optional<double> value = ReadReal(text, used);
    if (!value || !SkipBlanks(text.substr(used)).empty())
        return std::nullopt;
    return value;
}

std::optional<long long> ParseLeadingInt(std::string_view text)
{
    const std::string_view rest = SkipBlanks(text);
    size_t i = 0;
    if (i < rest.size() && rest[i] == '+') {
        ++i;  // from_chars takes '-' itself but no '+'
        if (i < rest.size() && rest[i] == '-')
            return std::nullopt;
    }
    long long value = 0;
    // A number outside long long's range ends with result_out_of_range and gives no value.
    const auto [end, ec] = std::from_chars(rest.data() + i, rest.data() + rest.size(), value);
    if (ec != std::errc{})
        return std::nullopt;
    return value;
}

}  // namespace numtext
