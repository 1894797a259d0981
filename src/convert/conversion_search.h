// Finding conversions by any part of a name: the search of INDEX narrows, as the user types,
// the conversions of the current table whose From or To unit, category or a symbol of either
// unit contains the text, in any letter case.
//
//   const ConversionSearch search(records, read_symbol_list(bytes));
//   const SearchMatches found = search.find("fahr", kMaxGroupRecords);
//   found.records ...  // indexes into records, those that match by the From unit first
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

    // The records whose From or To unit, category or a symbol of either unit contains text (any
    // letter case); an empty text matches every record. Those whose From unit holds the text
    // come first, so "fahr" starts with what converts from Fahrenheit; each part keeps the
    // table's order.
    SearchMatches find(std::string_view text, std::size_t limit) const;

private:
    // Each record's From unit, and everything else it can be found by, in lower case.
    struct Haystack {
        std::string from;
        std::string rest;
    };
    std::vector<Haystack> haystacks_;
};

}  // namespace miv
