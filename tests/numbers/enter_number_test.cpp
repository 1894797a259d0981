/*
 * Plays scripted keys into enter_number on a headless screen and checks what comes back, what is
 * left on screen row 19 and how often the bell rang. A test sets up the entry options, queues a
 * whole key script and calls the function once; the call reads keys until one ends the entry. The
 * result replaces the one from the call before, while options and screen live as long as the
 * fixture. A script without an ending key ends in KeyScriptExhausted, which one test uses to look
 * at the field before a key is read.
 */
#include "numbers/enter_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/window_stack.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

const std::string kLeft = extended_key(keys::kLeft);
const std::string kDel = extended_key(keys::kDelete);
const std::string kF1 = extended_key(keys::kF1);
// Function keys are numbered in a row, so F1's code plus 8 is F9. The tests use it as a key that
// has no meaning in the field.
const std::string kF9 = extended_key(keys::kF1 + 8);

// The conversion screen's Input box: the field covers inner columns 8 to 29, screen row 19,
// columns 10 to 31; the number is shown from screen column 9.
struct EntryScreen : HeadlessScreen {
    DisplaySettings display;
    Window win = open_window(tk, At{2, 18}, Size{31, 1}, SaveUnder::erasable);
    // Offsets count from the window's corner at column 2, row 18: 2 + 7 gives screen column 9 for
    // the sign place, 18 + 1 gives row 19.
    NumberEntry entry{.window = &win, .column = 7, .row = 1};
    EnteredNumber typed;

    // Queues all keys before the call, because enter_number takes them from the keyboard while it
    // runs and returns only at an ending key.
    void run(const std::vector<std::string>& keys) {
        for (const auto& k : keys) keyboard.push(k);
        typed = enter_number(tk, display, entry);
    }
    // Reads one column before the field to two after it, so leftovers just past its end would
    // show. Only trailing blanks are cut: the first character is the sign place, blank for 4 and a
    // minus for -4.
    std::string field() const {
        std::string t = text(19, 9, 33);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    }
};

struct EntryCase {
    const char* name;
    std::vector<std::string> keys;
    const char* text;  // the text the number was read from
    double value;
    // Compared with field(), so it starts with the sign place: a blank or a minus.
    const char* shown;
    int bells = 0;
    bool first_sign = false;
    int field_length = 22;
    KeyResult ending = KeyResult::enter();
};

