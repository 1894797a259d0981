#include "oneshot/oneshot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>

#include "convert/conversion_step.h"
#include "convert/temperature_conversion.h"
#include "formats/data_record.h"
#include "formats/number_text.h"
#include "numbers/decimal_number.h"
#include "numbers/typed_number.h"
#include "oneshot/unit_search.h"
#include "platform/files/standard_output.h"
#include "platform/text/blanks.h"
#include "platform/text/letter_case.h"

namespace miv {
namespace {

// The candidates an ambiguous request lists; a word that fits more says how many more.
constexpr std::size_t kMostCandidates = 10;

bool is_connector(const std::string& word) {
    const std::string lower = text::lower(word);
    return lower == "to" || lower == "in";
}

std::string joined(const std::vector<std::string>& words, std::size_t begin, std::size_t end) {
    std::string text;
    for (std::size_t i = begin; i < end; ++i) {
        if (!text.empty()) text += ' ';
        text += words[i];
    }
    return text;
}

// Two steps read as "A -> B -> C"; the category and table in brackets are those of the first step
// alone. The route must not be empty, since front() is taken.
std::string describe(const Route& route) {
    std::string text = route_from(route);
    for (const RouteStep& step : route) {
        const data_record& r = step.conversion->record;
        text += " -> " + (step.inverse ? r.from_unit : r.to_unit);
    }
    const RouteStep& first = route.front();
    return text + " (" + first.conversion->record.category + ", " + first.conversion->table + ")";
}

// The reason a value is not converted, for the error line.
std::string refusal(TypedNumberStatus status, std::string_view text) {
    switch (status) {
        case TypedNumberStatus::two_points:
            return "two decimal points";
        case TypedNumberStatus::out_of_range: {
            // A fraction over zero is read as out of range; said as what it is.
            const std::size_t slash = text.rfind('/');
            if (slash != std::string_view::npos) {
                const std::string_view below = trim_blanks(text.substr(slash + 1));
                if (!below.empty() && below.find_first_not_of('0') == std::string_view::npos)
                    return "division by zero";
            }
            return "beyond the range of numbers";
        }
        default:
            return "not a number";
    }
}

// The route's steps, each on the decimal value of the one before, rounded once at the end.
class RouteConversion : public ValueConversion {
public:
    explicit RouteConversion(const Route& route) {
        for (const RouteStep& step : route)
            steps_.emplace_back(step.conversion->record, step.inverse);
    }

    ConvertedValue convert(const DecimalNumber& value) const override {
        ConvertedValue converted{value, false};
        for (const ConversionStep& step : steps_) {
            converted = step.apply(*converted.value);
            if (!converted.value) break;
        }
        return converted;
    }

private:
    std::vector<ConversionStep> steps_;
};

// The bytes of one UTF-8 character at the start of text that is no control character; 0 for
// anything else.
std::size_t utf8_character(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                         : lead >= 0xE0                ? 3
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                                                       : 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    if (lead == 0xC2 && byte(1) < 0xA0) return 0;  // the C1 controls, U+0080 to U+009F
    return length;
}

// The digits of the number before its exponent are not all zeros; of a fraction, those before
// its line (0/5 is 0).
bool has_digit_above_zero(std::string_view text) {
    for (char c : text) {
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == '/') break;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

// The longest part of a bad value an error line repeats.
constexpr std::size_t kShownCharacters = 40;

}  // namespace

std::optional<UnitWords> split_unit_words(const std::vector<std::string>& words) {
    if (words.size() == 2) return UnitWords{words[0], words[1]};
    // Starting at 1 and stopping before the last word leaves a word on each side: in "in to cm"
    // the first "in" is a unit and "to" the connector.
    for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        if (is_connector(words[i]))
            return UnitWords{joined(words, 0, i), joined(words, i + 1, words.size())};
    }
    return std::nullopt;
}

// Works on the text of number_text rather than on the number, so decimals cuts digits and does not
// round: 2.99 with 0 decimals gives 2.
std::string shell_number(double value, std::optional<int> decimals) {
    std::string text = number_text(value);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (const std::size_t marker = text.find('D'); marker != std::string::npos) text[marker] = 'E';
    if (decimals) {
        const std::size_t point = text.find('.');
        if (point != std::string::npos) {
            const std::size_t marker = text.find('E');
            const std::size_t end = marker == std::string::npos ? text.size() : marker;
            // The exponent part stays: 1.2345E+20 with 2 decimals has its point at 1 and E at 6,
            // keep is 4, and erasing 2 characters gives 1.23E+20. A fraction already shorter is
            // left as it is, because keep stops at end.
            const std::size_t keep = std::min(end, point + 1 + static_cast<std::size_t>(*decimals));
            // No decimals: no point either, as a shell user writes a whole number.
            text.erase(*decimals == 0 ? point : keep, end - (*decimals == 0 ? point : keep));
        }
    }
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    if (text.size() > digits && text[digits] == '.') text.insert(digits, "0");
    // Cutting -.4 to no decimals leaves only the minus, and .4 leaves nothing.
    if (text == "-" || text == "-0" || text.empty()) text = "0";
    return text;
}

std::string shown_text(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        if (characters == kShownCharacters) return shown + "...";
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            shown += '^';
            shown += static_cast<char>(c ^ 0x40);
            ++i;
        } else if (c < 0x80) {
            shown += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = utf8_character(text.substr(i)); length != 0) {
            shown.append(text.substr(i, length));
            i += length;
        } else {
            shown += "\\x";
            shown += kHex[c >> 4];
            shown += kHex[c & 0xF];
            ++i;
        }
    }
    return shown;
}

