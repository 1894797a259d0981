// The unit model shipped beside the tables (miv.unt): every unit with its dimension, its exact
// size in SI units, its names and its symbols. What miv -c, --list and --units convert with:
// between two units of one dimension the ratio of their sizes is exact.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace miv {

inline constexpr std::string_view kUnitModelFile = "miv.unt";

// The bases of a dimension, in the model's order: the SI's seven and information, angle and
// the counted dots of pictures, each of its own.
inline constexpr std::array<std::string_view, 10> kDimensionBases = {
    "m", "kg", "s", "A", "K", "mol", "cd", "bit", "rad", "px"};
using Dimension = std::array<int, kDimensionBases.size()>;

// "m kg s-2" as the model writes a dimension; "1" for a pure number.
std::string dimension_text(const Dimension& dimension);

enum class UnitPrefixes { none, si, binary };

struct ModelUnit {
    std::string name;  // as the tables write it: "miles (statute)"
    std::string kind;  // "length", "fuel economy", ...
    Dimension dimension{};
    std::string size;    // exact, in SI units of the dimension: "201168/125"
    std::string offset;  // a temperature scale's: SI is (value + offset) x size
    UnitPrefixes prefixes = UnitPrefixes::none;
    std::vector<std::string> names;    // other names people use: "mile", "statute mile"
    std::vector<std::string> symbols;  // in their letter case: "mi"
};

struct UnitModelData;

// The model as read, with its lookups; a copy shares them.
class UnitModel {
public:
    UnitModel();  // no units
    const std::vector<ModelUnit>& units() const;
    // The same model taking only the units whose names are given (a table's units); a
    // prefixed unit counts when its whole name is among them (kilometres for km).
    UnitModel limited_to(const std::vector<std::string>& names) const;
    const UnitModelData& data() const { return *data_; }

private:
    explicit UnitModel(std::shared_ptr<const UnitModelData> data);
    friend std::optional<UnitModel> read_unit_model(std::string_view, std::string&);
    std::shared_ptr<const UnitModelData> data_;
};

// The model's text: comment lines (#) and one unit a line of eight tab-separated fields. A line
// that cannot be read gives nothing, and error says which.
std::optional<UnitModel> read_unit_model(std::string_view bytes, std::string& error);

}  // namespace miv
