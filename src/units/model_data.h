// The model's lookups and the matching of one unit word, for the units room's own sources.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "units/exact.h"
#include "units/unit_model.h"

namespace miv {

struct UnitModelData {
    std::vector<ModelUnit> units;
    std::vector<units::Rational> sizes, offsets;
    std::unordered_multimap<std::string, int> symbols;        // in their letter case
    std::unordered_multimap<std::string, int> lower_symbols;  // in lower case
    std::unordered_multimap<std::string, int> names;          // name keys: names and spellings
    std::unordered_multimap<std::string, int> base_names;     // keys of names without brackets
    std::vector<std::pair<std::string, int>> spelled;  // every name in lower case, and its unit
    // The lower-case names a table limits the model to; empty: every unit.
    std::shared_ptr<const std::set<std::string>> allowed;
};

namespace units {

struct Prefix {
    std::string_view symbol, word;
    int ten = 0, two = 0;  // the power of ten or of two it stands for
};

// A unit that a word names: a model unit, perhaps with a prefix (-1: none).
struct NamedUnit {
    int unit = -1;
    int prefix = -1;
    friend bool operator==(const NamedUnit&, const NamedUnit&) = default;
};

Rational size_of(const UnitModelData& model, NamedUnit unit);
// "kilometres" for k and metres.
std::string name_of(const UnitModelData& model, NamedUnit unit);
// The symbol of a unit ("km"), or its name where it has none.
std::string short_name_of(const UnitModelData& model, NamedUnit unit);

// American spellings of lower-case text as the tables and the model write them: metre, litre.
std::string british_spelling(std::string text);
// The name without a bracketed qualifier at its end ("gallons (US)" is gallons).
std::string_view base_name(std::string_view name);
// A name as compared: lower case, British spelling ("meter" is metre), each word singular,
// single blanks.
std::string name_key(std::string_view name);
// How many letters must change, go or come to make b of a.
std::size_t edit_distance(std::string_view a, std::string_view b);

enum class WordMatch { found, ambiguous, unknown };

struct WordLookup {
    WordMatch match = WordMatch::unknown;
    std::vector<NamedUnit> units;  // found: one; ambiguous: the candidates
    bool guessed = false;          // found from the start of a name alone
};

// The unit a word names, from the first way of matching that finds any: its symbol in its
// letter case (also with a prefix: mW, GHz), a name or spelling in any case (also with a prefix
// word: gigahertz), the name without its bracket (gallon: US or imperial), a symbol in another
// case where that names one unit (KM), the start of one unit's name of 4 letters or more.
// A multi-word text (several words the user typed) is matched by names only.
WordLookup look_up_word(const UnitModelData& model, std::string_view word, bool several_words);

// Up to count unit names nearest in spelling to word.
std::vector<std::string> nearest_unit_names(const UnitModelData& model, std::string_view word,
                                            std::size_t count = 5);

// What selects the unit alone: its name, then its other names and symbols, for a candidate line.
std::string selecting_words(const UnitModelData& model, NamedUnit unit);

}  // namespace units
}  // namespace miv