bool convert_text(const ValueConversion& conversion, std::string_view text, bool decimal_comma,
                  std::optional<int> decimals, std::string& out, std::string& reason) {
    const TypedNumberRules rules{.fractions = true, .decimal_comma = decimal_comma};
    const TypedNumber typed = read_typed_number(text, rules);
    if (typed.status != TypedNumberStatus::number) {
        reason = refusal(typed.status, text);
        return false;
    }
    // A value too small for the double to hold to its digits is read as 0 or with fewer digits:
    // refused, as one too large is.
    const double typed_value = typed.number.value();
    if (typed_value != 0 ? !std::isnormal(typed_value) : has_digit_above_zero(text)) {
        reason = refusal(TypedNumberStatus::out_of_range, text);
        return false;
    }
    if (const std::optional<bool> written =
            conversion.write_text(typed.number, decimals, out, reason))
        return *written;
    const ConvertedValue result = conversion.convert(typed.number);
    if (!result.value) {
        reason = result.below_absolute_zero ? kBelowAbsoluteZero
                                            : "the result is beyond the range of numbers";
        return false;
    }
    // A result the double holds only with fewer digits (below the normal range), or not at
    // all (a value that is not zero rounded to 0), is refused as an overflow is.
    const double value = result.value->value();
    if (value != 0 ? !std::isnormal(value) : !(result.value->exact() == Decimal())) {
        reason = "the result is beyond the range of numbers";
        return false;
    }
    out += shell_number(value, decimals);
    out += '\n';
    return true;
}

ResolvedConversion UnitResolver::resolve_all(const std::vector<std::string>& words,
                                             std::ostream& err) const {
    const std::optional<UnitWords> split = split_unit_words(words);
    if (!split) {
        err << "miv: -c takes VALUE FROM [to|in] TO\n";
        return {nullptr, kAmbiguous};
    }
    return resolve(*split, err);
}

ResolvedConversion CatalogResolver::resolve(const UnitWords& words, std::ostream& err) const {
    const UnitSearch search = find_conversion(catalog_, words.from, words.to);
    switch (search.outcome) {
        case SearchOutcome::found:
            return {std::make_unique<RouteConversion>(search.route), kConverted};
        case SearchOutcome::ambiguous:
            err << "miv: \"" << shown_text(words.from) << "\" to \"" << shown_text(words.to)
                << "\" is ambiguous; it could be:\n";
            for (std::size_t i = 0; i < search.candidates.size(); ++i) {
                if (i == kMostCandidates) {
                    err << "  and " << search.candidates.size() - i << " more\n";
                    break;
                }
                err << "  " << describe(search.candidates[i]) << '\n';
            }
            return {nullptr, kAmbiguous};
        case SearchOutcome::no_unit:
            err << "miv: no unit is called \"" << shown_text(search.word) << "\"";
            if (!search.nearest.empty()) err << "; the nearest names:";
            err << '\n';
            for (const std::string& name : search.nearest) err << "  " << name << '\n';
            return {nullptr, kNotConverted};
        case SearchOutcome::no_pair:
            break;
    }
    err << "miv: no conversion from \"" << shown_text(words.from) << "\" to \""
        << shown_text(words.to) << "\"";
    if (!search.nearest.empty()) err << "; it converts to:";
    err << '\n';
    for (const std::string& name : search.nearest) err << "  " << name << '\n';
    return {nullptr, kNotConverted};
}

