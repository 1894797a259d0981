// miv -c on the unit model: any two units of one kind, exactly, as people type them (symbols in
// their letter case, prefixes, compounds, sums, unit lists, fractions). A table of the user's
// own in the MIV folder keeps its pairs: its factor is the user's word.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "oneshot/oneshot.h"
#include "oneshot/unit_catalog.h"
#include "units/unit_conversion.h"
#include "units/unit_model.h"

namespace miv {

// The shipped tables' names: a table of the MIV folder by another name is the user's own.
bool is_shipped_table(const std::string& file_name);

// The first model found in the folders (miv.unt, any letter case). Nothing, and error, when
// none is there or it cannot be read.
std::optional<UnitModel> load_unit_model(const std::vector<std::filesystem::path>& folders,
                                         std::string& error);

// The model limited to the units of a catalog's conversions (--table NAME).
UnitModel model_of_tables(const UnitModel& model, const UnitCatalog& catalog);

class ModelResolver : public UnitResolver {
public:
    // own_tables: the conversions of the user's own tables, tried first by their pairs.
    ModelResolver(UnitModel model, const UnitCatalog& own_tables, std::optional<int> fraction);
    ResolvedConversion resolve(const UnitWords& words, std::ostream& err) const override;
    ResolvedConversion resolve_all(const std::vector<std::string>& words,
                                   std::ostream& err) const override;
    std::optional<int> convert_whole(const OneShotRequest& request, bool decimal_comma,
                                     std::string& lines, std::ostream& err) const override;
    std::vector<std::string> unit_words() const override;

private:
    // The user's tables' route for the words, and a warning where it parts from the model.
    ResolvedConversion own_route(const UnitWords& words, std::ostream& err) const;
    ResolvedConversion planned(const std::string& text, std::ostream& err) const;

    UnitModel model_;
    const UnitCatalog& own_;
    CatalogResolver own_resolver_;
    std::optional<int> fraction_;
    // Request lines repeat their units: each set of words is read once.
    mutable UnitPlanCache plans_;
};

// --list WORDS: the catalog's conversions whose From or To is the unit the words name, as -c
// matches them (a symbol in its letter case). False, and the reason on err, when they name none.
bool list_matching(const UnitCatalog& catalog, const UnitModel& model, const std::string& words,
                   std::ostream& out, std::ostream& err);

// --units [KIND]: every unit with its symbols, kind, dimension and exact size, one a line,
// tab-separated (for grep); with a kind, its units only. False when no unit is of that kind.
bool list_units(const UnitModel& model, const std::string& kind, std::ostream& out);
// --units with no kind: the kinds, one a line, with their dimension and number of units.
void list_kinds(const UnitModel& model, std::ostream& out);

}  // namespace miv
