/*
 * Builds one lower-case text pair per record up front, so that a search is only a substring test
 * over them. The constructor joins each unit with its symbols by lower-cased name. find() then
 * returns positions in the records vector the object was built from, so its results fit only that
 * vector in that order.
 */
#include "convert/conversion_search.h"

#include <map>

#include "platform/text/letter_case.h"

namespace miv {

ConversionSearch::ConversionSearch(const std::vector<data_record>& records,
                                   const std::vector<UnitSymbol>& symbols) {
    // The symbols of each unit, by its name in lower case.
    std::map<std::string, std::vector<std::string>> symbols_of;
    for (const UnitSymbol& s : symbols)
        symbols_of[text::lower(s.unit)].push_back(text::lower(s.symbol));
    haystacks_.reserve(records.size());
    for (const data_record& record : records) {
        // Newlines keep a match from running across two names: nobody types one.
        Haystack h{text::lower(record.from_unit),
                   text::lower(record.to_unit) + '\n' + text::lower(record.category)};
        // A unit without listed symbols adds nothing, and the record can still be found by its
        // names and category.
        for (const std::string& unit : {h.from, text::lower(record.to_unit)}) {
            const auto found = symbols_of.find(unit);
            if (found == symbols_of.end()) continue;
            for (const std::string& symbol : found->second) h.rest += '\n' + symbol;
        }
        // Exactly one entry per record keeps haystack i in step with records[i].
        haystacks_.push_back(std::move(h));
    }
}

SearchMatches ConversionSearch::find(std::string_view text, std::size_t limit) const {
    const std::string wanted = text::lower(text);
    std::vector<std::size_t> by_from;
    std::vector<std::size_t> by_rest;
    for (std::size_t i = 0; i < haystacks_.size(); ++i) {
        // An empty text is found in every From unit, so all records land here in table order.
        if (haystacks_[i].from.find(wanted) != std::string::npos) {
            by_from.push_back(i);
        } else if (haystacks_[i].rest.find(wanted) != std::string::npos) {
            by_rest.push_back(i);
        }
    }
    SearchMatches matches;
    // Counted before the cut below, so the total includes matches past the limit.
    matches.total = by_from.size() + by_rest.size();
    matches.records = std::move(by_from);
    matches.records.insert(matches.records.end(), by_rest.begin(), by_rest.end());
    if (matches.records.size() > limit) matches.records.resize(limit);
    return matches;
}

}  // namespace miv
