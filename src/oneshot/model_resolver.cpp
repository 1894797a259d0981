/*
 * Answers one-shot conversions from two sources: the user's own tables first, then the unit model.
 * A route in the own tables is checked against the model and used even if they disagree; any other
 * request is planned by the model from its joined words. convert_whole takes requests that carry
 * numbers or units inside the value or the words, and hands back nullopt for the rest. Results go
 * to the output, while notes, refusals and faults go to the error stream. The remaining functions
 * load the model, narrow it to the tables' units and list what it holds.
 */
#include "oneshot/model_resolver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <ostream>
#include <system_error>

#include "convert/temperature_conversion.h"
#include "oneshot/unit_search.h"
#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"

namespace fs = std::filesystem;

namespace miv {
namespace {

// Kept in lower case because is_shipped_table lowers the name before it compares.
constexpr std::string_view kShippedTables[] = {"metric.dat", "metric1.dat", "science.dat",
                                               "kitchen.dat"};

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    return text;
}

// The default also catches ValueFault::none, so a caller must test for a fault first, as
// write_text and convert_whole do.
std::string fault_text(ValueFault fault) {
    switch (fault) {
        case ValueFault::below_absolute_zero:
            return std::string(kBelowAbsoluteZero);
        case ValueFault::no_reciprocal:
            return "0 has no reciprocal";
        default:
            return "the result is beyond the range of numbers";
    }
}

// A result's parts as a shell user writes them: "5 ft 11 in", "3 3/8"; the last part cut to
// the decimals asked for.
std::string parts_text(const UnitResult& result, std::optional<int> decimals) {
    // One number alone, as most results are: its text is all.
    if (result.parts.size() == 1 && result.parts.front().fraction.empty() &&
        result.parts.front().unit.empty())
        return shell_number(result.parts.front().value, decimals);
    std::string text;
    for (std::size_t i = 0; i < result.parts.size(); ++i) {
        const ResultPart& part = result.parts[i];
        if (!text.empty()) text += ' ';
        // The decimals apply to the last part only; earlier parts keep all their digits, and a
        // part that has fraction text is written as that text whatever the decimals are.
        const bool last = i + 1 == result.parts.size();
        text += part.fraction.empty() ? shell_number(part.value, last ? decimals : std::nullopt)
                                      : part.fraction;
        if (!part.unit.empty()) text += ' ' + part.unit;
    }
    return text;
}

// The refusal as miv -c says it; its exit status.
int said(const UnitRefusal& refusal, std::ostream& err) {
    err << "miv: " << refusal.message;
    // Only an unknown name gets this heading. The lines of other refusals follow the message
    // directly, and an ambiguous one is the only kind that gives kAmbiguous as the exit status.
    if (refusal.kind == UnitRefusalKind::unknown && !refusal.lines.empty())
        err << "; the nearest names:";
    err << '\n';
    for (const std::string& line : refusal.lines) err << "  " << line << '\n';
    return refusal.kind == UnitRefusalKind::ambiguous ? kAmbiguous : kNotConverted;
}

void say_notes(const UnitConversion& conversion, std::ostream& err) {
    for (const std::string& note : conversion.notes()) err << "miv: " << note << '\n';
}

// Fits a planned conversion to the ValueConversion interface. The two methods divide the work by
// single(): when it holds, convert computes the number and write_text declines with nullopt;
// otherwise convert gives no result and write_text forms the whole line.
class ModelConversion : public ValueConversion {
public:
    explicit ModelConversion(UnitConversion conversion) : conversion_(std::move(conversion)) {}

    ConvertedValue convert(const DecimalNumber& value) const override {
        ValueFault fault = ValueFault::none;
        std::optional<DecimalNumber> result;
        if (conversion_.single())
            result = conversion_.convert_one(value.exact(), value.value(), fault);
        // Of the faults only below_absolute_zero is passed on by name; for any other the caller
        // sees just the result.
        return {result, fault == ValueFault::below_absolute_zero};
    }

