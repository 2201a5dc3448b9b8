/*
 * Runs a table of texts through FillPlaceholders with two fixed arguments, then checks that
 * filled-in text is not scanned again.
 */
#include "framework/TextFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(FillPlaceholders, FillsNumberedPlaceholdersInAnyOrderAndLeavesTheRest) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{0} ({1}x2 Zeni)!!", "Double (150x2 Zeni)!!"},
        {"{1} before {0}", "150 before Double"},
        {"{0}'s pad. {0} plays on.", "Double's pad. Double plays on."},  // every time it appears
        {"{0:D2}:{1:D2}", "Double:150"},  // the format is the caller's: the argument as given
        {"{01}", "150"},
        {"{2} and {x} and {", "{2} and {x} and {"},  // no argument, no number, not closed
        {"{} {-1} {100} {0 } {1", "{} {-1} {100} {0 } {1"},
        {"}{0}{", "}Double{"},
        {"no placeholder", "no placeholder"},
        {"", ""},
    };
    // Each row gets "Double" as 0 and "150" as 1, so {01} reads as 1 while {100} has no argument
    // and stays.
    for (const Case& c : cases) EXPECT_EQ(FillPlaceholders(c.text, {"Double", "150"}), c.expected) << c.text;
}

TEST(FillPlaceholders, APlaceholderInsideAnArgumentIsNotFilledAgain) {
    // Replacing one number after another over the whole text would give "x and x" here.
    EXPECT_EQ(FillPlaceholders("{0} and {1}", {"{1}", "x"}), "{1} and x");
    EXPECT_EQ(FillPlaceholders("{0}{0}", {"{0}"}), "{0}{0}");
    EXPECT_EQ(FillPlaceholders("{0}", {}), "{0}");
}

}  // namespace
