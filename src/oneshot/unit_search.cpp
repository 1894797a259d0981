#include "oneshot/unit_search.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "convert/conversion_step.h"
#include "convert/temperature_conversion.h"
#include "numbers/decimal_number.h"
#include "platform/text/letter_case.h"
#include "units/model_data.h"

namespace miv {
namespace {

// A part of a name is looked for from three letters on: "k" is in too many names to mean one.
constexpr std::size_t kShortestPart = 3;
// Conversions chained at most for one request: enough to reach across a category of the
// shipped tables (horsepower to kilowatts to watts to BTU an hour).
constexpr int kMostSteps = 4;

// A table's name without a bracketed qualifier at its end ("miles (statute)" is miles) or the
// words after a comma ("Celsius, degrees" is Celsius).
std::string_view base_name(std::string_view name) {
    const std::string_view unbracketed = units::base_name(name);
    if (unbracketed.size() != name.size()) return unbracketed;
    return name.substr(0, name.find(", "));
}

std::vector<std::string> all_names(const UnitCatalog& catalog) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const Conversion& c : catalog.conversions) {
        for (const std::string* name : {&c.record.from_unit, &c.record.to_unit}) {
            if (seen.insert(*name).second) names.push_back(*name);
        }
    }
    return names;
}

// Each temperature scale named stands for every name of that scale in the formula records.
std::vector<std::string> with_scale_names(const UnitCatalog& catalog,
                                          std::vector<std::string> names) {
    std::set<TemperatureScale> scales;
    for (const Conversion& c : catalog.conversions) {
        if (!is_formula(c.record)) continue;
        for (const std::string* unit : {&c.record.from_unit, &c.record.to_unit}) {
            if (std::find(names.begin(), names.end(), *unit) != names.end())
                scales.insert(temperature_scale(*unit));
        }
    }
    scales.erase(TemperatureScale::none);
    if (scales.empty()) return names;
    for (const Conversion& c : catalog.conversions) {
        if (!is_formula(c.record)) continue;
        for (const std::string* unit : {&c.record.from_unit, &c.record.to_unit}) {
            if (scales.count(temperature_scale(*unit)) &&
                std::find(names.begin(), names.end(), *unit) == names.end())
                names.push_back(*unit);
        }
    }
    return names;
}