    // Three outcomes: nullopt leaves both strings alone, false sets reason and leaves out
    // untouched, true appends one finished line to out, so lines already there stay.
    std::optional<bool> write_text(const DecimalNumber& value, std::optional<int> decimals,
                                   std::string& out, std::string& reason) const override {
        if (conversion_.single()) return std::nullopt;
        const UnitResult result = conversion_.convert(value.exact());
        if (result.fault != ValueFault::none) {
            reason = fault_text(result.fault);
            return false;
        }
        const double first = result.parts.front().value;
        // Zero is let through by hand because std::isnormal is false for it as well. A subnormal,
        // infinite or NaN first part is refused as out of range; later parts are not checked.
        // front() relies on a result without a fault having at least one part.
        if (first != 0 && !std::isnormal(first)) {
            reason = fault_text(ValueFault::out_of_range);
            return false;
        }
        out += parts_text(result, decimals);
        out += '\n';
        return true;
    }

private:
    UnitConversion conversion_;
};

}  // namespace

// Expects a bare file name in any letter case; a name with a folder in front does not match.
bool is_shipped_table(const std::string& file_name) {
    const std::string lower = text::lower(file_name);
    return std::find(std::begin(kShippedTables), std::end(kShippedTables), lower) !=
           std::end(kShippedTables);
}

// The first matching file in folder order decides. If it cannot be read or parsed, the search ends
// with error set, and later folders are not tried.
std::optional<UnitModel> load_unit_model(const std::vector<fs::path>& folders, std::string& error) {
    for (const fs::path& folder : folders) {
        // With an error code a folder that cannot be opened iterates as empty, so the search goes
        // on to the next one instead of throwing.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            // Walking the folder finds the file in any letter case even where file names are
            // case-sensitive. Only the entry's name is lowered, so kUnitModelFile itself must be
            // lower case.
            if (text::lower(entry.path().filename().string()) != kUnitModelFile) continue;
            const auto bytes = dos::read_bytes(entry.path().string());
            if (!bytes) {
                error = "cannot read " + entry.path().string();
                return std::nullopt;
            }
            std::string why;
            auto model = read_unit_model(*bytes, why);
            if (!model) error = entry.path().string() + ": " + why;
            return model;
        }
    }
    error = "no unit model (" + std::string(kUnitModelFile) + ") beside the tables";
    return std::nullopt;
}

UnitModel model_of_tables(const UnitModel& model, const UnitCatalog& catalog) {
    std::vector<std::string> names;
    for (const Conversion& c : catalog.conversions) {
        names.push_back(c.record.from_unit);
        names.push_back(c.record.to_unit);
    }
    // A table's second name of a scale ("Celsius, degrees") is the model's unit of that name.
    for (const ModelUnit& unit : model.units()) {
        // Any of a unit's names found in the tables adds its main name, possibly more than once.
        // The list grows while it is searched, so a main name added here also counts as a table
        // name for the units after it.
        for (const std::string& name : unit.names) {
            if (std::find(names.begin(), names.end(), name) != names.end())
                names.push_back(unit.name);
        }
    }
    return model.limited_to(names);
}

ModelResolver::ModelResolver(UnitModel model, const UnitCatalog& own_tables,
                             std::optional<int> fraction)
    : model_(std::move(model)), own_(own_tables), own_resolver_(own_tables), fraction_(fraction) {}

