// miv -c: one conversion from the shell, or one a line from standard input, with no terminal:
// nothing is drawn and nothing is written but the results on standard output and the errors
// on standard error.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "oneshot/unit_catalog.h"

namespace miv {

// What -c and --list were given, as typed.
struct OneShotRequest {
    std::string value;               // VALUE: a number, or "-" for one value a line from stdin
    std::vector<std::string> words;  // FROM [to|in] TO, as given (a name may be several words)
    std::string table;               // --table NAME; empty: every table
    std::optional<int> decimals;     // --decimals N: the fraction cut to N digits
};

// The most digits --decimals takes: as many as the screens show with every decimal.
inline constexpr int kMostDecimals = 22;

// The exit statuses: a result, no conversion (or a value that is no number), a request that
// names more than one conversion.
inline constexpr int kConverted = 0;
inline constexpr int kNotConverted = 1;
inline constexpr int kAmbiguous = 2;

struct UnitWords {
    std::string from, to;
};
// FROM and TO out of the words: two words, or the words before and after the first "to" or
// "in" that stands between others. Nothing when the words are not of that form.
std::optional<UnitWords> split_unit_words(const std::vector<std::string>& words);

// A result as a shell user writes it: no padding, a 0 before a leading point, the digits the
// screens show (16 significant at most, "E" for the exponent form); with decimals, the
// fraction cut to that many digits as the screens' decimal setting cuts it.
std::string shell_number(double value, std::optional<int> decimals);

// Runs the conversion on the catalog; in holds the values when the request's value is "-".
int run_conversion(const OneShotRequest& request, const UnitCatalog& catalog, bool decimal_comma,
                   std::istream& in, std::ostream& out, std::ostream& err);

// --list: every conversion of the catalog, one a line: from, to, factor, category, table,
// separated by tabs.
void list_conversions(const UnitCatalog& catalog, std::ostream& out);

}  // namespace miv
