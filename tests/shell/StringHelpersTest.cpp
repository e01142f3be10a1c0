#include "shell/CourseFile.h"

#include <gtest/gtest.h>

namespace {

// An "e" that no exponent digits follow ends the number instead of spoiling it.
TEST(ToDouble, StopsWhereTheNumberCannotContinue)
{
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"2.5E", 2.5},     {"3e+", 3.0},      {"1e", 1.0},     {"7east", 7.0},
        {"4.e-", 4.0},     {".5e", 0.5},      {"2.5e 3", 2.5}, {" -1E-2x", -0.01},
        {"1e+2,3", 100.0}, {"6E3.5", 6000.0}, {".", 0.0},      {"-.e3", 0.0},
        {"e5", 0.0},       {"0x10", 0.0},     {"inf", 0.0},    {"nan", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(toDouble(c.text), c.expected) << '"' << c.text << '"';
}

} // namespace