// An empty result tells resolve and resolve_all to go on to the model.
ResolvedConversion ModelResolver::own_route(const UnitWords& words, std::ostream& err) const {
    if (own_.conversions.empty()) return {};
    const UnitSearch search = find_conversion(own_, words.from, words.to);
    // Any outcome but found is dropped without a message, so the model gets its turn and a refusal
    // the user reads comes from there.
    if (search.outcome != SearchOutcome::found) return {};
    for (const RouteStep& step : search.route) {
        const data_record& record = step.conversion->record;
        const auto check =
            check_factor(model_, record.from_unit, record.to_unit, record.factor_text);
        // A disagreement only warns; the route is still resolved from the own tables below. A step
        // for which check_factor gives nothing passes without a word.
        if (check && !check->agrees) {
            err << "miv: " << step.conversion->table << " gives " << record.factor_text << " for "
                << record.from_unit << " to " << record.to_unit << "; the unit model gives "
                << shell_number(check->model_ratio, std::nullopt) << '\n';
        }
    }
    return own_resolver_.resolve(words, err);
}

ResolvedConversion ModelResolver::planned(const std::string& text, std::ostream& err) const {
    UnitConversionOptions options;
    options.fraction = fraction_;
    // convert_whole, which puts the value at the front of its text, passes true here instead of
    // false.
    const UnitPlanning planning = plan_unit_conversion(model_, text, false, options);
    if (!planning.conversion) return {nullptr, said(planning.refusal, err)};
    say_notes(*planning.conversion, err);
    return {std::make_unique<ModelConversion>(*planning.conversion), kConverted};
}

ResolvedConversion ModelResolver::resolve(const UnitWords& words, std::ostream& err) const {
    // Only an actual conversion ends the search; the status of a failed own route is dropped and
    // the model's answer replaces it.
    if (ResolvedConversion own = own_route(words, err); own.conversion) return own;
    return planned(words.from + " to " + words.to, err);
}

// Words that cannot be split into a from and a to skip the own tables but still reach the model,
// joined by blanks into one text.
ResolvedConversion ModelResolver::resolve_all(const std::vector<std::string>& words,
                                              std::ostream& err) const {
    if (const std::optional<UnitWords> split = split_unit_words(words)) {
        if (ResolvedConversion own = own_route(*split, err); own.conversion) return own;
    }
    return planned(joined(words), err);
}

// nullopt means the request is not for this path and nothing has been written; otherwise the int
// is the exit status.
std::optional<int> ModelResolver::convert_whole(const OneShotRequest& request, bool decimal_comma,
                                                std::string& lines, std::ostream& err) const {
    if (request.value == "-") return std::nullopt;
    // A VALUE that is only a number (2,5 and 3 3/8 as typed numbers read them, or refuse
    // them) with units that hold no value of their own is read the one way of every value.
    const bool value_has_units =
        std::any_of(request.value.begin(), request.value.end(), [](char c) {
            // The cast matters: a non-ASCII byte can be negative as a plain char, which
            // std::isalpha does not accept.
            return std::isalpha(static_cast<unsigned char>(c)) || c == '\'' || c == '"';
        });
    const bool values_in_words =
        std::any_of(request.words.begin(), request.words.end(), [](const std::string& word) {
            // In "5 ft 11 in cm" the value is 5, and the word 11 shows that a second number
            // follows. The test for an empty word protects word[0].
            return word == "+" ||
                   (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0])));
        });
    if (!value_has_units && !values_in_words) return std::nullopt;
    if (!own_.conversions.empty()) {
        const std::optional<UnitWords> split = split_unit_words(request.words);
        // Own tables stay ahead of the model here too: when they know the units, the request is
        // left alone even if its words hold digits.
        if (split && find_conversion(own_, split->from, split->to).outcome == SearchOutcome::found)
            return std::nullopt;
    }
    UnitConversionOptions options;
    options.fraction = fraction_;
    options.decimal_comma = decimal_comma;
    // VALUE and the words, one space between: "5 ft 11 in cm".
    std::string typed = request.value;
    typed += ' ';
    for (std::size_t i = 0; i < request.words.size(); ++i) {
        if (i > 0) typed += ' ';
        typed += request.words[i];
    }
    const UnitPlanning planning = plan_unit_conversion(model_, typed, true, options, plans_);
    if (!planning.conversion) return said(planning.refusal, err);
    // The notes go out before the result is checked, so they can precede a fault message. lines is
    // added to only on success.
    say_notes(*planning.conversion, err);
    const UnitResult result = planning.conversion->result();
    if (result.fault != ValueFault::none) {
        err << "miv: \"" << shown_text(request.value) << "\": " << fault_text(result.fault) << '\n';
        return kNotConverted;
    }
    lines += parts_text(result, request.decimals);
    lines += '\n';
    return kConverted;
}

