#include "shell/calculator_entry.h"

#include <gtest/gtest.h>

#include "platform/text/cp437.h"
#include "shell/main_menu.h"
#include "shell/start_up.h"
#include "support/conversion_tables.h"
#include "support/fake_keyboard.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

struct MolkFromMenu {
    ScreenModel screen;
    FakeKeyboard keyboard;
    Application app{screen, keyboard};

    MolkFromMenu() { set_data_file_names(app.files, app.settings.data_file_base, "metric1.dat"); }
    void type(const std::string& text) {
        for (char c : text) keyboard.push(std::string(1, c));
    }
    void key(int scan_code) { keyboard.push(extended_key(scan_code)); }
    void expect_row(int row, const std::string& text, int first = 1) {
        keyboard.check([this, row, text, first] {
            std::string bytes;
            for (int c = first; c < first + static_cast<int>(text.size()) && c <= 80; ++c)
                bytes += static_cast<char>(screen.char_at(row, c));
            EXPECT_EQ(cp437_to_utf8(bytes).substr(0, text.size()), text) << "row " << row;
        });
    }
    // Row row holds text somewhere.
    void expect_has(int row, const std::string& text) {
        keyboard.check([this, row, text] {
            EXPECT_NE(screen.row_text(row).find(text), std::string::npos)
                << "row " << row << ": " << screen.row_text(row);
        });
    }
    void run() {
        try {
            run_main_menu(app);
        } catch (const KeyScriptExhausted&) {
        }
    }
};

// MOLK on the main menu: U and Esc both come back to it, and the next visit starts from the
// result of the last one.
TEST(CalculatorEntry, FromTheMainMenuUAndEscReturnThere) {
    MolkFromMenu m;
    m.type("m");
    m.expect_row(2, " MOLK 1.1 ", 2);
    m.type("7.5\r");
    m.type("u");
    m.expect_row(2, " MIV 1.4 ", 2);
    m.type("M");
    m.expect_row(17, " 7.5", 15);
    m.keyboard.push("\x1b");
    m.expect_row(2, " MIV 1.4 ", 2);
    m.expect_row(2, "INDEX", 14);
    m.run();
    EXPECT_TRUE(m.keyboard.done());
    EXPECT_EQ(m.app.calculator_start.value(), 7.5);
}

// K on the conversion screen: the calculator starts from the conversion result, U goes back to
// the conversion screen with its numbers, Esc to the conversion list.
TEST(CalculatorEntry, FromTheConversionScreen) {
    TempDir dir;
    ASSERT_TRUE(make_table("metric1.dat", {table_line("feet", "metres", "3.048E-01", "length")}));
    MolkFromMenu m;
    m.type("if\r");  // INDEX, the letter F, the first conversion
    m.type("3\r");
    m.expect_has(16, " .9144");
    m.type("k");
    m.expect_row(2, " MOLK 1.1 ", 2);
    m.expect_row(17, " .9144", 15);
    m.type("x10=");
    m.expect_row(17, " 9.144", 15);
    m.type("u");
    m.expect_row(2, " MIV 1.4 ", 2);
    m.expect_has(12, " 3 ");
    m.expect_has(16, " .9144");
    m.type("k");
    m.expect_row(17, " .9144", 15);
    m.keyboard.push("\x1b");
    m.expect_has(5, "feet »» metres");
    m.run();
    EXPECT_TRUE(m.keyboard.done());
}

// Where the locale's decimal point is a comma, as start-up found it, both screens' fields read
// 1,000 as one; elsewhere 0,125 is 0.125 and 1,000 a thousand.
TEST(CalculatorEntry, BothScreensReadCommasByTheStartUpsChoice) {
    TempDir dir;
    ASSERT_TRUE(make_table("metric1.dat", {table_line("feet", "metres", "3.048E-01", "length")}));
    for (const bool decimal_comma : {true, false}) {
        SCOPED_TRACE(decimal_comma ? "decimal comma" : "decimal point");
        MolkFromMenu m;
        m.app.decimal_comma = decimal_comma;
        m.type("if\r");
        m.type("1,000\r");
        m.expect_has(16, decimal_comma ? " .3048 " : " 304.8 ");
        m.type("0,125\r");
        m.expect_has(16, " .0381 ");
        m.type("k");
        m.type("1,000=");
        m.expect_row(17, decimal_comma ? " 1 " : " 1000 ", 15);
        m.run();
    }
}

}  // namespace
}  // namespace miv
