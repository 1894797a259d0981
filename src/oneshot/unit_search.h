// Finding the conversion that miv -c is asked for by two unit words, as people write them: a
// symbol (km, F), a unit's whole name in the plural or the singular (mile, feet), or a part of
// a name (fahr).
#pragma once

#include <string>
#include <vector>

#include "oneshot/unit_catalog.h"

namespace miv {

enum class SearchOutcome {
    found,      // conversion is the one to use
    ambiguous,  // the words fit conversions that give different results: candidates
    no_unit,    // a word names no unit: nearest holds the names closest in spelling
    no_pair,    // both words name units, but nothing converts the one into the other
};

// One conversion of a route; inverse: it is taken the other way (TO -> FROM), the value divided
// by its factor.
struct RouteStep {
    const Conversion* conversion = nullptr;
    bool inverse = false;
};
using Route = std::vector<RouteStep>;

// The unit names a route starts from and ends at.
const std::string& route_from(const Route& route);
const std::string& route_to(const Route& route);

struct UnitSearch {
    SearchOutcome outcome = SearchOutcome::no_unit;
    Route route;                       // found: the conversions to apply, in order
    std::vector<Route> candidates;     // ambiguous: one of each different result
    std::string word;                  // no_unit: the word that names nothing
    std::vector<std::string> nearest;  // no_unit, no_pair: up to five unit names
};

// The unit names a word stands for, from the first way of matching that finds any: the symbol
// list, the whole name (plural or singular, with or without its bracketed qualifier, "meter"
// read as "metre"), a part of a name (of three letters or more). A temperature scale stands for all
// its names (degrees Fahrenheit, Fahrenheit, degrees).
std::vector<std::string> units_named(const UnitCatalog& catalog, const std::string& word);

// A conversion in the asked direction when the tables have one; else the factor of one the
// other way round, inverted; else the fewest factors through units between (feet to
// kilometres to miles, where the table leaves out feet to miles), the shortest factor texts
// first, as they are the exact ones. Formulas are taken only as the tables give them.
UnitSearch find_conversion(const UnitCatalog& catalog, const std::string& from,
                           const std::string& to);

// Up to count names of names, nearest first in spelling to word (edit distance, ignoring case).
std::vector<std::string> nearest_names(const std::vector<std::string>& names,
                                       const std::string& word, std::size_t count = 5);

}  // namespace miv
