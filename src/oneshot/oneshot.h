// miv -c: one conversion from the shell, or one a line from standard input, with no terminal:
// nothing is drawn and nothing is written but the results on standard output and the errors
// on standard error.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion_step.h"
#include "numbers/decimal_number.h"
#include "oneshot/unit_catalog.h"
#include "platform/files/input_lines.h"

namespace miv {

// What -c and --list were given, as typed.
struct OneShotRequest {
    std::string value;               // VALUE: a number, or "-" for one value a line from stdin
    std::vector<std::string> words;  // FROM [to|in] TO, as given (a name may be several words)
    std::string table;               // --table NAME; empty: every table
    std::optional<int> decimals;     // --decimals N: the fraction cut to N digits
    bool stop_on_error = false;      // --stop-on-error: VALUE - ends at the first bad line
    std::optional<int> fraction;     // --fraction N: the result as the nearest N-th (3 3/8)
};

// The most digits --decimals takes: as many as the screens show with every decimal.
inline constexpr int kMostDecimals = 22;

// The exit statuses: a result, no conversion (or a value that is no number, or input or
// output that failed), a request that names more than one conversion.
inline constexpr int kConverted = 0;
inline constexpr int kNotConverted = 1;
inline constexpr int kAmbiguous = 2;

// The longest line of VALUE - that is read; a longer one is refused without being kept.
inline constexpr std::size_t kLongestLine = 4096;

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

// One conversion, its unit words resolved: converting a value is one call. The reading loop
// and the prompt know a conversion only through this.
class ValueConversion {
public:
    virtual ~ValueConversion() = default;
    // The exact result, before its one rounding; nothing beyond the range of numbers or below
    // absolute zero (below_absolute_zero says which).
    virtual ConvertedValue convert(const DecimalNumber& value) const = 0;
    // A result that is more than one number (5 ft 11 in, 3 3/8): written to out, or false and
    // why not; nothing where convert's number is the result.
    virtual std::optional<bool> write_text(const DecimalNumber&, std::optional<int>, std::string&,
                                           std::string&) const {
        return std::nullopt;
    }
};

// What FROM and TO resolve to: the conversion, or the status once the reasons are on err.
struct ResolvedConversion {
    std::unique_ptr<const ValueConversion> conversion;
    int status = kConverted;
};

// Finds conversions by their unit words.
class UnitResolver {
public:
    virtual ~UnitResolver() = default;
    virtual ResolvedConversion resolve(const UnitWords& words, std::ostream& err) const = 0;
    // FROM [to|in] TO as given; by default split by split_unit_words and resolved.
    virtual ResolvedConversion resolve_all(const std::vector<std::string>& words,
                                           std::ostream& err) const;
    // A request with its VALUE answered whole (a sum, a unit list, a fraction): its status,
    // the result appended to lines; nothing where resolve's conversion answers it.
    virtual std::optional<int> convert_whole(const OneShotRequest&, bool, std::string&,
                                             std::ostream&) const {
        return std::nullopt;
    }
    // Every name and symbol a unit word may be, for completion at the prompt.
    virtual std::vector<std::string> unit_words() const = 0;
};

// The resolver over the tables' pairs and the symbol list: a route of table factors.
class CatalogResolver : public UnitResolver {
public:
    explicit CatalogResolver(const UnitCatalog& catalog) : catalog_(catalog) {}
    ResolvedConversion resolve(const UnitWords& words, std::ostream& err) const override;
    std::vector<std::string> unit_words() const override;

private:
    const UnitCatalog& catalog_;
};

// One value's text converted: the result line appended to out, or false and why not in reason.
bool convert_text(const ValueConversion& conversion, std::string_view text, bool decimal_comma,
                  std::optional<int> decimals, std::string& out, std::string& reason);

// A text as an error line shows it: at most a few dozen characters ("..." where cut), each
// control byte as ^X and each byte that is no UTF-8 character as \xNN, so nothing typed or
// piped can reach the terminal as a sequence.
std::string shown_text(std::string_view text);

// Runs the request with the resolver. When the request's value is "-", in gives the values,
// one a line (in may be null otherwise): each result is written as soon as no more input is
// waiting, a bad line is said with its number and the run goes on (but with stop_on_error),
// and a failed read ends the run with status 1, what came before it written. Every write to
// out is checked: a failed one is said on err and ends the run with status 1.
int run_conversion(const OneShotRequest& request, const UnitResolver& resolver, bool decimal_comma,
                   InputLines* in, std::ostream& out, std::ostream& err);

// "miv -c 3 3/8 in cm": a fraction after a whole number is the rest of the value.
void join_fraction(OneShotRequest& request);

// A line "VALUE FROM [to|in] TO" as the words of a request (split at blanks; "3 3/8 in cm" has
// the mixed number as its value). An empty line gives an empty value.
OneShotRequest request_from_line(std::string_view line);

// miv -c without a terminal and with no words: each line of in a request of its own, answered
// and refused as the values of VALUE - are. options gives --decimals and --stop-on-error.
int run_request_lines(const OneShotRequest& options, const UnitResolver& resolver,
                      bool decimal_comma, InputLines& in, std::ostream& out, std::ostream& err);

// The prompt: each line next_line gives is a request, answered at once, until the end (nothing)
// or "quit"; blank lines are passed over. Status 0, or 1 when a result could not be written.
int run_prompt(const OneShotRequest& options, const UnitResolver& resolver, bool decimal_comma,
               const std::function<std::optional<std::string>()>& next_line, std::ostream& out,
               std::ostream& err);

// What Tab completes at the prompt: the end of the text before the cursor (its last one to
// three words, the longest that starts any) and the unit words it starts, in any letter case.
// Nothing while the value is typed.
struct UnitCompletion {
    std::size_t start = 0;           // the bytes from here to the cursor are replaced
    std::vector<std::string> words;  // by one of these
};
UnitCompletion complete_unit_word(std::string_view before_cursor,
                                  const std::vector<std::string>& unit_words);

// --list: every conversion of the catalog, one a line: from, to, factor, category, table,
// separated by tabs.
void list_conversions(const UnitCatalog& catalog, std::ostream& out);

}  // namespace miv
