/*
 * Turns the text of a unit model into lookup tables and finds the units a typed word names.
 * read_unit_model fills parallel vectors of units, exact sizes and offsets, and multimaps from
 * symbols and names to an index into them. look_up_word tries one kind of match after another,
 * from exact symbols down to the start of a name, and stops at the first that yields units the
 * model admits. A match is an index with an optional prefix, from which size_of and name_of work.
 * Reading and lookup both build their keys with name_key, so a change there moves both sides
 * together.
 */
#include "units/unit_model.h"

#include <algorithm>

#include "platform/text/letter_case.h"
#include "units/model_data.h"

namespace miv {
namespace units {
namespace {

// The SI prefixes (SI Brochure, 9th edition, 2019, with the four of 2022) and the binary ones
// of IEC 80000-13. Two-letter symbols first, so that "da" is found before "d".
constexpr Prefix kPrefixes[] = {
    {"da", "deca", 1, 0},   {"Ki", "kibi", 0, 10},   {"Mi", "mebi", 0, 20},  {"Gi", "gibi", 0, 30},
    {"Ti", "tebi", 0, 40},  {"Pi", "pebi", 0, 50},   {"Ei", "exbi", 0, 60},  {"Zi", "zebi", 0, 70},
    {"Yi", "yobi", 0, 80},  {"q", "quecto", -30, 0}, {"r", "ronto", -27, 0}, {"y", "yocto", -24, 0},
    {"z", "zepto", -21, 0}, {"a", "atto", -18, 0},   {"f", "femto", -15, 0}, {"p", "pico", -12, 0},
    {"n", "nano", -9, 0},   {"u", "micro", -6, 0},   {"m", "milli", -3, 0},  {"c", "centi", -2, 0},
    {"d", "deci", -1, 0},   {"h", "hecto", 2, 0},    {"k", "kilo", 3, 0},    {"M", "mega", 6, 0},
    {"G", "giga", 9, 0},    {"T", "tera", 12, 0},    {"P", "peta", 15, 0},   {"E", "exa", 18, 0},
    {"Z", "zetta", 21, 0},  {"Y", "yotta", 24, 0},   {"R", "ronna", 27, 0},  {"Q", "quetta", 30, 0},
};
// The shortest start of a name that is taken for the name.
constexpr std::size_t kShortestGuess = 4;

// A prefix with no power of two is decimal, which is how the table tells the two sorts apart. A
// binary unit takes kilo (ten is 3) and kibi (two is 10), but not hecto (ten is 2) or milli (ten
// is -3).
bool takes(UnitPrefixes prefixes, const Prefix& prefix) {
    switch (prefixes) {
        case UnitPrefixes::none:
            return false;
        case UnitPrefixes::si:
            return prefix.two == 0;
        case UnitPrefixes::binary:
            // Bits and bytes come in thousands and in powers of two, never in thousandths.
            return prefix.two != 0 || prefix.ten >= 3;
    }
    return false;
}

// The search resumes after the inserted text, so a replacement is not scanned again. from must not
// be empty, as an empty string is found at every position.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Expects one word in lower case: "inches" loses "es", "miles" loses "s", while "gauss" and
// "celsius" stay whole. A singular that happens to end in s is cut as well, which does no harm to
// a match because the model's names go through the same cut.
std::string_view singular(std::string_view word) {
    if (word == "feet") return "foot";
    if (word.ends_with("ches") || word.ends_with("shes")) return word.substr(0, word.size() - 2);
    if (word.size() > 3 && word.ends_with('s') && !word.ends_with("ss") && !word.ends_with("us"))
        return word.substr(0, word.size() - 1);
    return word;
}

}  // namespace

std::vector<std::string> split(std::string_view text, char separator);
std::optional<Dimension> read_dimension(std::string_view text);
std::vector<std::string> list_field(std::string_view text);

// Empty parts are kept: "a||b" gives three parts, and an empty text gives one empty part. At the
// last part end is npos, and substr cuts the overlong count to what is left.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Reads "m kg s-2" as powers 1, 1 and -2 at the places of m, kg and s in kDimensionBases, the
// others staying 0. An empty part, from an empty text or a doubled space, has no base and refuses
// the whole text.
std::optional<Dimension> read_dimension(std::string_view text) {
    Dimension dimension{};
    if (text == "1") return dimension;
    for (const std::string& part : split(text, ' ')) {
        std::size_t letters = 0;
        while (letters < part.size() && (std::isalpha(static_cast<unsigned char>(part[letters]))))
            ++letters;
        const std::string base = part.substr(0, letters);
        const auto* const at = std::find(kDimensionBases.begin(), kDimensionBases.end(), base);
        if (at == kDimensionBases.end()) return std::nullopt;
        int power = 1;
        if (letters < part.size()) {
            const std::string rest = part.substr(letters);
            if (rest.size() > 3 || rest.find_first_not_of("-0123456789") != std::string::npos ||
                rest == "-")
                return std::nullopt;
            power = std::stoi(rest);
        }
        // Powers are added, not set, so a base written twice counts twice: "m m" is the same as
        // "m2".
        dimension[static_cast<std::size_t>(at - kDimensionBases.begin())] += power;
    }
    return dimension;
}

// A lone "-" stands for an empty list; split alone would make it an entry named "-".
std::vector<std::string> list_field(std::string_view text) {
    if (text == "-") return {};
    return split(text, '|');
}

namespace {

// No set at all means no limit, while an empty set admits nothing. The name compared includes the
// prefix word, in lower case as limited_to stores it.
bool allowed(const UnitModelData& model, NamedUnit unit) {
    return !model.allowed || model.allowed->count(text::lower(name_of(model, unit)));
}

// The distinct units of a list (a prefixed table unit and the same unit by its own name are
// one: kilometres), those the model does not leave out.
std::vector<NamedUnit> kept(const UnitModelData& model, const std::vector<NamedUnit>& units) {
    std::vector<NamedUnit> result;
    for (const NamedUnit& unit : units) {
        if (!allowed(model, unit)) continue;
        // The first of equal units stays. The offset has to be compared too: kelvin and Celsius
        // degrees have the same dimension and size, and without it they would be merged into one.
        bool known = false;
        for (const NamedUnit& other : result) {
            known =
                known || (model.units[other.unit].dimension == model.units[unit.unit].dimension &&
                          size_of(model, other) == size_of(model, unit) &&
                          model.offsets[other.unit] == model.offsets[unit.unit]);
        }
        if (!known) result.push_back(unit);
    }
    return result;
}

// Counts the units only after kept has dropped repeats and those left out, so a word is ambiguous
// only between units that differ and are admitted.
WordLookup outcome(const UnitModelData& model, const std::vector<NamedUnit>& found) {
    WordLookup lookup;
    lookup.units = kept(model, found);
    if (lookup.units.empty()) return lookup;
    lookup.match = lookup.units.size() == 1 ? WordMatch::found : WordMatch::ambiguous;
    return lookup;
}

// A prefix is an index into kPrefixes, and -1 means none.
void add_all(std::vector<NamedUnit>& found, const std::unordered_multimap<std::string, int>& map,
             const std::string& key, int prefix = -1) {
    auto [begin, end] = map.equal_range(key);
    for (auto at = begin; at != end; ++at) found.push_back({at->second, prefix});
}

// Symbols in their case, then with a prefix; lower: the same in lower case.
std::vector<NamedUnit> by_symbol(const UnitModelData& model, std::string_view word, bool lower) {
    std::vector<NamedUnit> found;
    const auto& map = lower ? model.lower_symbols : model.symbols;
    const std::string typed = lower ? text::lower(word) : std::string(word);
    add_all(found, map, typed);
    // A whole symbol in its exact case wins over any split into prefix and symbol: where "ft" is a
    // symbol, femto with "t" is not tried. In lower case both readings are collected, since the
    // letter case that would decide is gone.
    if (!found.empty() && !lower) return found;
    for (std::size_t p = 0; p < std::size(kPrefixes); ++p) {
        const Prefix& prefix = kPrefixes[p];
        // In lower case milli and mega share the symbol "m", so "mw" can give both milliwatts and
        // megawatts; their sizes differ, and outcome then reports the word as ambiguous.
        const std::string symbol = lower ? text::lower(prefix.symbol) : std::string(prefix.symbol);
        // Something must be left after the prefix, so a prefix alone names no unit. The rest is
        // looked up as a bare symbol, which keeps a word to one prefix.
        if (typed.size() <= symbol.size() || !typed.starts_with(symbol)) continue;
        std::vector<NamedUnit> rest;
        add_all(rest, map, typed.substr(symbol.size()), static_cast<int>(p));
        for (const NamedUnit& unit : rest) {
            if (takes(model.units[unit.unit].prefixes, prefix)) found.push_back(unit);
        }
    }
    return found;
}

std::vector<NamedUnit> by_name(const UnitModelData& model, const std::string& key, bool base) {
    std::vector<NamedUnit> found;
    add_all(found, base ? model.base_names : model.names, key);
    return found;
}

// The key comes from name_key, so "Kilometers" arrives as "kilometre" and splits into "kilo" and
// "metre". Base names, without their closing parentheses, are tried only while nothing has been
// found.
std::vector<NamedUnit> by_prefixed_name(const UnitModelData& model, const std::string& key) {
    std::vector<NamedUnit> found;
    for (std::size_t p = 0; p < std::size(kPrefixes); ++p) {
        const Prefix& prefix = kPrefixes[p];
        if (key.size() <= prefix.word.size() || !key.starts_with(prefix.word)) continue;
        for (bool base : {false, true}) {
            std::vector<NamedUnit> rest = by_name(model, key.substr(prefix.word.size()), base);
            for (NamedUnit unit : rest) {
                if (takes(model.units[unit.unit].prefixes, prefix))
                    found.push_back({unit.unit, static_cast<int>(p)});
            }
            if (!found.empty()) break;
        }
    }
    return found;
}

// The one unit a name starts with: a one-word name decides between several.
std::vector<NamedUnit> by_start(const UnitModelData& model, const std::string& typed) {
    // A unit with several names that start alike is listed once. The caller accepts the result
    // only when a single unit is in it.
    std::vector<NamedUnit> found, one_word;
    for (const auto& [lower, unit] : model.spelled) {
        if (!lower.starts_with(typed)) continue;
        if (std::find(found.begin(), found.end(), NamedUnit{unit, -1}) == found.end())
            found.push_back({unit, -1});
        if (lower.find(' ') == std::string::npos &&
            std::find(one_word.begin(), one_word.end(), NamedUnit{unit, -1}) == one_word.end())
            one_word.push_back({unit, -1});
    }
    // Units left out by the model are dropped before counting, so they cannot make a start look
    // shared.
    found = kept(model, found);
    if (found.size() > 1 && kept(model, one_word).size() == 1) return kept(model, one_word);
    return found;
}

}  // namespace

// The fewest single-byte insertions, deletions and replacements that turn a into b, with one row
// kept in place of a full table. After i rounds, row[j] is the distance from the first i bytes of
// a to the first j of b. "ab" against "b" starts with the row 0 1, goes to 1 1, and ends at 2 1:
// the distance is 1.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // diagonal holds the previous round's row[j - 1], which the in-place update has already
        // overwritten by the time row[j] needs it.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The match is by letter case and anywhere in the text, so name_key puts the text in lower case
// first: "kilometers" becomes "kilometres".
std::string british_spelling(std::string text) {
    replace_all(text, "meter", "metre");
    replace_all(text, "liter", "litre");
    return text;
}

// "miles (statute)" gives "miles"; a name that does not end in a parenthesis comes back unchanged.
// The result is a view into the argument, so the argument's text must outlive it.
std::string_view base_name(std::string_view name) {
    if (name.ends_with(')')) {
        if (std::size_t open = name.rfind(" ("); open != std::string_view::npos)
            return name.substr(0, open);
    }
    return name;
}

// The form in which names are compared: "Nautical  Miles" becomes "nautical mile". The spelling is
// changed before the singular is taken, on text already in lower case, as both steps expect.
std::string name_key(std::string_view name) {
    const std::string compared = british_spelling(text::lower(name));
    // Each word singular, one space between: views of the text, one string made.
    std::string key;
    key.reserve(compared.size());
    const std::string_view text(compared);
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        // The last word has no space after it; taking the smaller of npos and the size makes at
        // reach the end and the loop stop.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (!key.empty()) key += ' ';
        key += singular(text.substr(at, end - at));
        at = end;
    }
    return key;
}

// Stays exact by scaling with whole numbers: kibi shifts 1 by 10 bits to 1024 and multiplies,
// while milli multiplies 1 by ten three times and divides by the 1000.
Rational size_of(const UnitModelData& model, NamedUnit unit) {
    Rational size = model.sizes[unit.unit];
    if (unit.prefix < 0) return size;
    const Prefix& prefix = kPrefixes[unit.prefix];
    Integer scale = 1;
    if (prefix.two) scale <<= prefix.two;
    for (int i = 0; i < std::abs(prefix.ten); ++i) scale *= 10;
    return prefix.ten < 0 ? Rational(size / scale) : Rational(size * scale);
}

std::string name_of(const UnitModelData& model, NamedUnit unit) {
    const std::string& name = model.units[unit.unit].name;
    return unit.prefix < 0 ? name : std::string(kPrefixes[unit.prefix].word) + name;
}

// Uses the first symbol listed, so the order of symbols in the model decides what is shown. A unit
// without symbols falls back to its full name.
std::string short_name_of(const UnitModelData& model, NamedUnit unit) {
    const ModelUnit& u = model.units[unit.unit];
    if (u.symbols.empty()) return name_of(model, unit);
    return unit.prefix < 0 ? u.symbols.front()
                           : std::string(kPrefixes[unit.prefix].symbol) + u.symbols.front();
}

// The order of the steps is the order of preference, and an ambiguous step ends the search just as
// a found one does. Text of several words is matched against names alone, since symbols, prefixes
// and guesses are for one word.
WordLookup look_up_word(const UnitModelData& model, std::string_view word, bool several_words) {
    if (!several_words) {
        if (WordLookup found = outcome(model, by_symbol(model, word, false));
            found.match != WordMatch::unknown)
            return found;
    }
    const std::string key = name_key(word);
    // Full names go before base names: if one unit lists "mile" as a name, that word finds it
    // without competing with another unit called "miles (nautical)".
    for (bool base : {false, true}) {
        if (WordLookup found = outcome(model, by_name(model, key, base));
            found.match != WordMatch::unknown)
            return found;
    }
    if (several_words) return {};
    if (WordLookup found = outcome(model, by_prefixed_name(model, key));
        found.match != WordMatch::unknown)
        return found;
    if (WordLookup found = outcome(model, by_symbol(model, word, true));
        found.match != WordMatch::unknown)
        return found;
    const std::string typed = text::lower(word);
    const bool letters =
        std::all_of(typed.begin(), typed.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (letters && typed.size() >= kShortestGuess) {
        const std::vector<NamedUnit> found = by_start(model, typed);
        // A start shared by several units is dropped rather than reported as ambiguous. The true
        // marks the match as made from the start of a name.
        if (found.size() == 1) return {WordMatch::found, found, true};
    }
    return {};
}

// A unit's score is its best distance over its names, each with and without the closing
// parentheses; symbols and prefixed forms are not measured. Fewer than count names come back when
// the model admits fewer units.
std::vector<std::string> nearest_unit_names(const UnitModelData& model, std::string_view word,
                                            std::size_t count) {
    const std::string typed = text::lower(word);
    std::vector<std::pair<std::size_t, int>> scored;
    for (int u = 0; u < static_cast<int>(model.units.size()); ++u) {
        if (!allowed(model, {u, -1})) continue;
        std::size_t best = std::string::npos;
        auto measure = [&](std::string_view name) {
            const std::string lower = text::lower(name);
            best = std::min({best, edit_distance(typed, lower),
                             edit_distance(typed, text::lower(base_name(name)))});
        };
        measure(model.units[u].name);
        for (const std::string& name : model.units[u].names) measure(name);
        scored.emplace_back(best, u);
    }
    // The stable sort leaves equally distant units in the model's order, so the same word gives
    // the same list.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> nearest;
    for (const auto& [distance, unit] : scored) {
        if (nearest.size() == count) break;
        nearest.push_back(model.units[unit].name);
    }
    return nearest;
}

// Each name and symbol is run back through look_up_word and listed only if it leads to this unit
// alone, so words that are ambiguous in this model are left out. A prefixed unit gets its name and
// short form, as in "kilometres (km)".
std::string selecting_words(const UnitModelData& model, NamedUnit unit) {
    const ModelUnit& u = model.units[unit.unit];
    std::string text = name_of(model, unit);
    if (unit.prefix >= 0) return text + " (" + short_name_of(model, unit) + ")";
    std::vector<std::string> words;
    for (const std::string& name : u.names) {
        const WordLookup alone = look_up_word(model, name, name.find(' ') != std::string::npos);
        if (alone.match == WordMatch::found && alone.units.front().unit == unit.unit)
            words.push_back(name);
    }
    for (const std::string& symbol : u.symbols) {
        const WordLookup alone = look_up_word(model, symbol, false);
        if (alone.match == WordMatch::found && alone.units.front().unit == unit.unit)
            words.push_back(symbol);
    }
    for (std::size_t i = 0; i < words.size(); ++i) text += (i == 0 ? ": " : ", ") + words[i];
    return text;
}

}  // namespace units

// The reverse of read_dimension: powers of 0 are skipped and a power of 1 is not written, so 1, 1
// and -2 give "m kg s-2". With no power left the text is "1".
std::string dimension_text(const Dimension& dimension) {
    std::string text;
    for (std::size_t i = 0; i < dimension.size(); ++i) {
        if (dimension[i] == 0) continue;
        if (!text.empty()) text += ' ';
        text += kDimensionBases[i];
        if (dimension[i] != 1) text += std::to_string(dimension[i]);
    }
    return text.empty() ? "1" : text;
}

UnitModel::UnitModel() : data_(std::make_shared<UnitModelData>()) {}
UnitModel::UnitModel(std::shared_ptr<const UnitModelData> data) : data_(std::move(data)) {}

const std::vector<ModelUnit>& UnitModel::units() const {
    return data_->units;
}

// Copies the data, lookups included, so the original keeps its own limit. The new set replaces an
// earlier one instead of narrowing it. units() still returns the full list, because the limit is
// applied when words are looked up.
UnitModel UnitModel::limited_to(const std::vector<std::string>& names) const {
    auto data = std::make_shared<UnitModelData>(*data_);
    auto allowed = std::make_shared<std::set<std::string>>();
    for (const std::string& name : names) allowed->insert(text::lower(name));
    data->allowed = std::move(allowed);
    return UnitModel(std::move(data));
}

std::optional<UnitModel> read_unit_model(std::string_view bytes, std::string& error) {
    auto data = std::make_shared<UnitModelData>();
    // Room for a unit a line, made once.
    const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    data->units.reserve(lines);
    data->sizes.reserve(lines);
    data->offsets.reserve(lines);
    data->spelled.reserve(lines * 2);
    for (auto* map : {&data->symbols, &data->lower_symbols, &data->names, &data->base_names})
        map->reserve(lines * 2);
    // The units of a kind stand together: a dimension is mostly the one of the line before.
    std::string_view last_dimension_text;
    Dimension last_dimension{};
    std::size_t number = 0;
    for (std::string_view rest = bytes; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Comments and empty lines are counted too, so the number in an error is the line's place
        // in the text.
        ++number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.starts_with('#')) continue;
        // Views of the line: the fields are copied only where the unit keeps them.
        std::array<std::string_view, 9> fields;
        // There is room for nine fields though eight are wanted: a line with too many reaches a
        // count of 9 and is refused, where eight places would hide the surplus.
        std::size_t count = 0;
        for (std::size_t start = 0; count < fields.size();) {
            const std::size_t tab = line.find('\t', start);
            fields[count++] = line.substr(start, tab - start);
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        // Returns nullopt for the caller to return in turn, so one bad line gives up the whole
        // model and the units read before it.
        auto fault = [&](std::string_view why) {
            error = "line " + std::to_string(number) + ": " + std::string(why);
            return std::nullopt;
        };
        if (count != 8) return fault("not eight fields");
        ModelUnit unit;
        unit.name = fields[0];
        unit.kind = fields[1];
        // The test for empty matters on the first unit: an empty field would equal the still empty
        // last text and pass as a pure number, where read_dimension refuses it.
        if (last_dimension_text.empty() || fields[2] != last_dimension_text) {
            const auto dimension = units::read_dimension(fields[2]);
            if (!dimension) return fault("no dimension \"" + std::string(fields[2]) + "\"");
            last_dimension_text = fields[2];
            last_dimension = *dimension;
        }
        unit.dimension = last_dimension;
        const auto size = units::fraction_from_text(fields[3]);
        const auto offset = units::fraction_from_text(fields[4]);
        // A size must be above zero, as conversion rests on the ratio of two sizes.
        if (!size || *size <= 0) return fault("no size \"" + std::string(fields[3]) + "\"");
        if (!offset) return fault("no offset \"" + std::string(fields[4]) + "\"");
        unit.size = fields[3];
        unit.offset = fields[4];
        if (fields[5] == "si") {
            unit.prefixes = UnitPrefixes::si;
        } else if (fields[5] == "bin") {
            unit.prefixes = UnitPrefixes::binary;
        } else if (fields[5] != "-") {
            return fault("no prefixes \"" + std::string(fields[5]) + "\"");
        }
        unit.names = units::list_field(fields[6]);
        unit.symbols = units::list_field(fields[7]);
        if (unit.name.empty()) return fault("no name");
        // The place this unit will take at the push_back below. The maps store it now, so sizes,
        // offsets and units must each gain exactly one entry per unit, in the same order.
        const int index = static_cast<int>(data->units.size());
        for (const std::string& symbol : unit.symbols) {
            data->symbols.emplace(symbol, index);
            data->lower_symbols.emplace(text::lower(symbol), index);
        }
        // "miles (statute)" is entered as "mile (statute)" among the names, "mile" among the base
        // names, and in plain lower case for by_start. Names that share a key, such as "mile" and
        // "miles", leave repeated entries for one unit, which kept later reduces to one.
        auto add_name = [&](const std::string& name) {
            data->names.emplace(units::name_key(name), index);
            data->base_names.emplace(units::name_key(units::base_name(name)), index);
            data->spelled.emplace_back(text::lower(name), index);
        };
        add_name(unit.name);
        for (const std::string& name : unit.names) add_name(name);
        data->sizes.push_back(*size);
        data->offsets.push_back(*offset);
        data->units.push_back(std::move(unit));
    }
    return UnitModel(std::move(data));
}

}  // namespace miv
