/*
 * Cuts each line at its first tab and copies the two trimmed sides, so the entries outlive the
 * bytes they came from.
 */
#include "formats/symbol_list.h"

#include "platform/files/dos_files.h"
#include "platform/text/blanks.h"

namespace miv {

std::vector<UnitSymbol> read_symbol_list(std::string_view bytes) {
    std::vector<UnitSymbol> symbols;
    dos::TextLines lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        const std::size_t tab = line.find('\t');
        // Only a "#" in the first column marks a comment; after a blank it begins a symbol.
        if (line.starts_with('#') || tab == std::string_view::npos) continue;
        const std::string_view symbol = trim_blanks(line.substr(0, tab));
        const std::string_view unit = trim_blanks(line.substr(tab + 1));
        if (!symbol.empty() && !unit.empty())
            symbols.push_back({std::string(symbol), std::string(unit)});
    }
    return symbols;
}

}  // namespace miv
