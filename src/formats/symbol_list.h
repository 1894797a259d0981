// The symbol list shipped beside the tables: one "symbol TAB unit name" a line ("km" for
// kilometres, "F" for degrees Fahrenheit). The one reader of it, for the search of INDEX and
// for miv -c.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace miv {

inline constexpr std::string_view kUnitSymbolFile = "miv.sym";

struct UnitSymbol {
    std::string symbol;
    std::string unit;  // a unit name of the tables, as the list writes it
};

// The entries in the list's order, blanks around each side trimmed; lines starting with "#",
// lines without a tab and lines with an empty side are left out.
std::vector<UnitSymbol> read_symbol_list(std::string_view bytes);

}  // namespace miv
