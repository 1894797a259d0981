// Finding conversions by any part of a name: the search of INDEX narrows, as the user types,
// the conversions of the tables whose From or To unit, category or a symbol of either unit
// contains the text. Names are matched in any letter case; symbols, as miv -c matches them,
// in their own (mW is the milliwatt, MW the megawatt).
//
//   const ConversionSearch search(records, model);  // the unit model, miv.unt
//   const SearchMatches found = search.find("fahr", kMaxGroupRecords);
//   found.records ...  // indexes into records, best first
//   found.total        // every match, also those past the limit
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formats/data_record.h"
#include "units/unit_model.h"

namespace miv {

struct SearchMatches {
    std::vector<std::size_t> records;  // at most the limit asked for
    std::size_t total = 0;             // how many match in all
};

class ConversionSearch {
public:
    ConversionSearch(const std::vector<data_record>& records, const UnitModel& model);

    // The records that hold text, best first: those whose From unit starts with it (its name
    // or a symbol, or it is the unit the text names as miv -c reads a unit word: km, GHz,
    // meter), then those whose From unit holds it, then the To unit, then the category; each
    // part in the order of records. When nothing holds the whole text in one name, a text of
    // two parts at a blank ("feet ce", "mi km") finds the records whose From unit holds the
    // first and To unit the second. An empty text matches every record.
    // All of the matching is here, so a better one can take its place whole.
    SearchMatches find(std::string_view text, std::size_t limit) const;

    // A unit of a record as it is searched: its name in lower case, its symbols in their case,
    // each on a line of their own so that a match never runs from one into the next.
    struct Unit {
        std::string name;     // lower case
        std::string symbols;  // "\nmi" for each symbol; empty: none
    };

private:
    struct Haystack {
        Unit from;
        Unit to;
        std::string category;  // lower case
    };
    UnitModel model_;
    std::vector<Haystack> haystacks_;
};

}  // namespace miv