// Two conversions give the same results: the same factor, or the same pair of scales.
bool same_result(const Conversion& a, const Conversion& b) {
    if (is_formula(a.record) != is_formula(b.record)) return false;
    if (is_formula(a.record)) {
        return temperature_scale(a.record.from_unit) == temperature_scale(b.record.from_unit) &&
               temperature_scale(a.record.to_unit) == temperature_scale(b.record.to_unit);
    }
    return a.record.factor_text == b.record.factor_text ||
           decimal_from_factor(a.record.factor_text).exact() ==
               decimal_from_factor(b.record.factor_text).exact();
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<std::string> units_named(const UnitCatalog& catalog, const std::string& word) {
    const std::vector<std::string> names = all_names(catalog);
    std::vector<std::string> found;
    const std::string typed = text::lower(word);
    for (const UnitSymbol& s : catalog.symbols) {
        if (text::lower(s.symbol) == typed && contains(names, s.unit) && !contains(found, s.unit))
            found.push_back(s.unit);
    }
    if (found.empty()) {
        const std::string key = units::name_key(word);
        for (const std::string& name : names) {
            if (units::name_key(name) == key) found.push_back(name);
        }
        if (found.empty()) {
            for (const std::string& name : names) {
                if (units::name_key(base_name(name)) == key) found.push_back(name);
            }
        }
    }
    if (found.empty()) {
        const std::string part = units::british_spelling(typed);
        for (const std::string& name : names) {
            if (part.size() >= kShortestPart &&
                units::british_spelling(text::lower(name)).find(part) != std::string::npos)
                found.push_back(name);
        }
    }
    return with_scale_names(catalog, std::move(found));
}

std::vector<std::string> nearest_names(const std::vector<std::string>& names,
                                       const std::string& word, std::size_t count) {
    const std::string typed = text::lower(word);
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (const std::string& name : names) {
        // A short word is measured against the start of a long name as well as the whole.
        const std::string candidate = text::lower(name);
        std::size_t distance = units::edit_distance(typed, candidate);
        distance = std::min(distance, units::edit_distance(typed, text::lower(base_name(name))));
        scored.emplace_back(distance, name);
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> nearest;
    for (const auto& [distance, name] : scored) {
        if (nearest.size() == count) break;
        nearest.push_back(name);
    }
    return nearest;
}

const std::string& route_from(const Route& route) {
    const RouteStep& first = route.front();
    return first.inverse ? first.conversion->record.to_unit : first.conversion->record.from_unit;
}

const std::string& route_to(const Route& route) {
    const RouteStep& last = route.back();
    return last.inverse ? last.conversion->record.from_unit : last.conversion->record.to_unit;
}

namespace {

// The value 1 taken along the route, to compare routes by what they give.
double route_factor(const Route& route) {
    std::optional<DecimalNumber> value = decimal_from_text("1");
    for (const RouteStep& step : route) {
        if (!value) return 0;
        value = ConversionStep(step.conversion->record, step.inverse).apply(*value).value;
    }
    return value ? value->value() : 0;
}

bool same_route_result(const Route& a, const Route& b) {
    if (a.size() == 1 && b.size() == 1 && a[0].inverse == b[0].inverse)
        return same_result(*a[0].conversion, *b[0].conversion);
    // Through other units the factors are rounded differently: the same to 12 digits.
    const double x = route_factor(a), y = route_factor(b);
    return x == y || std::fabs(x - y) <= 1e-12 * std::max(std::fabs(x), std::fabs(y));
}

// How many significant characters the route's factor texts hold: fewer is more likely exact.
std::size_t route_length(const Route& route) {
    std::size_t length = 0;
    for (const RouteStep& step : route) length += step.conversion->record.factor_text.size();
    return length;
}

// Every conversion that starts (or, inverse, ends) at one of the names.
std::vector<RouteStep> steps_from(const UnitCatalog& catalog, const std::vector<std::string>& names,
                                  bool with_inverse) {
    std::vector<RouteStep> steps;
    for (const bool inverse : {false, true}) {
        if (inverse && !with_inverse) break;
        for (const Conversion& c : catalog.conversions) {
            if (inverse && is_formula(c.record)) continue;
            if (contains(names, inverse ? c.record.to_unit : c.record.from_unit))
                steps.push_back({&c, inverse});
        }
    }
    return steps;
}

std::vector<Route> direct_routes(const UnitCatalog& catalog,
                                 const std::vector<std::string>& sources,
                                 const std::vector<std::string>& targets, bool inverse) {
    std::vector<Route> routes;
    for (const Conversion& c : catalog.conversions) {
        if (inverse && is_formula(c.record)) continue;
        const Route route{{&c, inverse}};
        if (contains(sources, route_from(route)) && contains(targets, route_to(route)))
            routes.push_back(route);
    }
    return routes;
}

// The routes of the fewest steps (two or more, up to kMostSteps) from a source to a target
// name through other units, the best for each pair of ends: the shortest factor texts. Each
// level keeps one route to each unit it reaches from each source, so the search stays small.
std::vector<Route> chained_routes(const UnitCatalog& catalog,
                                  const std::vector<std::string>& sources,
                                  const std::vector<std::string>& targets) {
    // (source, unit reached) -> the best route there
    std::map<std::pair<std::string, std::string>, Route> level;
    std::set<std::pair<std::string, std::string>> seen;
    for (const RouteStep& first : steps_from(catalog, sources, true)) {
        if (is_formula(first.conversion->record)) continue;
        Route route{first};
        auto key = std::pair(route_from(route), route_to(route));
        seen.insert(key);
        auto [at, added] = level.try_emplace(key, route);
        if (!added && route_length(route) < route_length(at->second)) at->second = route;
    }
    for (int steps = 2; steps <= kMostSteps && !level.empty(); ++steps) {
        std::map<std::pair<std::string, std::string>, Route> next;
        for (const auto& [ends, route] : level) {
            for (const RouteStep& step : steps_from(catalog, {ends.second}, true)) {
                if (is_formula(step.conversion->record)) continue;
                Route longer = route;
                longer.push_back(step);
                auto key = std::pair(ends.first, route_to(longer));
                if (key.first == key.second || seen.count(key)) continue;
                auto [at, added] = next.try_emplace(key, longer);
                if (!added && route_length(longer) < route_length(at->second)) at->second = longer;
            }
        }
        std::vector<Route> found;
        for (const auto& [ends, route] : next) {
            seen.insert(ends);
            if (contains(targets, ends.second)) found.push_back(route);
        }
        if (!found.empty()) return found;
        level = std::move(next);
    }
    return {};
}

}  // namespace

UnitSearch find_conversion(const UnitCatalog& catalog, const std::string& from,
                           const std::string& to) {
    UnitSearch search;
    const std::vector<std::string> sources = units_named(catalog, from);
    const std::vector<std::string> targets = units_named(catalog, to);
    for (const auto& [word, named] : {std::pair(&from, &sources), std::pair(&to, &targets)}) {
        if (named->empty()) {
            search.outcome = SearchOutcome::no_unit;
            search.word = *word;
            search.nearest = nearest_names(all_names(catalog), *word);
            return search;
        }
    }
    for (int stage = 0; stage < 3 && search.candidates.empty(); ++stage) {
        const std::vector<Route> routes = stage < 2
                                              ? direct_routes(catalog, sources, targets, stage == 1)
                                              : chained_routes(catalog, sources, targets);
        for (const Route& route : routes) {
            bool known = false;
            for (const Route& candidate : search.candidates)
                known = known || same_route_result(candidate, route);
            if (!known) search.candidates.push_back(route);
        }
    }
    if (search.candidates.empty()) {
        // What the first word's units do convert to, nearest to the second word first.
        std::vector<std::string> reachable;
        for (const Conversion& c : catalog.conversions) {
            if (contains(sources, c.record.from_unit) && !contains(reachable, c.record.to_unit))
                reachable.push_back(c.record.to_unit);
        }
        search.outcome = SearchOutcome::no_pair;
        search.nearest = nearest_names(reachable, to);
        return search;
    }
    search.route = search.candidates.front();
    search.outcome =
        search.candidates.size() == 1 ? SearchOutcome::found : SearchOutcome::ambiguous;
    return search;
}

}  // namespace miv
