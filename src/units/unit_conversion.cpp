#include "units/unit_conversion.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <unordered_map>

#include "numbers/decimal_fixed.h"
#include "platform/text/letter_case.h"
#include "units/exact.h"
#include "units/model_data.h"

namespace miv {

using units::Integer;
using units::NamedUnit;
using units::Rational;

namespace {

// Bounds that keep every input small to work on: the text, brackets within brackets, a power,
// and the bits a size may grow to (m^99 of a 50-digit size is well inside).
constexpr std::size_t kLongestText = 1000;
constexpr int kDeepestBrackets = 20;
constexpr int kLargestPower = 99;
constexpr std::size_t kLargestBits = 60000;
// The most words a unit's name is looked for in ("points (desktop, 1/72 in)" is ten tokens).
constexpr std::size_t kLongestName = 12;
constexpr int kShownDigits = 16;
// The exponents of the doubles' decimal digits, subnormal ones included.
constexpr int kLowestExponent = -330, kHighestExponent = 310;

// The input in ASCII, with the column of each byte in the text as typed: µ is u, ² is ^2, ° is
// deg (°F is degF), Ω is ohm, · and × are *, ÷ is /.
struct Text {
    std::string bytes;
    // 1-based, in characters as typed; one past the end too. Empty for a text all ASCII, whose
    // columns are its bytes'.
    std::vector<std::size_t> columns;