std::vector<std::string> ModelResolver::unit_words() const {
    std::vector<std::string> words = own_resolver_.unit_words();
    for (const ModelUnit& unit : model_.units()) {
        words.push_back(unit.name);
        words.insert(words.end(), unit.names.begin(), unit.names.end());
        words.insert(words.end(), unit.symbols.begin(), unit.symbols.end());
    }
    std::sort(words.begin(), words.end());
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// Goes on only when the words fit exactly one unit. On false the reason is on err and nothing was
// written to out.
bool list_matching(const UnitCatalog& catalog, const UnitModel& model, const std::string& words,
                   std::ostream& out, std::ostream& err) {
    const std::vector<std::string> found = units_matching(model, words);
    if (found.empty()) {
        err << "miv: no unit is called \"" << words << "\"\n";
        return false;
    }
    if (found.size() > 1) {
        err << "miv: \"" << words << "\" is ambiguous; it could be:\n";
        for (const std::string& name : found) err << "  " << name << '\n';
        return false;
    }
    // The unit's names as the tables write it (a scale has two).
    std::vector<std::string> names{found.front()};
    for (const ModelUnit& unit : model.units()) {
        if (unit.name == found.front())
            names.insert(names.end(), unit.names.begin(), unit.names.end());
    }
    // Compares letter for letter, case included, with the names taken from the model.
    auto named = [&](const std::string& unit) {
        return std::find(names.begin(), names.end(), unit) != names.end();
    };
    UnitCatalog matching;
    for (const Conversion& c : catalog.conversions) {
        // Either side is enough, so conversions to the unit are listed along with those from it.
        // If none match, the function still returns true, since the unit itself is known.
        if (named(c.record.from_unit) || named(c.record.to_unit)) matching.conversions.push_back(c);
    }
    list_conversions(matching, out);
    return true;
}

// An empty kind lists every unit. False means no line was written, as for a kind that no unit has.
bool list_units(const UnitModel& model, const std::string& kind, std::ostream& out) {
    bool any = false;
    for (const ModelUnit& unit : model.units()) {
        if (!kind.empty() && text::lower(unit.kind) != text::lower(kind)) continue;
        any = true;
        std::string symbols;
        for (const std::string& symbol : unit.symbols)
            symbols += (symbols.empty() ? "" : " ") + symbol;
        // The "-" keeps the columns in place for a unit without symbols. The offset comes last
        // because it is the one column that can be absent.
        out << unit.name << '\t' << (symbols.empty() ? "-" : symbols) << '\t' << unit.kind << '\t'
            << dimension_text(unit.dimension) << '\t' << unit.size;
        if (unit.offset != "0") out << '\t' << "offset " << unit.offset;
        out << '\n';
    }
    return any;
}

void list_kinds(const UnitModel& model, std::ostream& out) {
    std::vector<std::pair<std::string, std::string>> kinds;  // in the model's order
    std::map<std::string, int> counts;
    for (const ModelUnit& unit : model.units()) {
        // A new key starts at 0, so the test holds only for the first unit of a kind, whose
        // dimension then stands for the whole kind. Units of kinds A, B, A give A with 2 and B
        // with 1. The map alone would list kinds by name, hence the separate vector.
        if (counts[unit.kind]++ == 0) kinds.emplace_back(unit.kind, dimension_text(unit.dimension));
    }
    for (const auto& [kind, dimension] : kinds)
        out << kind << '\t' << dimension << '\t' << counts[kind] << " units\n";
}

}  // namespace miv
