/*
 * Runs one conversion request without a screen: splits the words into two unit names, looks up a
 * route between them, and sends one value or a stream of lines through it. run_conversion drives
 * the rest and returns the exit status; a request whose units fail to give one route ends there,
 * before a value is read. Each value is parsed, taken through the Converter and formatted by
 * shell_number, and the first value refused ends the run. Results gather in a text that goes to
 * out, while messages go to err.
 */
#include "oneshot/oneshot.h"

#include <istream>
#include <ostream>

#include "convert/conversion_step.h"
#include "convert/temperature_conversion.h"
#include "formats/data_record.h"
#include "formats/number_text.h"
#include "numbers/decimal_number.h"
#include "numbers/typed_number.h"
#include "oneshot/unit_search.h"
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
std::string refusal(TypedNumberStatus status) {
    switch (status) {
        case TypedNumberStatus::two_points:
            return "two decimal points";
        case TypedNumberStatus::out_of_range:
            return "beyond the range of numbers";
        default:
            return "not a number";
    }
}

// The route's steps, each on the decimal value of the one before, rounded once at the end.
class Converter {
public:
    explicit Converter(const Route& route) {
        for (const RouteStep& step : route)
            steps_.emplace_back(step.conversion->record, step.inverse);
    }

    // below_zero: a temperature colder than absolute zero was refused.
    std::optional<DecimalNumber> operator()(const DecimalNumber& value, bool& below_zero) const {
        below_zero = false;
        std::optional<DecimalNumber> result = value;
        for (const ConversionStep& step : steps_) {
            if (!result) break;
            const ConvertedValue converted = step.apply(*result);
            // Overwritten at each step, and the loop stops after a step without a value, so the
            // flag tells about the step that failed.
            below_zero = converted.below_absolute_zero;
            result = converted.value;
        }
        return result;
    }

private:
    std::vector<ConversionStep> steps_;
};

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

int run_conversion(const OneShotRequest& request, const UnitCatalog& catalog, bool decimal_comma,
                   std::istream& in, std::ostream& out, std::ostream& err) {
    const std::optional<UnitWords> words = split_unit_words(request.words);
    if (!words) {
        err << "miv: -c takes VALUE FROM [to|in] TO\n";
        return kAmbiguous;
    }
    // The routes point into the catalog's conversions, so the catalog must stay unchanged while
    // search is in use.
    const UnitSearch search = find_conversion(catalog, words->from, words->to);
    switch (search.outcome) {
        case SearchOutcome::found:
            break;
        case SearchOutcome::ambiguous:
            err << "miv: \"" << words->from << "\" to \"" << words->to
                << "\" is ambiguous; it could be:\n";
            for (std::size_t i = 0; i < search.candidates.size(); ++i) {
                // With 13 candidates, ten are listed and the last line reads "and 3 more".
                if (i == kMostCandidates) {
                    err << "  and " << search.candidates.size() - i << " more\n";
                    break;
                }
                err << "  " << describe(search.candidates[i]) << '\n';
            }

            return kAmbiguous;
        case SearchOutcome::no_unit:
            err << "miv: no unit is called \"" << search.word << "\"";
            if (!search.nearest.empty()) err << "; the nearest names:";
            err << '\n';
            for (const std::string& name : search.nearest) err << "  " << name << '\n';
            return kNotConverted;
        case SearchOutcome::no_pair:
            err << "miv: no conversion from \"" << words->from << "\" to \"" << words->to << "\"";
            if (!search.nearest.empty()) err << "; it converts to:";
            err << '\n';
            for (const std::string& name : search.nearest) err << "  " << name << '\n';
            return kNotConverted;
    }

    // Only the found outcome gets here, so the route has at least one step.
    const Converter convert(search.route);
    const TypedNumberRules rules{.fractions = true, .decimal_comma = decimal_comma};
    // Each result is appended to lines; nothing of a value that is refused.
    std::string lines;
    auto one = [&](std::string_view text) -> bool {
        const TypedNumber typed = read_typed_number(text, rules);
        if (typed.status != TypedNumberStatus::number) {
            err << "miv: \"" << text << "\": " << refusal(typed.status) << '\n';
            return false;
        }
        bool below_zero = false;
        const std::optional<DecimalNumber> result = convert(typed.number, below_zero);
        if (!result) {
            err << "miv: \"" << text << "\": "
                << (below_zero ? kBelowAbsoluteZero : "the result is beyond the range of numbers")
                << '\n';
            return false;
        }
        lines += shell_number(result->value(), request.decimals);
        lines += '\n';
        return true;
    };

    if (request.value != "-") {
        if (!one(request.value)) return kNotConverted;
        out << lines;
        return kConverted;
    }
    constexpr std::size_t kOutputBlock = 1 << 16;
    std::string text;
    std::size_t number = 0;
    while (std::getline(in, text)) {
        ++number;
        // getline drops the newline only, so a line that ended in CR LF still has its CR.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!one(text)) {
            // The results before the refused line are still written, and the lines after it are
            // not converted.
            out << lines;
            err << "miv: stopped at line " << number << " of the input\n";
            return kNotConverted;
        }
        // Written in blocks of about 64 KB (1 << 16 is 65536), so a long input neither holds its
        // whole output in memory nor writes line by line.
        if (lines.size() >= kOutputBlock) {
            out << lines;
            lines.clear();
        }
    }
    // The last partial block; an input without lines writes nothing and still counts as converted.
    out << lines;
    return kConverted;
}

void list_conversions(const UnitCatalog& catalog, std::ostream& out) {
    for (const Conversion& c : catalog.conversions) {
        out << c.record.from_unit << '\t' << c.record.to_unit << '\t' << c.record.factor_text
            << '\t' << c.record.category << '\t' << c.table << '\n';
    }
}

}  // namespace miv
