/*
 * Joins the current result and the entry as the pending key directs, and writes the outcome back
 * into the same state. Plain arithmetic goes through a helper that stores a value or reports
 * overflow when there is none; roots go their own way because they also rewrite the entry. The
 * pending key is left for the caller to change.
 */
#include "calc/evaluation.h"

#include "calc/root_extraction.h"

namespace miv {
namespace {

using Outcome = ApplyOutcome::Kind;

// An empty value leaves the result untouched; the calculator's overflow handling zeroes it
// afterwards.
ApplyOutcome take(DecimalNumber& result, const std::optional<DecimalNumber>& value) {
    if (!value) return {Outcome::overflow, {}};
    result = *value;
    return {};
}

ApplyOutcome root_of_result(CalculatorState& s) {
    // Copied before the entry is overwritten: result 27 with entry 3 gives degree 3, radicand 27,
    // root 3.
    const Decimal degree = s.entry.exact();
    s.entry = s.result;  // the radicand; it becomes the root, as the tape shows it
    const Root root = extract_root(s.entry.exact(), degree);
    switch (root.status) {
        case RootStatus::found: {
            auto value = rounded(root.value);
            if (!value) return {Outcome::overflow, {}};
            s.entry = s.result = *value;
            return {};
        }
        case RootStatus::not_real:
            s.entry = s.result = DecimalNumber{};
            return {Outcome::refused, kBadRootSigns};
        // The result stays, but the entry now holds the radicand instead of the typed 0.
        case RootStatus::zero_degree:
            return {Outcome::refused, kZeroRootDegree};
        // For example, radicand -8 with degree 2.5.
        case RootStatus::undefined:
            break;
    }
    return {Outcome::overflow, {}};
}

}  // namespace

ApplyOutcome apply_pending(CalculatorState& s) {
    switch (s.pending) {
        case CalcKey::enter:
        case CalcKey::equals:
        case CalcKey::clear:
            s.result = s.entry;
            return {};
        case CalcKey::add:
            return take(s.result, add(s.result, s.entry));
        case CalcKey::subtract:
            return take(s.result, subtract(s.result, s.entry));
        case CalcKey::multiply:
            return take(s.result, multiply(s.result, s.entry));
        case CalcKey::divide:
            // Tested first, so a zero divisor keeps the result instead of taking the overflow
            // path, which clears it.
            if (s.entry.exact() == 0) return {Outcome::refused, kDivideByZero};
            return take(s.result, divide(s.result, s.entry));
        case CalcKey::power:
            return take(s.result, rounded(pow(s.result.exact(), s.entry.exact())));
        case CalcKey::root:
            return root_of_result(s);
        default:
            return {};  // HYP, ARCHYP: the number typed after a prefix is dropped
    }
}

}  // namespace miv
