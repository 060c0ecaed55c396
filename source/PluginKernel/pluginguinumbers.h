// Numbers read from the texts of UI description attributes and of text edits. Every reader is
// independent of the locale a host process sets (a decimal point, never a comma).
//
// Thread contract: none (pure functions).
#pragma once

#include <cstdint>
#include <string>

namespace VSTGUI {

// The whole decimal number at the start of `text` (leading blanks and a sign accepted, reading
// stops at the first character that is not a digit), saturated to the signed 32-bit range; 0
// when the text does not begin with one.
int32_t leadingInteger(const std::string& text);

// The decimal number at the start of `text` ("65", "-0.5", "1e3"; leading blanks and a sign
// accepted, whatever follows the number ignored). False, and `value` untouched, when the text
// does not begin with a decimal number or the number is beyond the double range; infinities and
// "nan" are not decimal numbers.
bool leadingDecimal(const std::string& text, double& value);

// leadingDecimal, 0 when the text does not begin with a number.
double leadingDecimalOrZero(const std::string& text);

// Truncation toward zero of an index-like value into an unsigned 32-bit integer: negative
// values and values that are no number give 0, values beyond the range saturate.
uint32_t truncatedIndex(double value);

} // namespace VSTGUI
