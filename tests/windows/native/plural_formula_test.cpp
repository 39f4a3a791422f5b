// The plural rules of catalogues, parsed, against the same rules compiled as C++; a rule that
// does not parse is English's.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/windows/plural_formula.h"

namespace {

using platform::windows::PluralFormula;

// Checks PluralFormula, which parses the plural rule of a catalogue's header, against the same
// rule written as a C++ lambda. Each RuleCase pairs the header text with its number of forms and
// that lambda, and the test walks both over a long run of counts. Cases whose text gives no usable
// rule expect the English pair: two forms, chosen by n != 1.
struct RuleCase {
    const char* name;
    const char* header;
    unsigned long forms;
    std::function<unsigned long(unsigned long)> rule;
};

class PluralFormulaTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PluralFormulaTest, GivesTheFormTheRuleGivesForEveryCount) {
    const RuleCase& c = GetParam();
    const PluralFormula formula = PluralFormula::fromHeaderValue(c.header);
    EXPECT_EQ(formula.forms(), c.forms);
    // Rules on n % 10 and n % 100 repeat, so 0 to 1200 takes them through twelve full rounds of
    // 100. The first mismatch ends the test, instead of printing up to 1201 failures.
    for (unsigned long n = 0; n <= 1200; ++n) ASSERT_EQ(formula.formFor(n), c.rule(n)) << "n = " << n;
    for (unsigned long n : {1000000ul, 1000001ul, 4294967295ul}) EXPECT_EQ(formula.formFor(n), c.rule(n)) << "n = " << n;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PluralFormulaTest,
    ::testing::Values(
        RuleCase{"English", "nplurals=2; plural=(n != 1);", 2, [](unsigned long n) { return n != 1 ? 1ul : 0ul; }},
        RuleCase{"French", "nplurals=2; plural=(n > 1);", 2, [](unsigned long n) { return n > 1 ? 1ul : 0ul; }},
        RuleCase{"OneForm", "nplurals=1; plural=0;", 1, [](unsigned long) { return 0ul; }},
        RuleCase{"Arabic",
                 "nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5;", 6,
                 [](unsigned long n) {
                     // 103 gives 3 (103 % 100 is 3), 111 gives 4 (remainder 11), and 102 gives 5:
                     // its remainder 2 is in neither range, and only n itself is compared with 2.
                     return n == 0 ? 0ul : n == 1 ? 1ul : n == 2 ? 2ul : n % 100 >= 3 && n % 100 <= 10 ? 3ul
                                                                       : n % 100 >= 11 ? 4ul : 5ul;
                 }},
        RuleCase{"Russian",
                 "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
                 3,
                 [](unsigned long n) {
                     // 21 takes form 0 and 22 form 1, but 11 and 12 take form 2, because the n %
                     // 100 tests shut out the teens.
                     return n % 10 == 1 && n % 100 != 11                                      ? 0ul
                            : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1ul : 2ul;
                 }},
        RuleCase{"Romanian", "nplurals=3; plural=(n==1 ? 0 : (n==0 || (n%100 > 0 && n%100 < 20)) ? 1 : 2);", 3,
                 [](unsigned long n) { return n == 1 ? 0ul : (n == 0 || (n % 100 > 0 && n % 100 < 20)) ? 1ul : 2ul; }},
        RuleCase{"Arithmetic", "nplurals=4; plural=!(n - 1) + 2 * (n / 3 % 2) + 0*n;", 4,
                 [](unsigned long n) { return (n == 1 ? 1ul : 0ul) + 2 * (n / 3 % 2); }},
        RuleCase{"Unparsed", "nplurals=2; plural=(n != 1;", 2, [](unsigned long n) { return n != 1 ? 1ul : 0ul; }},
        RuleCase{"NoRule", "", 2, [](unsigned long n) { return n != 1 ? 1ul : 0ul; }},
        RuleCase{"UnknownName", "nplurals=2; plural=(m != 1);", 2, [](unsigned long n) { return n != 1 ? 1ul : 0ul; }}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST(PluralFormulaLimitsTest, AFormPastTheCountOfFormsIsTheFirst) {
    // This rule returns the count itself: 1 is one of the two forms, 7 is not and becomes form 0,
    // so a caller can use the result as an index below forms().
    const PluralFormula formula = PluralFormula::fromHeaderValue("nplurals=2; plural=n;");
    EXPECT_EQ(formula.formFor(1), 1u);
    EXPECT_EQ(formula.formFor(7), 0u);
}

}  // namespace