TEST(EnterNumber, KeyScripts) {
    const std::string e23(23, '1');
    // Rows that ring show which keys are refused: a sign is taken first only with first_sign, and
    // otherwise once, directly after E. Erasing brings the earlier state back: after 1, E,
    // backspace the text is "1", so a minus rings, while after 1, E, -, backspace a plus is
    // welcome again. E as the first key gets a 1 put before it. Overflow is no wrong key: 1E999
    // keeps its text, gives value 0 and its own ending, and does not ring.
    const EntryCase cases[] = {
        {"E5 means 1E5", {"E", "5", "\r"}, "1E5", 1e5, " 100000"},
        {"lower-case e", {"2", "e", "3", "\r"}, "2E3", 2000, " 2000"},
        {"sign alone", {"-", "\r"}, "-", 0, " 0", 0, true},
        {"leading sign allowed", {"-", "4", "\r"}, "-4", -4, "-4", 0, true},
        {"leading sign refused", {"-", "4", "\r"}, "4", 4, " 4", 1},
        {"second point", {"1", ".", ".", "5", "\r"}, "1.5", 1.5, " 1.5", 1},
        {"negative exponent", {"1", "E", "-", "5", "\r"}, "1E-5", 1e-5, " .00001"},
        {"one sign after E", {"1", "E", "-", "-", "5", "\r"}, "1E-5", 1e-5, " .00001", 1},
        {"erase over the sign", {"1", "E", "-", "\b", "+", "5", "\r"}, "1E+5", 1e5, " 100000"},
        {"erase over the E", {"1", "E", "\b", "-", "\r"}, "1", 1, " 1", 1},
        {"equals is plus", {"1", "E", "=", "5", "\r"}, "1E+5", 1e5, " 100000"},
        {"no sign after the exponent's digits",
         {"1", "E", "5", "-", "\r"},
         "1E5",
         1e5,
         " 100000",
         1},
        {"erased point", {"1", ".", kLeft, ".", "5", "\r"}, "1.5", 1.5, " 1.5"},
        {"del erases", {"1", "2", kDel, "3", "\r"}, "13", 13, " 13"},
        {"other keys ring", {"x", kF9, "7", "\r"}, "7", 7, " 7", 2},
        {"empty", {"\r"}, "", 0, " 0"},
        {"overflow",
         {"1", "E", "9", "9", "9", "\r"},
         "1E999",
         0,
         " 0",
         0,
         false,
         22,
         KeyResult::overflow()},
        {"erase nothing", {"\b", kLeft, "\r"}, "", 0, " 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each row, so the bell count starts at zero and no text of the row
        // before remains.
        EntryScreen s;
        s.entry.first_sign = c.first_sign;
        s.entry.field_length = c.field_length;
        s.run(c.keys);
        EXPECT_EQ(s.typed.key, c.ending);
        EXPECT_EQ(s.typed.text, c.text);
        EXPECT_DOUBLE_EQ(s.typed.value, c.value);
        EXPECT_EQ(s.field(), c.shown);
        EXPECT_EQ(s.screen.bell_count(), c.bells);
        // Column 10 is the first of the highlighted field, so normal colors there mean the field
        // was replaced by the plain number.
        EXPECT_TRUE(s.normal(19, 10)) << "the shown number is in normal colors";
    }
}

TEST(EnterNumber, CommasAndFractionsAsPeopleTypeThem) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        bool fractions;
        double value;
        const char* shown;
        int bells;
    };
    // A single comma is read by what stands around it: 1,000 is a thousand, but 0,125 is .125
    // although three digits follow, and 2,5 is 2.5. Text that cannot be read yet rings at Enter
    // and the entry goes on: "3 3" rings once, then "/8" completes it to 3 + 3/8 = 3.375. In "-1
    // 1/2" the sign covers the whole number, giving -1.5 and not -.5.
    const Case cases[] = {
        {"decimal comma", {"2", ",", "5", "\r"}, false, 2.5, " 2.5", 0},
        {"decimal comma after 0", {"0", ",", "1", "2", "5", "\r"}, false, .125, " .125", 0},
        {"thousands", {"1", ",", "0", "0", "0", "\r"}, false, 1000, " 1000", 0},
        {"thousands and point",
         {"1", ",", "0", "0", "0", ".", "5", "\r"},
         false,
         1000.5,
         " 1000.5",
         0},
        // Two decimal points ring at Enter and stay, to be taken back.
        {"two commas", {"2", ",", "5", ",", "1", "\r", "\b", "\b", "\r"}, false, 2.5, " 2.5", 1},
        {"point and comma",
         {"1", ".", "5", ",", "5", "\r", "\b", "\b", "\r"},
         false,
         1.5,
         " 1.5",
         1},
        {"fraction", {"3", "/", "8", "\r"}, true, .375, " .375", 0},
        {"mixed number", {"3", " ", "3", "/", "8", "\r"}, true, 3.375, " 3.375", 0},
        {"negative mixed", {"-", "1", " ", "1", "/", "2", "\r"}, true, -1.5, "-1.5", 0},
        {"half a fraction", {"3", " ", "3", "\r", "/", "8", "\r"}, true, 3.375, " 3.375", 1},
        {"blank and slash once, after a digit",
         {"3", " ", " ", "3", "/", "/", "8", "\r"},
         true,
         3.375,
         " 3.375",
         2},
        {"no fractions here", {"3", " ", "/", "8", "\r"}, false, 38, " 38", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryScreen s;
        s.entry.first_sign = true;
        s.entry.fractions = c.fractions;
        s.run(c.keys);
        EXPECT_EQ(s.typed.key, KeyResult::enter());
        EXPECT_DOUBLE_EQ(s.typed.value, c.value);
        EXPECT_EQ(s.typed.number.value(), s.typed.value);
        EXPECT_EQ(s.field(), c.shown);
        EXPECT_EQ(s.screen.bell_count(), c.bells);
    }
    // Where the locale's decimal point is a comma, 1,000 is one.
    EntryScreen comma_locale;
    comma_locale.entry.decimal_comma = true;
    // The same keys as in the thousands row, which gave 1000; here they read as 1.000.
    comma_locale.run({"1", ",", "0", "0", "0", "\r"});
    EXPECT_EQ(comma_locale.typed.value, 1);
    // A fraction enters its exact value: a third, three times, is one.
    EntryScreen third;
    third.entry.fractions = true;
    third.run({"1", "/", "3", "\r"});
    EXPECT_EQ(multiply(third.typed.number, decimal_from_text("3"))->value(), 1);
}

TEST(EnterNumber, TheTwentyThirdCharacterIsIgnoredSilently) {
    EntryScreen s;
    std::vector<std::string> keys(23, "1");
    keys.push_back("\r");
    // A full field differs from a wrong key: the extra digit is dropped without a bell. The 22
    // ones are then shown with 16 digits, and the exponent is 21 because one digit stands before
    // the point.
    s.run(keys);
    EXPECT_EQ(s.typed.text, std::string(22, '1'));
    EXPECT_EQ(s.screen.bell_count(), 0);
    EXPECT_EQ(s.field(), " 1.111111111111111E+21");
}

