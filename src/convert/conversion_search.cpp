#include "convert/conversion_search.h"

#include "platform/files/dos_files.h"
#include "platform/text/blanks.h"
#include "platform/text/letter_case.h"

namespace miv {

UnitSymbols read_unit_symbols(std::string_view bytes) {
    UnitSymbols symbols;
    for (const std::string& line : dos::split_text_lines(bytes)) {
        const std::size_t tab = line.find('\t');
        if (line.starts_with('#') || tab == std::string::npos) continue;
        const std::string_view symbol = trim_blanks(std::string_view(line).substr(0, tab));
        const std::string_view unit = trim_blanks(std::string_view(line).substr(tab + 1));
        if (symbol.empty() || unit.empty()) continue;
        symbols[text::lower(unit)].emplace_back(text::lower(symbol));
    }
    return symbols;
}

ConversionSearch::ConversionSearch(const std::vector<data_record>& records,
                                   const UnitSymbols& symbols) {
    haystacks_.reserve(records.size());
    for (const data_record& record : records) {
        // Newlines keep a match from running across two names: nobody types one.
        Haystack h{text::lower(record.from_unit),
                   text::lower(record.to_unit) + '\n' + text::lower(record.category)};
        for (const std::string& unit : {h.from, text::lower(record.to_unit)}) {
            const auto found = symbols.find(unit);
            if (found == symbols.end()) continue;
            for (const std::string& symbol : found->second) h.rest += '\n' + symbol;
        }
        haystacks_.push_back(std::move(h));
    }
}

SearchMatches ConversionSearch::find(std::string_view text, std::size_t limit) const {
    const std::string wanted = text::lower(text);
    std::vector<std::size_t> by_from;
    std::vector<std::size_t> by_rest;
    for (std::size_t i = 0; i < haystacks_.size(); ++i) {
        if (haystacks_[i].from.find(wanted) != std::string::npos) {
            by_from.push_back(i);
        } else if (haystacks_[i].rest.find(wanted) != std::string::npos) {
            by_rest.push_back(i);
        }
    }
    SearchMatches matches;
    matches.total = by_from.size() + by_rest.size();
    matches.records = std::move(by_from);
    matches.records.insert(matches.records.end(), by_rest.begin(), by_rest.end());
    if (matches.records.size() > limit) matches.records.resize(limit);
    return matches;
}

}  // namespace miv
