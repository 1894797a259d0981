#include "convert/conversion_search.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>

#include "platform/text/letter_case.h"
#include "units/unit_conversion.h"

namespace miv {
namespace {

bool holds(const std::string& lines, std::string_view part) {
    return lines.find(part) != std::string::npos;
}

// At the start of the text or of one of its lines.
bool starts(const std::string& lines, std::string_view part) {
    for (std::size_t at = lines.find(part); at != std::string::npos;
         at = lines.find(part, at + 1)) {
        if (at == 0 || lines[at - 1] == '\n') return true;
    }
    return false;
}

// What is looked for: the text in lower case for the names, as typed for the symbols, and the
// units it names as miv -c reads a unit word, where that is not by a name holding it (km, KM,
// GHz, meter): a name that holds the text is ranked by where it holds it.
struct Wanted {
    std::string lower;
    std::string_view typed;
    std::set<std::string> named;  // their names in lower case
};

Wanted wanted_of(const UnitModel& model, std::string_view text) {
    Wanted wanted{text::lower(text), text, {}};
    if (text.empty()) return wanted;
    for (const std::string& found : units_matching(model, text)) {
        std::vector<std::string> names{text::lower(found)};
        for (const ModelUnit& unit : model.units()) {
            if (text::lower(unit.name) != names.front()) continue;
            for (const std::string& other : unit.names) names.push_back(text::lower(other));
        }
        if (std::any_of(names.begin(), names.end(),
                        [&](const std::string& name) { return holds(name, wanted.lower); }))
            continue;
        wanted.named.insert(names.begin(), names.end());
    }
    return wanted;
}

bool named(const ConversionSearch::Unit& unit, const Wanted& wanted) {
    return wanted.named.count(unit.name) > 0;
}

bool starts_unit(const ConversionSearch::Unit& unit, const Wanted& wanted) {
    return starts(unit.name, wanted.lower) ||
           starts(unit.symbols, "\n" + std::string(wanted.typed)) || named(unit, wanted);
}

bool holds_unit(const ConversionSearch::Unit& unit, const Wanted& wanted) {
    return holds(unit.name, wanted.lower) || holds(unit.symbols, wanted.typed) ||
           named(unit, wanted);
}

}  // namespace

ConversionSearch::ConversionSearch(const std::vector<data_record>& records, const UnitModel& model)
    : model_(model) {
    // The symbols of each model unit, by each of its names in lower case.
    std::map<std::string, std::string> symbols_of;
    for (const ModelUnit& unit : model.units()) {
        std::string lines;
        for (const std::string& symbol : unit.symbols) lines += '\n' + symbol;
        if (lines.empty()) continue;
        symbols_of[text::lower(unit.name)] += lines;
        for (const std::string& name : unit.names) symbols_of[text::lower(name)] += lines;
    }
    const auto unit_of = [&symbols_of](const std::string& name) {
        Unit unit{text::lower(name), {}};
        if (const auto found = symbols_of.find(unit.name); found != symbols_of.end())
            unit.symbols = found->second;
        return unit;
    };
    haystacks_.reserve(records.size());
    for (const data_record& record : records) {
        haystacks_.push_back(
            {unit_of(record.from_unit), unit_of(record.to_unit), text::lower(record.category)});
    }
}

SearchMatches ConversionSearch::find(std::string_view text, std::size_t limit) const {
    const Wanted wanted = wanted_of(model_, text);
    enum Rank { from_start, from_unit, to_unit, category, ranks };
    std::array<std::vector<std::size_t>, ranks> ranked;
    for (std::size_t i = 0; i < haystacks_.size(); ++i) {
        const Haystack& h = haystacks_[i];
        if (starts_unit(h.from, wanted)) {
            ranked[from_start].push_back(i);
        } else if (holds_unit(h.from, wanted)) {
            ranked[from_unit].push_back(i);
        } else if (holds_unit(h.to, wanted)) {
            ranked[to_unit].push_back(i);
        } else if (holds(h.category, wanted.lower)) {
            ranked[category].push_back(i);
        }
    }
    SearchMatches matches;
    for (const std::vector<std::size_t>& part : ranked) {
        matches.records.insert(matches.records.end(), part.begin(), part.end());
    }
    // Nothing holds it whole: "mi km" is From by its first part and To by its second, split at
    // any of its blanks ("degrees f degrees c" too). Parts that start their names come first:
    // "feet ce" lists feet in centimetres before cubic feet in cubic centimetres.
    if (matches.records.empty()) {
        std::vector<std::pair<Wanted, Wanted>> splits;
        for (std::size_t blank = text.find(' '); blank != std::string_view::npos;
             blank = text.find(' ', blank + 1)) {
            const std::string_view first = text.substr(0, blank);
            const std::string_view second = text.substr(blank + 1);
            if (first.empty() || second.empty()) continue;
            splits.emplace_back(wanted_of(model_, first), wanted_of(model_, second));
        }
        std::array<std::vector<std::size_t>, 4> by_parts;
        for (std::size_t i = 0; i < haystacks_.size(); ++i) {
            const Haystack& h = haystacks_[i];
            std::optional<std::size_t> best;
            for (const auto& [first, second] : splits) {
                if (!holds_unit(h.from, first) || !holds_unit(h.to, second)) continue;
                const std::size_t rank =
                    (starts_unit(h.from, first) ? 0 : 2) + (starts_unit(h.to, second) ? 0 : 1);
                best = std::min(best.value_or(rank), rank);
            }
            if (best) by_parts[*best].push_back(i);
        }
        for (const std::vector<std::size_t>& part : by_parts) {
            matches.records.insert(matches.records.end(), part.begin(), part.end());
        }
    }
    matches.total = matches.records.size();
    if (matches.records.size() > limit) matches.records.resize(limit);
    return matches;
}

}  // namespace miv