std::vector<std::string> CatalogResolver::unit_words() const {
    std::vector<std::string> words;
    for (const UnitSymbol& symbol : catalog_.symbols) words.push_back(symbol.symbol);
    for (const Conversion& c : catalog_.conversions) {
        words.push_back(c.record.from_unit);
        words.push_back(c.record.to_unit);
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

namespace {

// The results not yet written, and whether every write so far reached standard output.
class HeldOutput {
public:
    HeldOutput(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    std::string& lines() { return lines_; }
    // Writes what is held; false (said on err) when it, or a write before it, failed.
    bool write() {
        if (!written_) return false;
        out_ << lines_;
        lines_.clear();
        written_ = standard_output_reached(out_, "miv", err_);
        return written_;
    }
    bool written() const { return written_; }

private:
    std::ostream& out_;
    std::ostream& err_;
    std::string lines_;
    bool written_ = true;
};

// Each line of in through one_line(text, lines, why), which appends its result to lines or
// gives why not (the message after "miv: line N: ", its lines ended). Results wait while more
// input is waiting, so a bulk run writes in blocks, and are written before the reader would
// wait, so a line typed or piped is answered at once; an error line comes after the results
// of the lines before it.
template <typename OneLine>
int read_lines(InputLines& in, bool stop_on_error, HeldOutput& held, std::ostream& err,
               OneLine one_line) {
    constexpr std::size_t kOutputBlock = 1 << 16;
    const std::function<void()> before_waiting = [&] {
        if (!held.lines().empty()) held.write();
    };
    int status = kConverted;
    std::size_t number = 0;
    std::string why;
    for (;;) {
        std::string_view text;
        const InputLines::Got got = in.next(text, before_waiting);
        if (!held.written()) return kNotConverted;
        if (got == InputLines::Got::end) break;
        if (got == InputLines::Got::failed) {
            if (!held.write()) return kNotConverted;
            err << "miv: cannot read standard input: " << in.error().message() << '\n';
            return kNotConverted;
        }
        ++number;
        bool converted = false;
        if (got == InputLines::Got::too_long) {
            why = "\"" + shown_text(text) + "\": longer than " + std::to_string(kLongestLine) +
                  " bytes\n";
        } else {
            if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
            converted = one_line(text, held.lines(), why);
        }
        if (!converted) {
            if (!held.write()) return kNotConverted;
            err << "miv: line " << number << ": " << why;
            status = kNotConverted;
            if (stop_on_error) {
                err << "miv: stopped at line " << number << " of the input\n";
                return kNotConverted;
            }
        } else if (held.lines().size() >= kOutputBlock && !held.write()) {
            return kNotConverted;
        }
    }
    return held.write() ? status : kNotConverted;
}

// A request's words resolved and its value converted onto lines; the reasons on err.
int convert_request(const OneShotRequest& request, const UnitResolver& resolver, bool decimal_comma,
                    std::string& lines, std::ostream& err) {
    if (const std::optional<int> whole = resolver.convert_whole(request, decimal_comma, lines, err))
        return *whole;
    const ResolvedConversion resolved = resolver.resolve_all(request.words, err);
    if (!resolved.conversion) return resolved.status;
    std::string reason;
    if (!convert_text(*resolved.conversion, request.value, decimal_comma, request.decimals, lines,
                      reason)) {
        err << "miv: \"" << shown_text(request.value) << "\": " << reason << '\n';
        return kNotConverted;
    }
    return kConverted;
}

bool is_fraction(std::string_view word) {
    const std::size_t slash = word.find('/');
    if (slash == 0 || slash == std::string_view::npos || slash + 1 == word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (i != slash && (word[i] < '0' || word[i] > '9')) return false;
    }
    return true;
}

}  // namespace

void join_fraction(OneShotRequest& request) {
    if (request.words.size() < 3 || !is_fraction(request.words.front())) return;
    if (request.value.find('/') != std::string::npos) return;
    request.value += ' ' + request.words.front();
    request.words.erase(request.words.begin());
}

OneShotRequest request_from_line(std::string_view line) {
    OneShotRequest request;
    request.words.reserve(8);  // a request is a few words: grown once, if at all
    // The value, then the words, between spaces and tabs, found in one pass over the line.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    bool value = true;
    for (std::size_t at = 0; at < line.size();) {
        if (blank(line[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < line.size() && !blank(line[at])) ++at;
        if (value) {
            request.value = line.substr(start, at - start);
            value = false;
        } else {
            request.words.emplace_back(line.substr(start, at - start));
        }
    }
    join_fraction(request);
    return request;
}

int run_conversion(const OneShotRequest& request, const UnitResolver& resolver, bool decimal_comma,
                   InputLines* in, std::ostream& out, std::ostream& err) {
    HeldOutput held(out, err);
    if (request.value != "-") {
        const int status = convert_request(request, resolver, decimal_comma, held.lines(), err);
        if (status != kConverted) return status;
        return held.write() ? kConverted : kNotConverted;
    }
    const ResolvedConversion resolved = resolver.resolve_all(request.words, err);
    if (!resolved.conversion) return resolved.status;
    const ValueConversion& conversion = *resolved.conversion;
    std::string reason;
    return read_lines(
        *in, request.stop_on_error, held, err,
        [&](std::string_view text, std::string& lines, std::string& why) {
            if (convert_text(conversion, text, decimal_comma, request.decimals, lines, reason))
                return true;
            why = "\"" + shown_text(text) + "\": " + reason + "\n";
            return false;
        });
}

int run_request_lines(const OneShotRequest& options, const UnitResolver& resolver,
                      bool decimal_comma, InputLines& in, std::ostream& out, std::ostream& err) {
    HeldOutput held(out, err);
    std::ostringstream reasons;
    return read_lines(
        in, options.stop_on_error, held, err,
        [&](std::string_view text, std::string& lines, std::string& why) {
            OneShotRequest request = request_from_line(text);
            request.decimals = options.decimals;
            if (reasons.tellp() > 0) reasons.str({});
            if (convert_request(request, resolver, decimal_comma, lines, reasons) == kConverted)
                return true;
            why = reasons.str();
            if (why.starts_with("miv: ")) why.erase(0, 5);
            return false;
        });
}

int run_prompt(const OneShotRequest& options, const UnitResolver& resolver, bool decimal_comma,
               const std::function<std::optional<std::string>()>& next_line, std::ostream& out,
               std::ostream& err) {
    HeldOutput held(out, err);
    while (const std::optional<std::string> line = next_line()) {
        const std::string_view text = trim_blanks(*line);
        if (text.empty()) continue;
        if (text::lower(text) == "quit") break;
        OneShotRequest request = request_from_line(text);
        request.decimals = options.decimals;
        convert_request(request, resolver, decimal_comma, held.lines(), err);
        if (!held.write()) return kNotConverted;
    }
    return held.write() ? kConverted : kNotConverted;
}

UnitCompletion complete_unit_word(std::string_view before_cursor,
                                  const std::vector<std::string>& unit_words) {
    // The last one, two or three words typed, the longest that starts a unit word: "degrees F"
    // completes to "degrees Fahrenheit". Nothing before the value and its unit.
    UnitCompletion found;
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < before_cursor.size(); ++i) {
        const bool blank = before_cursor[i] == ' ' || before_cursor[i] == '\t';
        if (!blank && (i == 0 || before_cursor[i - 1] == ' ' || before_cursor[i - 1] == '\t'))
            starts.push_back(i);
    }
    const bool at_blank =
        before_cursor.empty() || before_cursor.back() == ' ' || before_cursor.back() == '\t';
    if (at_blank) starts.push_back(before_cursor.size());
    if (starts.size() < 2) return found;  // the value itself is being typed
    for (std::size_t back = std::min<std::size_t>(3, starts.size() - 1); back >= 1; --back) {
        const std::size_t start = starts[starts.size() - back];
        const std::string typed = text::lower(before_cursor.substr(start));
        if (typed.empty() && back > 1) continue;
        std::vector<std::string> words;
        for (const std::string& word : unit_words) {
            if (word.size() >= typed.size() && text::lower(word.substr(0, typed.size())) == typed)
                words.push_back(word);
        }
        if (!words.empty()) {
            // Typed in another letter case: the word's own case from here on.
            found.start = start;
            found.words = std::move(words);
            return found;
        }
    }
    return found;
}

void list_conversions(const UnitCatalog& catalog, std::ostream& out) {
    for (const Conversion& c : catalog.conversions) {
        out << c.record.from_unit << '\t' << c.record.to_unit << '\t' << c.record.factor_text
            << '\t' << c.record.category << '\t' << c.table << '\n';
    }
}

}  // namespace miv
