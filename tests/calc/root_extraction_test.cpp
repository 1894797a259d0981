/*
 * Checks extract_root on pairs of radicand and degree, both given as decimal text so that no
 * binary rounding gets in before the call. A result has a status and a value, and both are
 * compared for every pair, including those without a root. The table covers whole, fractional,
 * negative and zero degrees.
 */
#include "calc/root_extraction.h"

#include <gtest/gtest.h>

#include "formats/number_text.h"

namespace miv {
namespace {

// When the status is not found, root is " 0": a failed extraction has to leave its value at zero.
struct RootCase {
    const char* radicand;
    const char* degree;
    RootStatus status;
    const char* root;  // the standard number text of the rounded root
};

TEST(RootExtraction, DigitByDigitForEveryDegree) {
    // Inexact roots keep fifteen digits from the first nonzero one: 2000 gives 12.5992104989487. A
    // fractional degree works as a power: 1.5 is 3/2, so 8 is raised to 2/3 and gives 4. A
    // negative degree gives the reciprocal, so 8 with -3 is .5.
    const RootCase cases[] = {
        {"27", "3", RootStatus::found, " 3"},
        {"-8", "3", RootStatus::found, "-2"},
        {"1000000", "3", RootStatus::found, " 100"},
        {"3.375", "3", RootStatus::found, " 1.5"},
        {"2", "3", RootStatus::found, " 1.25992104989487"},  // cut, not rounded (...4873)
        {"2000", "3", RootStatus::found, " 12.5992104989487"},
        {"900", "2", RootStatus::found, " 30"},
        {"10000", "4", RootStatus::found, " 10"},
        {"2", "2", RootStatus::found, " 1.41421356237309"},
        {"1E300", "2", RootStatus::found, " 1D+150"},
        {"0.0002", "2", RootStatus::found, " .0141421356237309"},  // small radicands keep digits
        {"1E-300", "3", RootStatus::found, " 1D-100"},
        {"0", "5", RootStatus::found, " 0"},
        {"8", "-3", RootStatus::found, " .5"},
        {"-32", "5", RootStatus::found, "-2"},
        {"1024", "10", RootStatus::found, " 2"},
        {"9", ".5", RootStatus::found, " 81"},
        {"2", "1E9", RootStatus::found, " 1.00000000069314"},
        // Fractional degrees: a short decimal degree is a fraction, and an exact root is found
        // exactly; any other keeps its 14 cut decimals.
        {"27", ".5", RootStatus::found, " 729"},
        {".5", ".5", RootStatus::found, " .25"},
        {"50", ".5", RootStatus::found, " 2500"},
        {"1.21", ".5", RootStatus::found, " 1.4641"},
        {"8", "1.5", RootStatus::found, " 4"},
        {"32", "2.5", RootStatus::found, " 4"},
        {"2", ".1", RootStatus::found, " 1024"},
        {"1000", "-1.5", RootStatus::found, " .01"},
        {"2", ".3", RootStatus::found, " 10.0793683991589"},
        {"7", ".75", RootStatus::found, " 13.3905182794067"},
        {".3", "-2.5", RootStatus::found, " 1.61864458276734"},
        {"-27", "-3", RootStatus::found, "-.333333333333333"},
        {"3", "1", RootStatus::found, " 3"},
        {"1E300", "1E-5", RootStatus::undefined, " 0"},
        {"-4", "2", RootStatus::not_real, " 0"},
        {"-8", "2.5", RootStatus::undefined, " 0"},
        {"0", "-2", RootStatus::undefined, " 0"},
        {"5", "0", RootStatus::zero_degree, " 0"},
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(std::string(c.radicand) + " root " + c.degree);
        const Root root = extract_root(Decimal(c.radicand), Decimal(c.degree));
        EXPECT_EQ(root.status, c.status);
        // The comparison goes through a double, which holds fifteen digits faithfully, so a root
        // rounded up instead of cut would show.
        EXPECT_EQ(number_text(root.value.to_double()), c.root);
    }
}

}  // namespace
}  // namespace miv
