/*
 * Reads numbers from the start of a text and turns doubles into unsigned indexes. Both text
 * readers first skip blanks and a sign through one helper, then read an unsigned magnitude and
 * apply the sign at the end. Nothing is shared between calls, and unusable input ends in a
 * fallback value or false, not in an exception.
 */
#include "pluginguinumbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace VSTGUI {

namespace {

// Index of the first character after leading blanks and an optional sign; `negative` tells the
// sign.
size_t afterBlanksAndSign(const std::string& text, bool& negative)
{
    size_t position = 0;
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
        ++position;
    negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
    {
        negative = text[position] == '-';
        ++position;
    }
    return position;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int32_t leadingInteger(const std::string& text)
{
    bool negative = false;
    size_t position = afterBlanksAndSign(text, negative);
    int64_t magnitude = 0;
    // One above the largest int32, so that "-2147483648" still reads exactly. Capping after each
    // digit keeps the next step, at most 2147483648 * 10 + 9, inside 64 bits however long the text
    // is.
    constexpr int64_t kLimit = int64_t {std::numeric_limits<int32_t>::max()} + 1;
    for (; position < text.size() && isDigit(text[position]); ++position)
        magnitude = std::min(kLimit, magnitude * 10 + (text[position] - '0'));
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

bool leadingDecimal(const std::string& text, double& value)
{
    bool negative = false;
    const size_t position = afterBlanksAndSign(text, negative);
    // A number starts with a digit, or a point followed by one.
    const bool startsNumber =
        position < text.size() &&
        (isDigit(text[position]) ||
         (text[position] == '.' && position + 1 < text.size() && isDigit(text[position + 1])));
    // from_chars would itself take a minus, "inf" or "nan"; this test keeps "--5" and "inf" out.
    if (!startsNumber)
        return false;
    double magnitude = 0.0;
    const char* first = text.data() + position;
    const auto result = std::from_chars(first, text.data() + text.size(), magnitude,
                                        std::chars_format::general);
    if (result.ec != std::errc() || !std::isfinite(magnitude))
        return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

double leadingDecimalOrZero(const std::string& text)
{
    double value = 0.0;
    return leadingDecimal(text, value) ? value : 0.0;
}

uint32_t truncatedIndex(double value)
{
    // The negated test also catches NaN, for which `value <= 0.0` would be false.
    if (!(value > 0.0))
        return 0;
    if (value >= 4294967295.0)
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

} // namespace VSTGUI
