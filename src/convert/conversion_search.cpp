#include "convert/conversion_search.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "platform/text/letter_case.h"

namespace miv {

ConversionSearch::ConversionSearch(const std::vector<data_record>& records,
                                   const std::vector<UnitSymbol>& symbols) {
    // The symbols of each unit, by its name in lower case.
    std::map<std::string, std::vector<std::string>> symbols_of;
    for (const UnitSymbol& s : symbols)
        symbols_of[text::lower(s.unit)].push_back(text::lower(s.symbol));
    // A unit's name, then each of its symbols, a line each: nobody types a line end.
    const auto unit_lines = [&symbols_of](const std::string& unit) {
        std::string lines = text::lower(unit);
        if (const auto found = symbols_of.find(lines); found != symbols_of.end()) {
            for (const std::string& symbol : found->second) lines += '\n' + symbol;
        }
        return lines;
    };
    haystacks_.reserve(records.size());
    for (const data_record& record : records) {
        haystacks_.push_back({unit_lines(record.from_unit), unit_lines(record.to_unit),
                              text::lower(record.category)});
    }
}

SearchMatches ConversionSearch::find(std::string_view text, std::size_t limit) const {
    const std::string wanted = text::lower(text);
    const auto holds = [](const std::string& lines, std::string_view part) {
        return lines.find(part) != std::string::npos;
    };
    // At the start of the name or of one of the symbols.
    const auto starts = [](const std::string& lines, std::string_view part) {
        for (std::size_t at = lines.find(part); at != std::string::npos;
             at = lines.find(part, at + 1)) {
            if (at == 0 || lines[at - 1] == '\n') return true;
        }
        return false;
    };
    enum Rank { from_start, from_unit, to_unit, category, ranks };
    std::array<std::vector<std::size_t>, ranks> ranked;
    for (std::size_t i = 0; i < haystacks_.size(); ++i) {
        const Haystack& h = haystacks_[i];
        if (starts(h.from, wanted)) {
            ranked[from_start].push_back(i);
        } else if (holds(h.from, wanted)) {
            ranked[from_unit].push_back(i);
        } else if (holds(h.to, wanted)) {
            ranked[to_unit].push_back(i);
        } else if (holds(h.category, wanted)) {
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
        std::array<std::vector<std::size_t>, 4> by_parts;
        for (std::size_t i = 0; i < haystacks_.size(); ++i) {
            const Haystack& h = haystacks_[i];
            std::optional<std::size_t> best;
            for (std::size_t blank = wanted.find(' '); blank != std::string::npos;
                 blank = wanted.find(' ', blank + 1)) {
                const std::string_view first = std::string_view(wanted).substr(0, blank);
                const std::string_view second = std::string_view(wanted).substr(blank + 1);
                if (first.empty() || second.empty()) continue;
                if (!holds(h.from, first) || !holds(h.to, second)) continue;
                const std::size_t rank =
                    (starts(h.from, first) ? 0 : 2) + (starts(h.to, second) ? 0 : 1);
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