    std::size_t column_of(std::size_t byte) const {
        if (columns.empty()) return std::min(byte, bytes.size()) + 1;
        return columns[std::min(byte, columns.size() - 1)];
    }
};

Text normalized(std::string_view typed) {
    static constexpr std::pair<std::string_view, std::string_view> kReplacements[] = {
        {"\xC2\xB5", "u"},       {"\xCE\xBC", "u"},          {"\xC2\xB2", "^2"},
        {"\xC2\xB3", "^3"},      {"\xC2\xB0", "deg"},        {"\xCE\xA9", "ohm"},
        {"\xE2\x84\xA6", "ohm"}, {"\xC3\x85", "AA"},         {"\xE2\x84\xAB", "AA"},
        {"\xE2\x84\x93", "L"},   {"\xE2\x80\xB0", "permil"}, {"\xC2\xB7", "*"},
        {"\xC3\x97", "*"},       {"\xC3\xB7", "/"},          {"\xE2\x8B\x85", "*"},
    };
    Text text;
    if (std::all_of(typed.begin(), typed.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        text.bytes = typed;
        return text;
    }
    text.bytes.reserve(typed.size());
    text.columns.reserve(typed.size() + 1);
    std::size_t column = 1;
    for (std::size_t at = 0; at < typed.size();) {
        bool replaced = false;
        // Every text replaced starts beyond ASCII.
        const bool ascii = static_cast<unsigned char>(typed[at]) < 0x80;
        for (const auto& [from, to] :
             ascii ? std::span<const std::pair<std::string_view, std::string_view>>()
                   : std::span(kReplacements)) {
            if (typed.substr(at).starts_with(from)) {
                text.bytes += to;
                text.columns.insert(text.columns.end(), to.size(), column);
                at += from.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            const unsigned char c = static_cast<unsigned char>(typed[at]);
            text.bytes += typed[at];
            text.columns.push_back(column);
            ++at;
            // The continuation bytes of a character typed share its column.
            while (c >= 0xC0 && at < typed.size() &&
                   (static_cast<unsigned char>(typed[at]) & 0xC0) == 0x80) {
                text.bytes += typed[at];
                text.columns.push_back(column);
                ++at;
            }
        }
        ++column;
    }
    text.columns.push_back(column);
    return text;
}

}  // namespace

// Of a name of its own, not file-local: a plan cache keeps a vector of them.
namespace unit_tokens {

enum class TokenKind { word, number, op };

struct Token {
    TokenKind kind = TokenKind::op;
    std::size_t begin = 0, end = 0;
    bool space_before = false;
    char op = 0;
};

}  // namespace unit_tokens

namespace {

using unit_tokens::Token;
using unit_tokens::TokenKind;

// The letters, digits and blanks of ASCII are the same in every locale: told apart without
// asking it; a byte beyond ASCII is the locale's to class.
bool letter(unsigned char c) {
    if (c >= 0x80) return std::isalpha(c) != 0;
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

bool digit_char(unsigned char c) {
    return c >= '0' && c <= '9';
}

bool blank_char(unsigned char c) {
    if (c >= 0x80) return std::isspace(c) != 0;
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool word_start(unsigned char c) {
    return letter(c) || c >= 0x80 || c == '_' || c == '%' || c == '\'' || c == '"';
}

bool word_inside(unsigned char c) {
    return letter(c) || digit_char(c) || c >= 0x80 || c == '_';
}

// Into tokens, whose room a caller may keep from one request to the next.
void tokens_of(const std::string& s, bool decimal_comma, std::vector<Token>& tokens) {
    tokens.clear();
    bool space = false;
    for (std::size_t at = 0; at < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[at]);
        if (blank_char(c)) {
            space = true;
            ++at;
            continue;
        }
        Token token;
        token.begin = at;
        token.space_before = space || tokens.empty();
        space = false;
        auto digit = [&](std::size_t i) {
            return i < s.size() && digit_char(static_cast<unsigned char>(s[i]));
        };
        const char point = decimal_comma ? ',' : '.';
        if (digit(at) || (s[at] == point && digit(at + 1))) {
            token.kind = TokenKind::number;
            while (digit(at)) ++at;
            if (at < s.size() && s[at] == point && digit(at + 1)) {
                ++at;
                while (digit(at)) ++at;
            }
            // An exponent only where digits follow: 1e3, 2.5E-7 (not 2 em).
            if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
                std::size_t next = at + 1;
                if (next < s.size() && (s[next] == '-' || s[next] == '+')) ++next;
                if (digit(next)) {
                    at = next;
                    while (digit(at)) ++at;
                }
            }
        } else if (c == '\'' || c == '"' || c == '%') {
            token.kind = TokenKind::word;  // the foot, the inch, percent
            ++at;
        } else if (word_start(c)) {
            token.kind = TokenKind::word;
            ++at;
            while (at < s.size()) {
                const unsigned char d = static_cast<unsigned char>(s[at]);
                const bool joined = (d == '-' || d == '\'') && at + 1 < s.size() &&
                                    letter(static_cast<unsigned char>(s[at + 1]));
                if (!word_inside(d) && !joined) break;
                ++at;
            }
        } else {
            token.kind = TokenKind::op;
            token.op = static_cast<char>(c);
            ++at;
        }
        token.end = at;
        tokens.push_back(token);
    }
}

// A side of a conversion: a size in SI units of its dimension.
struct Quantity {
    Rational size = 1;
    Dimension dimension{};
    bool single = false;  // one unit, as it is: a temperature scale converts with its offset
    NamedUnit unit;       // when single
};

struct Term {
    Rational value;
    Quantity unit;
    std::string written;                         // the units as typed
    std::size_t value_begin = 0, value_end = 0;  // the tokens of the value
};

enum class FailureRank { malformed, unknown, mismatch, ambiguous };

struct Failure {
    FailureRank rank = FailureRank::malformed;
    UnitRefusal refusal;
    std::string unknown;  // the word that names nothing: its nearest names are found at the end
};

// The words of one request as each split reads them again: looked up once.
class Lookups {
public:
    explicit Lookups(const UnitModelData& model) : model_(model) {}
    const units::WordLookup& operator()(const std::string& text, bool several_words) {
        std::string key = (several_words ? "+" : "-") + text;
        auto found = cache_.find(key);
        if (found == cache_.end())
            found = cache_.emplace(std::move(key), units::look_up_word(model_, text, several_words))
                        .first;
        return found->second;
    }

    // What a kept plan must know of every reading: the tokens of each run of words looked up
    // as one name, and the numbers read other than as values (sizes in units, powers).
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::vector<std::size_t> other_numbers;

private:
    const UnitModelData& model_;
    std::unordered_map<std::string, units::WordLookup> cache_;
};

class Parser {
public:
    Parser(const UnitModelData& model, Lookups& lookups, const Text& text,
           const std::vector<Token>& tokens, std::size_t begin, std::size_t end)
        : model_(model), lookups_(lookups), text_(text), tokens_(tokens), at_(begin), end_(end) {}

    std::vector<std::string> notes;
    bool negative_sum = false;  // a sum read with a minus before it

    bool done() const { return at_ >= end_; }

    // The value that starts here, as sum() reads it.
    Rational value_here() { return value(); }

    // VALUE UNITS [+] VALUE UNITS ...
    std::vector<Term> sum() {
        std::vector<Term> terms;
        bool negative = false;
        if (is_op('-')) {
            negative = true;
            negative_sum = true;
            ++at_;
        }
        while (true) {
            Term term;
            term.value_begin = at_;
            term.value = value();
            term.value_end = at_;
            const std::size_t first = at_;
            term.unit = expression(false);
            term.written = text_.bytes.substr(tokens_[first].begin,
                                              tokens_[at_ - 1].end - tokens_[first].begin);
            if (negative) term.value = -term.value;
            terms.push_back(term);
            if (done()) break;
            if (is_op('+')) {
                ++at_;
                continue;
            }
            if (tokens_[at_].kind == TokenKind::number) continue;
            fail_here("a value or + is wanted");
        }
        return terms;
    }

    // Units joined by +: a list, each part a unit expression.
    std::vector<std::pair<Quantity, std::string>> list() {
        std::vector<std::pair<Quantity, std::string>> parts;
        while (true) {
            const std::size_t first = at_;
            Quantity part = expression(true);
            const std::string written = text_.bytes.substr(
                tokens_[first].begin, tokens_[at_ - 1].end - tokens_[first].begin);
            parts.emplace_back(part, written);
            if (done()) break;
            if (is_op('+')) {
                ++at_;
                if (done()) fail_here("a unit is missing");
                continue;
            }
            fail_here("an operator is wanted");
        }
        return parts;
    }

    Quantity whole_expression() {
        Quantity q = expression(true);
        if (!done())
            fail_here(is_op(')') ? "a bracket closes that was not opened"
                                 : "an operator is wanted");
        return q;
    }

    [[noreturn]] void fail_here(std::string_view why) const {
        const std::size_t byte =
            done() ? (end_ == 0 ? 0 : tokens_[end_ - 1].end) : tokens_[at_].begin;
        fail_at(byte, why);
    }

    [[noreturn]] void fail_at(std::size_t byte, std::string_view why) const {
        Failure failure;
        failure.refusal.kind = UnitRefusalKind::malformed;
        failure.refusal.message =
            std::string(why) + " at column " + std::to_string(text_.column_of(byte));
        throw failure;
    }

private:
    bool is_op(char op) const {
        return !done() && tokens_[at_].kind == TokenKind::op && tokens_[at_].op == op;
    }
    bool is_word(std::string_view word) const {
        return !done() && tokens_[at_].kind == TokenKind::word &&
               text::lower(token_text(at_)) == word;
    }
    std::string token_text(std::size_t i) const {
        return text_.bytes.substr(tokens_[i].begin, tokens_[i].end - tokens_[i].begin);
    }

    Rational number() {
        const auto value = units::rational_from_decimal(token_text(at_), decimal_comma);
        if (!value) fail_here("the number is beyond the range of numbers");
        ++at_;
        return *value;
    }

    // A value: 5, 2.5, 1/2, 3 3/8.
    Rational value() {
        if (done() || tokens_[at_].kind != TokenKind::number) fail_here("a value is wanted");
        Rational x = number();
        auto kind_at = [&](std::size_t i, TokenKind kind) {
            return i < end_ && tokens_[i].kind == kind;
        };
        auto slash_at = [&](std::size_t i) {
            return kind_at(i, TokenKind::op) && tokens_[i].op == '/';
        };
        if (slash_at(at_) && !tokens_[at_].space_before && kind_at(at_ + 1, TokenKind::number)) {
            ++at_;
            return x / divisor();
        }
        if (kind_at(at_, TokenKind::number) && slash_at(at_ + 1) &&
            kind_at(at_ + 2, TokenKind::number)) {
            const Rational top = number();
            ++at_;
            return x + top / divisor();
        }
        return x;
    }

    Rational divisor() {
        const std::size_t where = tokens_[at_].begin;
        Rational below = number();
        if (below == 0) fail_at(where, "a division by zero");
        return below;
    }

    bool is_per() const { return is_word("per") && !name_run_matches(); }

    Quantity expression(bool number_first) {
        Quantity q = term(number_first);
        while (!done()) {
            const bool divide = is_op('/') || is_per();
            if (!divide && !is_op('*')) break;
            ++at_;
            if (done()) fail_here("a unit is missing");
            Quantity r = term(true);
            q = combine(q, r, divide ? -1 : 1);
        }
        return q;
    }

    Quantity term(bool number_first) {
        Quantity q = factor(number_first);
        while (!done()) {
            const Token& next = tokens_[at_];
            const bool juxtaposed = (next.kind == TokenKind::word && !is_per()) ||
                                    (next.kind == TokenKind::op && next.op == '(');
            if (!juxtaposed) break;
            q = combine(q, factor(false), 1);
        }
        return q;
    }

    Quantity factor(bool number_ok) {
        int power = 1;
        // At the end (an open bracket last) there is no token to point at: primary says so.
        std::size_t where = done() ? 0 : tokens_[at_].begin;
        if ((is_word("square") || is_word("cubic")) && !name_run_matches()) {
            power = is_word("square") ? 2 : 3;
            ++at_;
            if (done()) fail_here("a unit is missing");
        }
        Quantity q = primary(number_ok);
        if (is_op('^')) {
            where = tokens_[at_].begin;
            ++at_;
            int sign = 1;
            if (is_op('-') || is_op('+')) {
                sign = is_op('-') ? -1 : 1;
                ++at_;
            }
            if (done() || tokens_[at_].kind != TokenKind::number)
                fail_here("a whole power is wanted");
            lookups_.other_numbers.push_back(at_);
            const std::string digits = token_text(at_);
            if (digits.find_first_not_of("0123456789") != std::string::npos)
                fail_here("a whole power is wanted");
            if (digits.size() > 2 || std::stoi(digits) > kLargestPower)
                fail_here("the power is too large");
            power *= sign * std::stoi(digits);
            ++at_;
        }
        return power == 1 ? q : raised(q, power, where);
    }

    Quantity primary(bool number_ok) {
        if (done()) fail_here("a unit is missing");
        const Token& token = tokens_[at_];
        if (token.kind == TokenKind::op && token.op == '(') {
            if (++depth_ > kDeepestBrackets) fail_here("too many brackets within brackets");
            const std::size_t open = token.begin;
            ++at_;
            Quantity q = expression(true);
            if (!is_op(')')) fail_at(open, "a bracket is not closed");
            ++at_;
            --depth_;
            q.single = false;
            return q;
        }
        if (token.kind == TokenKind::number) {
            if (!number_ok) fail_here("a unit is wanted");
            lookups_.other_numbers.push_back(at_);
            Quantity q;
            q.size = number();
            if (q.size == 0) fail_at(token.begin, "a unit of size 0");
            return q;
        }
        if (token.kind != TokenKind::word) fail_here("a unit is missing");
        if (std::optional<Quantity> q = name_run()) return *q;
        return word();
    }

    // The longest run of tokens from here that is a unit's name of several words.
    std::optional<std::pair<std::size_t, units::WordLookup>> longest_name() const {
        const std::size_t last = std::min(end_, at_ + kLongestName);
        for (std::size_t stop = last; stop > at_ + 1; --stop) {
            const Token& end = tokens_[stop - 1];
            if (end.kind != TokenKind::word && !(end.kind == TokenKind::op && end.op == ')'))
                continue;
            const std::string run =
                text_.bytes.substr(tokens_[at_].begin, end.end - tokens_[at_].begin);
            if (run.find(' ') == std::string::npos) continue;
            lookups_.runs.emplace_back(at_, stop);
            const units::WordLookup& found = lookups_(run, true);
            if (found.match != units::WordMatch::unknown) return std::pair(stop, found);
        }
        return std::nullopt;
    }

    bool name_run_matches() const { return longest_name().has_value(); }

    std::optional<Quantity> name_run() {
        auto found = longest_name();
        if (!found) return std::nullopt;
        const std::string run = text_.bytes.substr(
            tokens_[at_].begin, tokens_[found->first - 1].end - tokens_[at_].begin);
        if (found->second.match == units::WordMatch::ambiguous) ambiguous(run, found->second);
        at_ = found->first;
        return of_unit(found->second.units.front());
    }

    Quantity word() {
        const std::string typed = token_text(at_);
        units::WordLookup found = lookups_(typed, false);
        int power = 1;
        if (found.match == units::WordMatch::unknown) {
            // m2, cm3, ft2: a power written after the symbol.
            std::size_t digits = typed.size();
            while (digits > 0 && std::isdigit(static_cast<unsigned char>(typed[digits - 1])))
                --digits;
            if (digits > 0 && digits < typed.size() && typed.size() - digits <= 2) {
                units::WordLookup stem =
                    units::look_up_word(model_, typed.substr(0, digits), false);
                if (stem.match != units::WordMatch::unknown && !stem.guessed) {
                    found = stem;
                    power = std::stoi(typed.substr(digits));
                }
            }
        }
        if (found.match == units::WordMatch::ambiguous) ambiguous(typed, found);
        if (found.match == units::WordMatch::unknown) {
            Failure failure;
            failure.rank = FailureRank::unknown;
            failure.refusal.kind = UnitRefusalKind::unknown;
            failure.refusal.message = "no unit is called \"" + typed + "\"";
            failure.unknown = typed;
            throw failure;
        }
        if (found.guessed)
            notes.push_back(typed + ": " + units::name_of(model_, found.units.front()));
        ++at_;
        Quantity q = of_unit(found.units.front());
        return power == 1 ? q : raised(q, power, tokens_[at_ - 1].begin);
    }

    [[noreturn]] void ambiguous(const std::string& typed, const units::WordLookup& found) const {
        Failure failure;
        failure.rank = FailureRank::ambiguous;
        failure.refusal.kind = UnitRefusalKind::ambiguous;
        failure.refusal.message = "\"" + typed + "\" is ambiguous; it could be:";
        for (const NamedUnit& unit : found.units)
            failure.refusal.lines.push_back(units::selecting_words(model_, unit));
        throw failure;
    }

    Quantity of_unit(NamedUnit unit) const {
        Quantity q;
        q.size = units::size_of(model_, unit);
        q.dimension = model_.units[unit.unit].dimension;
        q.single = true;
        q.unit = unit;
        return q;
    }

    Quantity checked(Quantity q) const {
        q.single = false;
        if (units::fraction_bits(q.size) > kLargestBits) fail_here("the units grow too large");
        for (int power : q.dimension) {
            if (std::abs(power) > kLargestPower) fail_here("the power is too large");
        }
        return q;
    }

    Quantity combine(const Quantity& a, const Quantity& b, int sign) const {
        Quantity q;
        q.size = sign > 0 ? Rational(a.size * b.size) : Rational(a.size / b.size);
        for (std::size_t i = 0; i < q.dimension.size(); ++i)
            q.dimension[i] = a.dimension[i] + sign * b.dimension[i];
        return checked(q);
    }

    Quantity raised(const Quantity& a, int power, std::size_t where) const {
        Quantity q;
        for (std::size_t i = 0; i < q.dimension.size(); ++i) {
            q.dimension[i] = a.dimension[i] * power;
            if (std::abs(q.dimension[i]) > kLargestPower) fail_at(where, "the power is too large");
        }
        Rational size = 1;
        for (int i = 0; i < std::abs(power); ++i) {
            size *= a.size;
            if (units::fraction_bits(size) > kLargestBits)
                fail_at(where, "the units grow too large");
        }
        q.size = power < 0 ? Rational(1 / size) : size;
        return checked(q);
    }

    const UnitModelData& model_;
    Lookups& lookups_;
    const Text& text_;
    const std::vector<Token>& tokens_;
    std::size_t at_, end_;
    int depth_ = 0;

public:
    bool decimal_comma = false;
};

bool is_scale(const UnitModelData& model, const Quantity& q) {
    return q.single && model.units[q.unit.unit].kind == "temperature";
}

Dimension inverse(Dimension d) {
    for (int& power : d) power = -power;
    return d;
}

std::string with_article(const std::string& kind) {
    const char first = kind.empty() ? 'x' : kind.front();
    const bool vowel = std::string_view("aeiou").find(first) != std::string_view::npos;
    return (vowel ? "an " : "a ") + kind;
}

// A unit's own kind; a compound's the first of its dimension in the model (m/s a speed).
std::string kind_of(const UnitModelData& model, const Quantity& q) {
    if (q.single) return with_article(model.units[q.unit.unit].kind);
    for (const ModelUnit& unit : model.units) {
        if (unit.dimension == q.dimension) return with_article(unit.kind);
    }
    return "of dimension " + dimension_text(q.dimension);
}

}  // namespace

struct UnitConversionData {
    enum class Mode { factor, scales, reciprocal };
    Mode mode = Mode::factor;
    std::optional<Rational> held;  // the source's SI value, when it held its values
    Rational source_size = 1, source_offset = 0;
    std::vector<std::pair<Rational, std::string>> targets;  // size and unit as written
    Rational target_offset = 0;
    Decimal factor, source_offset_decimal, target_offset_decimal;
    // The significant digits of a factor that is a short decimal (2.54: 3); 0 for any other.
    int factor_digits = 0;
    std::optional<int> fraction;
    std::vector<std::string> notes;

    // The value converted on exact fractions.
    UnitResult exact(const Rational& value) const;
};

namespace {

// The significant digits of x when it is a decimal of at most 15 of them; else 0.
int short_decimal_digits(const Rational& x) {
    Integer below = boost::multiprecision::denominator(x);
    int twos = 0, fives = 0;
    while (below % 2 == 0) below /= 2, ++twos;
    while (below % 5 == 0) below /= 5, ++fives;
    if (below != 1) return 0;
    const Integer digits = boost::multiprecision::numerator(x) *
                           pow(Integer(fives > twos ? 2 : 5), std::abs(twos - fives));
    std::string text = Integer(abs(digits)).str();
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    return text.size() <= 15 ? static_cast<int>(text.size()) : 0;
}

// The significant digits of the shortest text that reads back as the double.
int shortest_digits(double value) {
    char text[40];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    int digits = 0;
    for (const char* c = text; c != end.ptr && *c != 'e'; ++c) digits += *c >= '0' && *c <= '9';
    return digits;
}

// The 16 significant digits the screens show, rounded once from the exact value, as the
// double that holds them: 1852/3600 is 0.5144444444444444, not the ...445 of the nearest double.
std::optional<DecimalNumber> shown_digits(const Decimal& exact) {
    std::optional<DecimalNumber> nearest = rounded(exact);
    if (!nearest || exact == Decimal()) return nearest;
    // Mostly the nearest double's 16 digits are the exact value's: it lies within half a unit
    // of their last digit. Only where it does not are the 16 digits taken from the exact value
    // (the slower way, through its text).
    char digits[40];
    const auto end = std::to_chars(digits, digits + sizeof digits, nearest->value(),
                                   std::chars_format::scientific, kShownDigits - 1);
    const std::string_view text(digits, static_cast<std::size_t>(end.ptr - digits));
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    // Half a unit of the 16th digit, for every exponent a double has, made once.
    static const std::vector<Decimal> kHalfUnits = [] {
        std::vector<Decimal> halves;
        for (int power = kLowestExponent; power <= kHighestExponent; ++power)
            halves.emplace_back(std::string("5e") + std::to_string(power - kShownDigits));
        return halves;
    }();
    if (exponent < kLowestExponent || exponent > kHighestExponent)
        return rounded(Decimal(exact.scientific(kShownDigits - 1)));
    const Decimal shown(text);
    if (abs(decimal_difference(exact, shown)) < kHalfUnits[exponent - kLowestExponent])
        return nearest;
    return rounded(Decimal(exact.scientific(kShownDigits - 1)));
}

std::optional<double> rounded_double(const Rational& x) {
    const std::optional<DecimalNumber> r = shown_digits(units::decimal_from_rational(x));
    if (!r) return std::nullopt;
    return r->value();
}

std::string fraction_of(const Rational& x, int parts) {
    const Integer n = units::rounded_integer(x * parts);
    const Integer magnitude = abs(n);
    const Integer whole = magnitude / parts;
    Integer rest = magnitude % parts;
    Integer below = parts;
    const Integer common = gcd(rest, below);
    if (rest != 0) {
        rest /= common;
        below /= common;
    }
    std::string text = n < 0 ? "-" : "";
    if (whole != 0 || rest == 0) text += whole.str();
    if (rest != 0) text += (whole != 0 ? " " : "") + rest.str() + "/" + below.str();
    return text == "-0" ? "0" : text;
}

}  // namespace

UnitResult UnitConversionData::exact(const Rational& value) const {
    UnitResult result;
    Rational si;
    switch (mode) {
        case Mode::scales:
            si = (value + source_offset) * source_size;
            if (si < 0) {
                result.fault = ValueFault::below_absolute_zero;
                return result;
            }
            break;
        case Mode::reciprocal:
            if (value == 0) {
                result.fault = ValueFault::no_reciprocal;
                return result;
            }
            si = 1 / (value * source_size);
            break;
        case Mode::factor:
            si = value * source_size;
            break;
    }
    if (targets.size() == 1) {
        const Rational r = si / targets.front().first - target_offset;
        ResultPart part;
        const std::optional<double> shown = rounded_double(r);
        if (!shown) {
            result.fault = ValueFault::out_of_range;
            return result;
        }
        part.value = *shown;
        if (fraction) part.fraction = fraction_of(r, *fraction);
        result.parts.push_back(part);
        return result;
    }
    // A list: whole numbers of each unit but the last, which carries the rest.
    Rational rest = abs(si);
    std::vector<Integer> wholes;
    for (std::size_t i = 0; i + 1 < targets.size(); ++i) {
        const Integer n = units::whole_part(rest / targets[i].first);
        wholes.push_back(n);
        rest -= Rational(n) * targets[i].first;
    }
    Rational last = rest / targets.back().first;
    if (fraction) {
        // The nearest N-th may make a whole unit before it: 5 ft 12 in is 6 ft.
        const Rational step = targets[targets.size() - 2].first / targets.back().first;
        const Rational near = Rational(units::rounded_integer(last * *fraction)) / *fraction;
        if (near >= step && !wholes.empty()) {
            ++wholes.back();
            last = near - step;
        }
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        ResultPart part;
        part.unit = targets[i].second;
        const Rational amount = i + 1 < targets.size() ? Rational(wholes[i]) : last;
        const std::optional<double> shown = rounded_double(amount);
        if (!shown) {
            result.fault = ValueFault::out_of_range;
            return result;
        }
        part.value = *shown;
        if (fraction && i + 1 == targets.size()) part.fraction = fraction_of(amount, *fraction);
        result.parts.push_back(part);
    }
    if (si < 0) {
        result.parts.front().value = -result.parts.front().value;
        if (!result.parts.front().fraction.empty()) result.parts.front().fraction.insert(0, "-");
    }
    return result;
}

UnitConversion::UnitConversion(std::shared_ptr<const UnitConversionData> data)
    : data_(std::move(data)) {}

UnitConversion::UnitConversion(std::shared_ptr<const UnitConversionData> data, double answer)
    : data_(std::move(data)), answer_(answer) {}

bool UnitConversion::holds_value() const {
    return data_->held.has_value();
}

UnitResult UnitConversion::result() const {
    if (answer_) return {ValueFault::none, {ResultPart{*answer_, {}, {}}}};
    return data_->exact(data_->held.value_or(0));
}

const std::vector<std::string>& UnitConversion::notes() const {
    return data_->notes;
}

bool UnitConversion::single() const {
    return data_->targets.size() == 1 && !data_->fraction;
}

std::optional<DecimalNumber> UnitConversion::convert_one(const Decimal& value, double typed,
                                                         ValueFault& fault) const {
    const UnitConversionData& d = *data_;
    fault = ValueFault::none;
    Decimal exact;
    switch (d.mode) {
        case UnitConversionData::Mode::factor:
            exact = decimal_product(value, d.factor);
            break;
        case UnitConversionData::Mode::scales: {
            const Decimal shifted = decimal_sum(value, d.source_offset_decimal);
            if (shifted < Decimal()) {
                fault = ValueFault::below_absolute_zero;
                return std::nullopt;
            }
            exact = decimal_difference(decimal_product(shifted, d.factor), d.target_offset_decimal);
            break;
        }
        case UnitConversionData::Mode::reciprocal:
            if (value == Decimal()) {
                fault = ValueFault::no_reciprocal;
                return std::nullopt;
            }
            exact = decimal_quotient(d.factor, value);
            break;
    }
    std::optional<DecimalNumber> shown;
    // A short value by a short factor is a decimal of at most 16 digits: its nearest double
    // shows it as it is, and the check of the 16 digits is not needed. A value of at most 15
    // digits has them as its double's shortest text too: counted without making that text.
    const int value_digits = value.fast_digits();
    const bool short_product =
        d.factor_digits > 0 && typed != 0 &&
        (value_digits > 0 && value_digits <= 15 ? value_digits : shortest_digits(typed)) +
                d.factor_digits <=
            kShownDigits;
    if (isfinite(exact)) shown = short_product ? rounded(exact) : shown_digits(exact);
    if (!shown) fault = ValueFault::out_of_range;
    return shown;
}

UnitResult UnitConversion::convert(const Decimal& value) const {
    if (!single()) return data_->exact(units::rational_from_decimal(value));
    // One target: on the decimals, for speed, rounded once.
    UnitResult result;
    if (const auto shown = convert_one(value, 0, result.fault))
        result.parts.push_back({shown->value(), {}, {}});
    return result;
}

namespace {

struct Reading {
    std::shared_ptr<UnitConversionData> data;
};

}  // namespace

// Where a request's values stand and what each is multiplied by: what a plan of the same words
// needs of another line's values.
struct ValueTerms {
    struct One {
        std::size_t begin = 0, end = 0;  // the value's tokens
        Rational size;                   // its units' size
    };
    std::vector<One> terms;
    bool negative = false;
};

// A plan kept for the words of a request with its values left out.
struct KeptPlan {
    const UnitModelData* model = nullptr;
    std::size_t source_end = 0;
    std::vector<std::pair<std::size_t, std::string>> fixed_numbers;  // numbers not values
    // The runs of words looked up as a name that hold a value: no name, or no longer kept.
    std::vector<std::pair<std::size_t, std::size_t>> value_runs;
    ValueTerms values;
    std::shared_ptr<const UnitConversionData> data;
    // Each value's units against the one unit of the result, where the plan converts by
    // those ratios alone and each is a short decimal (ft to cm: 30.48); else empty.
    std::vector<units::ShortDecimal> ratios;
};

// A hash of texts that finds a key by a view of it, without a string made for the lookup.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

struct UnitPlanCacheData {
    std::unordered_map<std::string, KeptPlan, TextHash, std::equal_to<>> plans;
    // Runs of words with values in them, and whether they name a unit ("litres per 100 km").
    std::unordered_map<std::string, bool, TextHash, std::equal_to<>> run_names;
    std::string key;                         // the words of the request being planned (plan_key)
    std::vector<unit_tokens::Token> tokens;  // and its tokens
};

namespace {

std::string side_name(const UnitModelData& model, const Quantity& q, const std::string& written) {
    return q.single ? units::name_of(model, q.unit) : "\"" + written + "\"";
}

[[noreturn]] void mismatch(const UnitModelData& model, const Quantity& a, const std::string& a_text,
                           const Quantity& b, const std::string& b_text) {
    Failure failure;
    failure.rank = FailureRank::mismatch;
    failure.refusal.kind = UnitRefusalKind::mismatch;
    const std::string first = side_name(model, a, a_text);
    // Names are plural but for those that have no plural (lux, hertz).
    const bool plural = a.single && units::name_key(first) != text::lower(first);
    failure.refusal.message = first + (plural ? " are " : " is ") + kind_of(model, a) + ", " +
                              side_name(model, b, b_text) + " " + kind_of(model, b);
    throw failure;
}

std::shared_ptr<UnitConversionData> read_split(const UnitModelData& model, Lookups& lookups,
                                               const Text& text, const std::vector<Token>& tokens,
                                               std::size_t source_end, std::size_t target_begin,
                                               bool with_value,
                                               const UnitConversionOptions& options,
                                               ValueTerms* value_terms = nullptr) {
    auto data = std::make_shared<UnitConversionData>();
    data->fraction = options.fraction;
    const std::string source_text =
        text.bytes.substr(tokens[0].begin, tokens[source_end - 1].end - tokens[0].begin);
    const std::string target_text = text.bytes.substr(
        tokens[target_begin].begin, tokens.back().end - tokens[target_begin].begin);

    Parser source(model, lookups, text, tokens, 0, source_end);
    source.decimal_comma = options.decimal_comma;
    Quantity from;
    Rational held;
    std::vector<Term> terms;
    if (with_value) {
        terms = source.sum();
        from = terms.front().unit;
        for (const Term& term : terms) {
            if (term.unit.dimension != from.dimension)
                mismatch(model, from, terms.front().written, term.unit, term.written);
            held += term.value * term.unit.size;
        }
        if (terms.size() > 1) from.single = false;
        if (value_terms) {
            value_terms->negative = source.negative_sum;
            for (const Term& term : terms)
                value_terms->terms.push_back({term.value_begin, term.value_end, term.unit.size});
        }
    } else {
        from = source.whole_expression();
    }
    Parser target(model, lookups, text, tokens, target_begin, tokens.size());
    target.decimal_comma = options.decimal_comma;
    const auto parts = target.list();
    const Quantity& to = parts.front().first;
    for (const auto& [part, written] : parts) {
        if (part.dimension != to.dimension) mismatch(model, to, written, part, written);
        data->targets.emplace_back(part.size, parts.size() > 1 ? written : std::string());
    }
    data->notes = source.notes;
    data->notes.insert(data->notes.end(), target.notes.begin(), target.notes.end());

    using Mode = UnitConversionData::Mode;
    const bool reciprocal = from.dimension != to.dimension &&
                            from.dimension == inverse(to.dimension) &&
                            from.dimension != Dimension{};
    const std::string& from_text = with_value ? terms.front().written : source_text;
    if (from.dimension != to.dimension && !reciprocal)
        mismatch(model, from, from_text, to, target_text);
    if (reciprocal && parts.size() > 1) mismatch(model, from, from_text, to, target_text);
    if (is_scale(model, from) && is_scale(model, to) && parts.size() == 1) {
        data->mode = Mode::scales;
        data->source_offset = model.offsets[from.unit.unit];
        data->target_offset = model.offsets[to.unit.unit];
    } else if (reciprocal) {
        data->mode = Mode::reciprocal;
        data->notes.push_back("(reciprocal)");
    }
    data->source_size = from.size;
    if (with_value) {
        // The sum is in SI already; a single scale keeps its own value for its offset.
        if (data->mode == Mode::scales) {
            data->held = terms.front().value;
        } else {
            data->held = held;
            data->source_size = 1;
        }
    }
    // The decimals of the values one a line; a request that holds its values needs none.
    if (with_value) return data;
    const Rational& target_size = data->targets.front().first;
    switch (data->mode) {
        case Mode::factor:
        case Mode::scales:
            data->factor = units::decimal_from_rational(data->source_size / target_size);
            break;
        case Mode::reciprocal:
            data->factor = units::decimal_from_rational(1 / (data->source_size * target_size));
            break;
    }
    if (data->mode == Mode::factor)
        data->factor_digits = short_decimal_digits(data->source_size / target_size);
    data->source_offset_decimal = units::decimal_from_rational(data->source_offset);
    data->target_offset_decimal = units::decimal_from_rational(data->target_offset);

    return data;
}

// The same for two readings that give the same results.
std::string signature(const UnitConversionData& d) {
    std::string text =
        std::to_string(static_cast<int>(d.mode)) + " " + units::fraction_text(d.source_size) + " " +
        units::fraction_text(d.source_offset) + " " + units::fraction_text(d.target_offset) + " " +
        (d.held ? units::fraction_text(*d.held) : std::string("-"));
    for (const auto& [size, written] : d.targets)
        text += " " + units::fraction_text(size) + " " + written;
    return text;
}

bool is_connector(const Text& text, const Token& token) {
    if (token.kind != TokenKind::word) return false;
    const std::string word = text::lower(text.bytes.substr(token.begin, token.end - token.begin));
    return word == "to" || word == "in";
}

// The most plans a cache keeps; past it, it starts again.
constexpr std::size_t kKeptPlans = 256;

// The request's tokens with every number left out, and the options that change a reading.
// Written into key, whose room is kept from one request to the next.
void plan_key(const Text& text, const std::vector<Token>& tokens,
              const UnitConversionOptions& options, std::string& key) {
    key = options.decimal_comma ? ',' : '.';
    key += std::to_string(options.fraction.value_or(0));
    key += options.fraction ? 'f' : '-';
    // Each token is at most three bytes more than its text: made in place, then kept.
    const std::size_t start = key.size();
    key.resize(start + text.bytes.size() + 3 * tokens.size());
    char* at = key.data() + start;
    for (const Token& token : tokens) {
        *at++ = '\x01';
        if (token.space_before) *at++ = ' ';
        if (token.kind == TokenKind::number) {
            *at++ = '\x02';
        } else {
            at = std::copy(text.bytes.begin() + static_cast<std::ptrdiff_t>(token.begin),
                           text.bytes.begin() + static_cast<std::ptrdiff_t>(token.end), at);
        }
    }
    key.resize(static_cast<std::size_t>(at - key.data()));
}

// Whether a number's digits are all 0: a value that could divide by zero in another reading.
bool zero_number(std::string_view number) {
    for (char c : number) {
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') return false;
    }
    return true;
}

// The numbers that are a reading's values, by their token.
std::vector<std::size_t> value_numbers(const std::vector<Token>& tokens, const ValueTerms& values) {
    std::vector<std::size_t> numbers;
    for (const ValueTerms::One& term : values.terms) {
        for (std::size_t i = term.begin; i < term.end; ++i) {
            if (tokens[i].kind == TokenKind::number) numbers.push_back(i);
        }
    }
    return numbers;
}

std::string token_text(const Text& text, const Token& token) {
    return text.bytes.substr(token.begin, token.end - token.begin);
}

std::string_view run_view(const Text& text, const std::vector<Token>& tokens,
                          std::pair<std::size_t, std::size_t> run) {
    return std::string_view(text.bytes)
        .substr(tokens[run.first].begin, tokens[run.second - 1].end - tokens[run.first].begin);
}

// Whether none of the runs that hold values names a unit: with other values one might ("litres
// per 100 km"), and the words read another way.
bool runs_name_nothing(UnitPlanCacheData& cache, const UnitModelData& model, const Text& text,
                       const std::vector<Token>& tokens,
                       const std::vector<std::pair<std::size_t, std::size_t>>& runs) {
    for (const auto& run : runs) {
        const std::string_view words = run_view(text, tokens, run);
        auto found = cache.run_names.find(words);
        if (found == cache.run_names.end()) {
            if (cache.run_names.size() >= kKeptPlans * 16) cache.run_names.clear();
            const bool names =
                units::look_up_word(model, words, true).match != units::WordMatch::unknown;
            found = cache.run_names.emplace(std::string(words), names).first;
        }
        if (found->second) return false;
    }
    return true;
}

// The ratios a kept plan's quick sum multiplies its values by: each value's units to the
// result's one unit, when the plan converts by them alone (no offset, reciprocal, list or
// fraction) and every one is a short decimal. Empty otherwise.
std::vector<units::ShortDecimal> quick_ratios(const UnitConversionData& data,
                                              const ValueTerms& values) {
    using Mode = UnitConversionData::Mode;
    if (data.mode != Mode::factor || data.targets.size() != 1 || data.fraction ||
        data.source_size != 1 || data.target_offset != 0)
        return {};
    std::vector<units::ShortDecimal> ratios;
    for (const ValueTerms::One& term : values.terms) {
        const auto ratio = units::short_decimal(term.size / data.targets.front().first);
        if (!ratio || ratio->negative) return {};
        ratios.push_back(*ratio);
    }
    return ratios;
}

// 128 bits: room for the product of two short decimals. (__extension__: the compilers' own
// type, which -Wpedantic would name.)
__extension__ using Wide = unsigned __int128;

// 10^n on 128 bits, for n up to 38.
Wide wide_power_of_ten(int n) {
    Wide power = 1;
    for (int i = 0; i < n; ++i) power *= 10;
    return power;
}

// The decimal digits of a 128-bit number, written from at; where they end.
char* wide_digits(Wide n, char* at) {
    constexpr std::uint64_t kNineteen = 10000000000000000000ULL;  // 10^19
    if (n < kNineteen) return std::to_chars(at, at + 20, static_cast<std::uint64_t>(n)).ptr;
    at = wide_digits(n / kNineteen, at);
    auto low = static_cast<std::uint64_t>(n % kNineteen);
    for (int i = 18; i >= 0; --i, low /= 10) at[i] = static_cast<char>('0' + low % 10);
    return at + 19;
}

// A kept plan's answer for values that are short decimals (5 ft 11 in): the sum of each value
// times its ratio, exact on 128-bit integers, rounded once to the shown digits as the exact
// fractions round it. Nothing where a value is of another form or the sum does not fit: the
// fractions then take it.
std::optional<double> quick_sum(const KeptPlan& kept, const Text& text,
                                const std::vector<Token>& tokens, bool decimal_comma) {
    Wide sum = 0;
    int exponent = 0;
    for (std::size_t i = 0; i < kept.values.terms.size(); ++i) {
        const ValueTerms::One& term = kept.values.terms[i];
        if (term.end != term.begin + 1) return std::nullopt;  // 3 3/8, 1/2
        const Token& token = tokens[term.begin];
        const auto value = units::short_decimal_from_text(
            std::string_view(text.bytes).substr(token.begin, token.end - token.begin),
            decimal_comma);
        if (!value) return std::nullopt;
        const units::ShortDecimal& ratio = kept.ratios[i];
        // Two factors below 10^19 each: the product is below 10^38, which 128 bits hold.
        Wide product = static_cast<Wide>(value->coefficient) * ratio.coefficient;
        int power = value->exponent + ratio.exponent;
        if (product == 0) continue;
        if (sum == 0) {
            sum = product;
            exponent = power;
            continue;
        }
        // Brought to the lower power of ten, then added, each step checked for room.
        if (power > exponent) {
            std::swap(product, sum);
            std::swap(power, exponent);
        }
        const int shift = exponent - power;
        if (shift > 38) return std::nullopt;
        const Wide scale = wide_power_of_ten(shift);
        if (sum > ~Wide(0) / scale) return std::nullopt;
        sum *= scale;
        exponent = power;
        if (sum > ~Wide(0) - product) return std::nullopt;
        sum += product;
    }
    if (sum == 0) return 0.0;
    // Digits that a double holds exactly, by a power of ten that it holds exactly: rounded once,
    // to the nearest double.
    if (sum < (Wide(1) << 53)) {
        if (const auto magnitude = exactly_scaled(static_cast<std::uint64_t>(sum), exponent)) {
            if (!std::isnormal(*magnitude)) return std::nullopt;
            return kept.values.negative ? -*magnitude : *magnitude;
        }
    }
    // "-18034e-2": the sign, the digits without their trailing zeros, the power of ten.
    char decimal[64];
    char* end = decimal;
    if (kept.values.negative) *end++ = '-';
    end = wide_digits(sum, end);
    int significant = static_cast<int>(end - decimal) - (kept.values.negative ? 1 : 0);
    while (end[-1] == '0') --end, --significant, ++exponent;
    *end++ = 'e';
    end = std::to_chars(end, decimal + sizeof decimal, exponent).ptr;
    double value = 0;
    if (significant <= kShownDigits) {
        // Its own digits are the shown ones: the nearest double holds them.
        if (std::from_chars(decimal, end, value).ec != std::errc()) return std::nullopt;
    } else {
        const std::optional<DecimalNumber> shown =
            shown_digits(Decimal(std::string_view(decimal, end)));
        if (!shown) return std::nullopt;
        value = shown->value();
    }
    // Beyond the range or below the normal doubles: the fractions' own way says so.
    if (!std::isnormal(value)) return std::nullopt;
    return value;
}

// The kept plan of the same words with this request's values; nothing where the request is
// not of the same words or its values do not read as values alone.
std::optional<UnitPlanning> kept_planning(UnitPlanCacheData& cache, const KeptPlan& kept,
                                          const UnitModelData& model, const Text& text,
                                          const std::vector<Token>& tokens,
                                          const UnitConversionOptions& options) {
    if (kept.model != &model) return std::nullopt;
    for (const auto& [i, number] : kept.fixed_numbers) {
        if (text.bytes.compare(tokens[i].begin, tokens[i].end - tokens[i].begin, number) != 0)
            return std::nullopt;
    }
    if (!runs_name_nothing(cache, model, text, tokens, kept.value_runs)) return std::nullopt;
    if (!kept.ratios.empty()) {
        if (const std::optional<double> answer =
                quick_sum(kept, text, tokens, options.decimal_comma)) {
            UnitPlanning planning;
            planning.conversion.emplace(kept.data, *answer);
            return planning;
        }
    }
    Lookups lookups(model);
    Rational held;
    bool first = true;
    try {
        for (const ValueTerms::One& term : kept.values.terms) {
            Parser parser(model, lookups, text, tokens, term.begin, kept.source_end);
            parser.decimal_comma = options.decimal_comma;
            Rational value = parser.value_here();
            if (kept.values.negative) value = -value;
            // A single scale keeps its own value for its offset, as the fresh reading does.
            if (kept.data->mode == UnitConversionData::Mode::scales) {
                if (first) held = value;
            } else {
                held += value * term.size;
            }
            first = false;
        }
    } catch (const Failure&) {
        return std::nullopt;
    }
    auto data = std::make_shared<UnitConversionData>(*kept.data);
    data->held = held;
    UnitPlanning planning;
    planning.conversion.emplace(std::move(data));
    return planning;
}

UnitPlanning plan(const UnitModel& model, std::string_view typed, bool with_value,
                  const UnitConversionOptions& options, UnitPlanCacheData* cache) {
    UnitPlanning planning;
    if (typed.size() > kLongestText) {
        planning.refusal = {UnitRefusalKind::malformed, "the units are too long to read", {}};
        return planning;
    }
    const Text text = normalized(typed);
    std::vector<Token> own_tokens;
    std::vector<Token>& tokens = cache ? cache->tokens : own_tokens;
    tokens_of(text.bytes, options.decimal_comma, tokens);
    const UnitModelData& data = model.data();
    if (cache && with_value) {
        plan_key(text, tokens, options, cache->key);
        if (auto found = cache->plans.find(cache->key); found != cache->plans.end()) {
            if (auto kept = kept_planning(*cache, found->second, data, text, tokens, options))
                return std::move(*kept);
        }
    }

    struct Split {
        std::size_t source_end, target_begin;
        bool connector;
    };
    std::vector<Split> splits;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        if (!tokens[i].space_before) continue;
        splits.push_back({i, i, false});
        if (is_connector(text, tokens[i]) && i + 1 < tokens.size() && tokens[i + 1].space_before)
            splits.push_back({i, i + 1, true});
    }
    if (splits.empty()) {
        planning.refusal = {
            UnitRefusalKind::malformed,
            with_value ? "VALUE FROM [to|in] TO is wanted" : "FROM [to|in] TO is wanted",
            {}};
        return planning;
    }

    Lookups lookups(data);
    std::vector<std::pair<std::shared_ptr<UnitConversionData>, bool>> readings;
    ValueTerms values;
    std::size_t values_end = 0;
    std::optional<Failure> best;
    bool best_connector = false;
    // A split cannot be read where the source ends in a number (a value with no unit after it)
    // or an operator, or the target starts with an operator or a number standing alone: tried
    // only for their reasons, when no other split reads.
    auto hopeless = [&](const Split& split) {
        const bool number_at_end = tokens[split.source_end - 1].kind == TokenKind::number;
        const bool number_first = tokens[split.target_begin].kind == TokenKind::number &&
                                  (split.target_begin + 1 == tokens.size() ||
                                   tokens[split.target_begin + 1].space_before);
        auto joining = [&](const Token& token) {
            return token.kind == TokenKind::op && token.op != '(' && token.op != ')';
        };
        const bool joined =
            joining(tokens[split.target_begin]) || joining(tokens[split.source_end - 1]);
        return number_at_end || number_first || joined;
    };
    // A hopeless split's reason is taken only where it says more (a higher rank).
    auto read = [&](const Split& split, bool second) {
        try {
            ValueTerms read_values;
            auto reading = read_split(data, lookups, text, tokens, split.source_end,
                                      split.target_begin, with_value, options, &read_values);
            readings.emplace_back(std::move(reading), split.connector);
            values = std::move(read_values);
            values_end = split.source_end;
        } catch (const Failure& failure) {
            const bool better =
                !best || failure.rank > best->rank ||
                (!second && failure.rank == best->rank && (split.connector || !best_connector));
            if (better) {
                best = failure;
                best_connector = split.connector;
            }
        }
    };
    for (const Split& split : splits) {
        if (!hopeless(split)) read(split, false);
    }
    if (readings.empty()) {
        const bool reasons = best.has_value();
        for (const Split& split : splits) {
            if (hopeless(split)) read(split, reasons);
        }
    }
    if (readings.empty()) {
        planning.refusal = best->refusal;
        if (!best->unknown.empty())
            planning.refusal.lines = units::nearest_unit_names(data, best->unknown);
        if (planning.refusal.kind == UnitRefusalKind::malformed)
            planning.refusal.message =
                "\"" + std::string(typed) + "\": " + planning.refusal.message;
        return planning;
    }
    // A reading with a connector before others, as the words said where TO begins.
    std::stable_sort(readings.begin(), readings.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [reading, connector] : readings) {
        if (readings.size() > 1 && signature(*reading) != signature(*readings.front().first)) {
            planning.refusal.kind = UnitRefusalKind::ambiguous;
            planning.refusal.message = "\"" + std::string(typed) +
                                       "\" can be read in more than one way: say \"to\" before "
                                       "the units to convert to";
            return planning;
        }
    }
    planning.conversion.emplace(readings.front().first);
    // One reading only, of values that read alike in any reading: the same words with other
    // values read the same way.
    if (cache && with_value && readings.size() == 1) {
        const std::vector<std::size_t> numbers = value_numbers(tokens, values);
        // Values read as values alone in every reading, none of them 0 (a divisor in some
        // reading might then fail here and not in the next line): the other readings then
        // fail for the same words whatever the values.
        const bool values_alone = std::none_of(numbers.begin(), numbers.end(), [&](std::size_t i) {
            return zero_number(token_text(text, tokens[i])) ||
                   std::find(lookups.other_numbers.begin(), lookups.other_numbers.end(), i) !=
                       lookups.other_numbers.end();
        });
        std::vector<std::pair<std::size_t, std::size_t>> value_runs;
        for (const auto& run : lookups.runs) {
            const bool holds = std::any_of(numbers.begin(), numbers.end(), [&](std::size_t i) {
                return run.first <= i && i < run.second;
            });
            if (holds && std::find(value_runs.begin(), value_runs.end(), run) == value_runs.end())
                value_runs.push_back(run);
        }
        if (values_alone && runs_name_nothing(*cache, data, text, tokens, value_runs)) {
            KeptPlan kept{&data,
                          values_end,
                          {},
                          std::move(value_runs),
                          std::move(values),
                          readings.front().first,
                          {}};
            kept.ratios = quick_ratios(*kept.data, kept.values);
            for (std::size_t i = 0; i < tokens.size(); ++i) {
                if (tokens[i].kind == TokenKind::number &&
                    std::find(numbers.begin(), numbers.end(), i) == numbers.end())
                    kept.fixed_numbers.emplace_back(
                        i, text.bytes.substr(tokens[i].begin, tokens[i].end - tokens[i].begin));
            }
            if (cache->plans.size() >= kKeptPlans) cache->plans.clear();
            cache->plans.insert_or_assign(cache->key, std::move(kept));
        }
    }
    return planning;
}

}  // namespace

UnitPlanning plan_unit_conversion(const UnitModel& model, std::string_view typed, bool with_value,
                                  const UnitConversionOptions& options) {
    return plan(model, typed, with_value, options, nullptr);
}

UnitPlanCache::UnitPlanCache() : data_(std::make_shared<UnitPlanCacheData>()) {}

UnitPlanning plan_unit_conversion(const UnitModel& model, std::string_view typed, bool with_value,
                                  const UnitConversionOptions& options, UnitPlanCache& cache) {
    return plan(model, typed, with_value, options, cache.data_.get());
}

std::vector<std::string> units_matching(const UnitModel& model, std::string_view word) {
    const units::WordLookup found =
        units::look_up_word(model.data(), word, word.find(' ') != std::string_view::npos);
    std::vector<std::string> names;
    for (const NamedUnit& unit : found.units) names.push_back(units::name_of(model.data(), unit));
    return names;
}

std::optional<FactorCheck> check_factor(const UnitModel& model, std::string_view from_unit,
                                        std::string_view to_unit, std::string_view factor_text) {
    const UnitModelData& data = model.data();
    auto find = [&](std::string_view name) -> int {
        for (std::size_t i = 0; i < data.units.size(); ++i) {
            const ModelUnit& unit = data.units[i];
            if (unit.name == name ||
                std::find(unit.names.begin(), unit.names.end(), name) != unit.names.end())
                return unit.kind == "temperature" ? -1 : static_cast<int>(i);
        }
        return -1;
    };
    const int from = find(from_unit), to = find(to_unit);
    if (from < 0 || to < 0 || data.units[from].dimension != data.units[to].dimension)
        return std::nullopt;
    const Rational exact = data.sizes[from] / data.sizes[to];
    FactorCheck check;
    check.model_ratio = rounded_double(exact).value_or(0);
    const std::size_t e = factor_text.find_first_of("eE");
    const std::string_view mantissa = factor_text.substr(0, e);
    const bool repeating = e != std::string_view::npos && mantissa.size() >= 4 &&
                           mantissa[mantissa.size() - 1] == mantissa[mantissa.size() - 2] &&
                           mantissa[mantissa.size() - 2] == mantissa[mantissa.size() - 3];
    const auto written = units::rational_from_decimal(factor_text);
    if (!written) return std::nullopt;
    Rational tolerance;
    if (repeating) {
        tolerance = exact / Rational(Integer(1000000000000000));  // a double's digits
    } else {
        // Half a unit of the last digit written.
        const std::size_t point = mantissa.find('.');
        long place =
            point == std::string_view::npos ? 0 : -static_cast<long>(mantissa.size() - point - 1);
        if (e != std::string_view::npos) place += std::stol(std::string(factor_text.substr(e + 1)));
        tolerance = units::rational_from_decimal("5e" + std::to_string(place - 1)).value_or(0);
    }
    check.agrees = abs(*written - exact) <= tolerance;
    return check;
}

}  // namespace miv
