// Finding conversions by any part of a name: the search of INDEX narrows, as the user types,
// the conversions of the tables whose From or To unit, category or a symbol of either unit
// contains the text, in any letter case.
//
//   const ConversionSearch search(records, read_symbol_list(bytes));
//   const SearchMatches found = search.find("fahr", kMaxGroupRecords);
//   found.records ...  // indexes into records, best first
//   found.total        // every match, also those past the limit
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formats/data_record.h"
#include "formats/symbol_list.h"

namespace miv {

struct SearchMatches {
    std::vector<std::size_t> records;  // at most the limit asked for
    std::size_t total = 0;             // how many match in all
};

class ConversionSearch {
public:
    ConversionSearch(const std::vector<data_record>& records,
                     const std::vector<UnitSymbol>& symbols);

    // The records that hold text (any letter case), best first: those whose From unit (its name
    // or a symbol) starts with it, then those whose From unit holds it, then the To unit, then
    // the category; each part in the order of records. When nothing holds the whole text in one
    // name, a text of two parts at a blank ("feet ce", "mi km") finds the records whose From
    // unit holds the first and To unit the second. An empty text matches every record.
    // All of the matching is here, so a better one can take its place whole.
    SearchMatches find(std::string_view text, std::size_t limit) const;

private:
    // A record's names in lower case; a unit's name and its symbols each on a line of their
    // own, so that a match never runs from one into the next.
    struct Haystack {
        std::string from;
        std::string to;
        std::string category;
    };
    std::vector<Haystack> haystacks_;
};

}  // namespace miv