TEST(EnterNumber, FieldWhileTypingAndEsc) {
    EntryScreen s;
    s.entry.preset = "7.5";
    // The first digit replaces the preset instead of being added to it, so the field holds 12 and
    // not 7.512. Esc leaves these digits and the highlight standing, from column 10 to 31, but
    // returns an empty text.
    s.run({"1", "2", "\x1b"});
    EXPECT_EQ(s.typed.key, KeyResult::escape());
    EXPECT_EQ(s.typed.text, "") << "Esc enters nothing";
    EXPECT_EQ(s.text(19, 9, 33), " 12" + std::string(22, ' ')) << "typing removed the preset";
    EXPECT_TRUE(s.normal(19, 9));
    EXPECT_TRUE(s.highlighted(19, 10));
    EXPECT_TRUE(s.highlighted(19, 31));
    EXPECT_TRUE(s.normal(19, 32));
}

TEST(EnterNumber, PresetIsShownAndTakenOnEnter) {
    EntryScreen s;
    s.entry.preset = "7.5";
    s.entry.first_sign = true;
    s.entry.plain_ending_keys = {'S'};
    // Before the first key the preset stands at the start of the highlighted field.
    EXPECT_THROW(enter_number(s.tk, s.display, s.entry), KeyScriptExhausted);
    EXPECT_EQ(s.text(19, 9, 33), " 7.5" + std::string(21, ' '));
    EXPECT_TRUE(s.highlighted(19, 10));
    EXPECT_TRUE(s.highlighted(19, 31));
    // Enter with nothing typed reads the preset as if it had been typed.
    s.run({"\r"});
    EXPECT_EQ(s.typed.key, KeyResult::enter());
    EXPECT_EQ(s.typed.text, "7.5");
    EXPECT_EQ(s.typed.value, 7.5);
    EXPECT_EQ(s.field(), " 7.5");
}

TEST(EnterNumber, EndingKeysEndLikeEnter) {
    EntryScreen s;
    // Ending keys are given by code, 83 being S, and each case of a letter needs its own entry.
    // Extended keys have a separate list, where 59 is F1.
    s.entry.plain_ending_keys = {83, 115, 82, 114, 75, 107};
    s.entry.extended_ending_keys = {59, 60, 61, 62, 63};
    s.run({"1", "2", "S"});
    EXPECT_EQ(s.typed.text, "12");
    EXPECT_EQ(s.typed.key, KeyResult::plain('S'));
    EXPECT_EQ(s.typed.value, 12);
    // The result tells the ending key twice: as a KeyResult and as the raw key with its kind.
    EXPECT_EQ(s.typed.last_key, (Key{KeyKind::ordinary, 83}));
    EXPECT_EQ(s.field(), " 12");

    s.entry.extended_ending_keys = {59};
    s.run({"3", kF1});
    EXPECT_EQ(s.typed.text, "3");
    EXPECT_EQ(s.typed.key, KeyResult::extended(59));
    EXPECT_EQ(s.typed.last_key, (Key{KeyKind::extended, 59}));

    // Without the list S is only a wrong key.
    s.entry.plain_ending_keys.clear();
    s.run({"4", "S", "\r"});
    EXPECT_EQ(s.typed.text, "4");
    EXPECT_EQ(s.screen.bell_count(), 1);
}

TEST(EnterNumber, OneKeyPrompt) {
    EntryScreen s;
    s.entry.field_length = 1;
    // With a field of length 1 an ordinary character ends the entry at once, so the script needs
    // no Enter; y comes back as the key and not as text. F9 only rings and the wait goes on.
    s.run({kF9, "y"});
    EXPECT_EQ(s.typed.key, KeyResult::plain('y'));
    EXPECT_EQ(s.typed.text, "");
    EXPECT_EQ(s.screen.bell_count(), 1);
}

TEST(EnterNumber, ShowsWithTheCurrentSettings) {
    EntryScreen s;
    s.display.decimals = Decimals::two;
    s.display.exponential = true;
    s.run({"1", "2", "3", ".", "4", "5", "6", "\r"});
    // The settings round only what is shown: the value keeps all its digits while the screen has
    // 1.23E+02.
    EXPECT_EQ(s.typed.value, 123.456);
    EXPECT_EQ(s.field(), " 1.23E+02");
}

}  // namespace
}  // namespace miv
