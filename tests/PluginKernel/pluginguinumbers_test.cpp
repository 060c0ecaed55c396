// The number readers of the GUI controller, whatever locale a host sets.
#include "pluginguinumbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

using namespace VSTGUI;

namespace {

TEST(PluginGUINumbers, LeadingIntegers)
{
    struct Case
    {
        const char* text;
        int32_t value;
    };
    // A number too long for 32 bits stops at the nearest limit instead of wrapping, so 99999999999
    // reads as 2147483647. Text without leading digits, a lone sign included, gives 0.
    const Case cases[] = {
        {"12", 12}, {"  -3x", -3}, {"+4", 4}, {"7.9", 7}, {"", 0}, {"x1", 0}, {"-", 0},
        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"2147483647", 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leadingInteger(c.text), c.value) << c.text;
}

TEST(PluginGUINumbers, LeadingDecimalsAreReadWithAPointInAnyLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the buffer its pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    // A comma locale when the machine has one; the readers must not care either way.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    struct Case
    {
        const char* text;
        bool read;
        double value;
    };
    // A comma ends the number even under a comma locale, so "3,5" reads as 3. "1e400" exceeds the
    // range of a double and counts as unread, not as infinity.
    const Case cases[] = {
        {"65", true, 65},   {" -0.5 dB", true, -0.5}, {".25", true, 0.25}, {"1e3", true, 1000},
        {"+2", true, 2},    {"3,5", true, 3},         {"", false, 0},      {".", false, 0},
        {"inf", false, 0},  {"nan", false, 0},        {"abc", false, 0},   {"1e400", false, 0},
    };
    for (const Case& c : cases)
    {
        // No case has the value -42, so finding it afterwards shows that a failed read left the
        // output alone.
        double value = -42.0;
        EXPECT_EQ(leadingDecimal(c.text, value), c.read) << c.text;
        EXPECT_EQ(value, c.read ? c.value : -42.0) << c.text;
        EXPECT_EQ(leadingDecimalOrZero(c.text), c.read ? c.value : 0.0) << c.text;
    }
    // The locale belongs to the whole process; without this, later tests would inherit it.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(PluginGUINumbers, TruncatedIndexes)
{
    EXPECT_EQ(truncatedIndex(3.9), 3u);
    EXPECT_EQ(truncatedIndex(-0.5), 0u);
    EXPECT_EQ(truncatedIndex(-7.0), 0u);
    EXPECT_EQ(truncatedIndex(std::nan("")), 0u);
    // 5e12 exceeds 32 unsigned bits and is held at the largest index.
    EXPECT_EQ(truncatedIndex(5e12), 4294967295u);
}

} // namespace
