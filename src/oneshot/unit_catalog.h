// What miv -c converts with: the conversions of the tables in the MIV folders, and the symbol
// list shipped beside them. Read straight from the files, so nothing is written and no index
// is needed.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "formats/data_record.h"
#include "formats/symbol_list.h"

namespace miv {

struct Conversion {
    data_record record;
    std::string table;  // the file it came from, as named in its folder
};

struct UnitCatalog {
    std::vector<Conversion> conversions;  // table by table, each in file order
    std::vector<UnitSymbol> symbols;
};

// The tables (*.dat, any letter case) of the folders, a table in an earlier folder hiding one of
// the same name (ignoring case) in a later one; with only_table, that table alone (".dat" added
// when the name has no extension). The symbol list is the first miv.sym found. A record whose
// factor cannot be read is left out. Returns an error text, empty on success: "no table ..."
// when there is none, else the folder or file that could not be listed or read, with the
// system's reason (a folder that is not there holds no tables). With reads, only the tables whose
// file name it takes are read; the others are found, but give no conversions.
std::string load_catalog(const std::vector<std::filesystem::path>& folders,
                         const std::string& only_table, UnitCatalog& catalog,
                         const std::function<bool(const std::string&)>& reads = {});

// The records of one table's text: fixed 108-byte records or plain lines in the columns.
std::vector<data_record> table_records(std::string_view bytes);

}  // namespace miv
