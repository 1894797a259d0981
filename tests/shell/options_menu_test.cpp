/*
 * Plays whole sessions of the options menu from the main menu and checks the marks, the settings,
 * the window level and miv.cfg. Keys and checks go into one queue in FakeKeyboard first, and
 * nothing happens until run starts the menu, so a test body is a plan in the order it will be
 * played. A check placed between two keys sees the screen as it stands at that point, while lines
 * after run see only the end. Changes live in app.settings and reach the file only through Save
 * Options.
 */
#include "shell/options_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/files/dos_files.h"
#include "platform/text/cp437.h"
#include "shell/configuration.h"
#include "shell/main_menu.h"
#include "support/fake_keyboard.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

// The options menu entered from the main menu, headless, in a fresh folder whose miv.cfg holds
// the defaults.
struct OptionsMenu : ::testing::Test {
    TempDir dir;
    ScreenModel screen;
    FakeKeyboard keyboard;
    Application app{screen, keyboard};

    // Needs dir to be in place already, since reading in an empty folder writes miv.cfg. The
    // members are declared in that order for this reason.
    OptionsMenu() { read_configuration(app.tk, app.settings); }

    void key(char c) { keyboard.push(std::string(1, c)); }
    void press(int scan_code) { keyboard.push(extended_key(scan_code)); }
    void down(int times) {
        for (int i = 0; i < times; ++i) press(keys::kDown);
    }
    void enter() { key(keys::kEnter); }
    void escape() { key(keys::kEscape); }
    // Option n of the list on screen: down to it and Enter.
    void choose(int n) {
        // Counts from the first record, so the highlight must be there when the keys are played.
        // Calls can follow one another because a menu that is drawn again starts at its first
        // record.
        down(n - 1);
        enter();
    }
    void then(std::function<void()> f) { keyboard.check(std::move(f)); }
    // Runs MIV's main menu through every planned key and check; ends waiting for one more key.
    void run() {
        // The exception alone does not show that the plan was finished, so done is checked as
        // well.
        EXPECT_THROW(run_main_menu(app), KeyScriptExhausted);
        EXPECT_TRUE(keyboard.done());
    }

    // Collects one byte for each column in code page 437 and converts at the end, so columns are
    // counted before characters grow to several bytes.
    std::string text(int row, int first = 1, int last = kScreenColumns) const {
        std::string bytes;
        for (int c = first; c <= last; ++c) bytes += static_cast<char>(screen.char_at(row, c));
        return cp437_to_utf8(bytes);
    }
    // Record n of a list in a window at column 33, row 4.
    std::string record(int n, int width = 28) const { return text(4 + n, 34, 33 + width); }
    static std::string padded(const std::string& text, std::size_t width = 28) {
        std::size_t columns = 0;  // » takes two bytes in UTF-8 and one column
        // Counts the bytes that begin a character and skips continuation bytes. "»» Printer On"
        // has 15 bytes but 13 columns, so it gets 15 blanks to fill 28. The text must not be wider
        // than width, or the unsigned subtraction below wraps round.
        for (unsigned char c : text) columns += (c & 0xC0) != 0x80;
        return text + std::string(width - columns, ' ');
    }
    bool highlighted(int row, int column) const {
        const Cell& cell = screen.cell(row, column);
        return cell.text == app.tk.highlight().text &&
               cell.background == app.tk.highlight().background;
    }
};

TEST_F(OptionsMenu, TheDefaultsAreMarked) {
    key('o');
    run();
    const char* expected[] = {
        "   Number Of Decimals",
        "   Exponential Display On",
        "»» Exponential Display Off",
        "   Num Lock On",
        "»» Num Lock Ignore",
        "   Auto Index On",
        "»» Auto Index Off",
        "   Printer On",
        "»» Printer Off",
        "   Printer Port",
        "   Text Color",
        "   Background Color",
        "   Save Options",
    };
    for (int n = 1; n <= 13; ++n) EXPECT_EQ(record(n), padded(expected[n - 1])) << n;
    EXPECT_EQ(text(4, 33, 34), "┌─");
    EXPECT_EQ(text(18, 61, 62), "─┘");
    EXPECT_TRUE(highlighted(5, 34));
    // The three boxes of the main screen and the options window on top of them.
    EXPECT_EQ(app.tk.windows.level, 4);
}

TEST_F(OptionsMenu, ChoosingAStateMovesTheMarkAndKeepsTheMenuOpen) {
    // Taken before any key, to compare with the file once four settings have changed.
    const auto saved = dos::read_bytes("miv.cfg").value();
    key('o');
    choose(8);  // Printer On
    choose(2);  // Exponential Display On
    choose(4);  // Num Lock On
    choose(6);  // Auto Index On
    then([&] {
        EXPECT_EQ(record(8), padded("»» Printer On"));
        EXPECT_EQ(record(9), padded("   Printer Off"));
        EXPECT_EQ(record(2), padded("»» Exponential Display On"));
        EXPECT_EQ(record(3), padded("   Exponential Display Off"));
        EXPECT_EQ(record(4), padded("»» Num Lock On"));
        EXPECT_EQ(record(5), padded("   Num Lock Ignore"));
        EXPECT_EQ(record(6), padded("»» Auto Index On"));
        EXPECT_EQ(printer_screen_token(app.settings.display), "PRTON ");
        EXPECT_EQ(exponential_screen_token(app.settings.display), "EXPON ");
        EXPECT_EQ(screen_token(kNumLockTokens, app.settings.num_lock), "ON");
        EXPECT_EQ(screen_token(kAutoIndexTokens, app.settings.auto_index), "NDXON ");
        EXPECT_EQ(app.tk.windows.level, 4);
        // Only Save Options writes the file; the printer check went to the spool file.
        EXPECT_EQ(dos::read_bytes("miv.cfg").value(), saved);
        EXPECT_EQ(dos::read_bytes("lpt1.prn").value(), " \r\n");
    });
    // The second half turns the same four settings off again, so each mark is seen moving in both
    // directions.
    choose(9);
    choose(3);
    choose(5);
    choose(7);
    run();
    EXPECT_EQ(record(9), padded("»» Printer Off"));
    EXPECT_EQ(record(3), padded("»» Exponential Display Off"));
    EXPECT_EQ(record(5), padded("»» Num Lock Ignore"));
    EXPECT_EQ(record(7), padded("»» Auto Index Off"));
}

TEST_F(OptionsMenu, APrinterPortThatIsNoPrinterNeverAnswers) {
    app.settings.display.printer_port = "/TMP/MIV-PRINTER";
    key('o');
    choose(8);
    then([&] {
        EXPECT_EQ(text(12, 26, 47), "Printer not responding");
        EXPECT_EQ(screen.bell_count(), 1);
    });
    // Answers the message; without this key the menu would not get back to its list, where the
    // mark is still on Printer Off.
    key(' ');
    run();
    EXPECT_EQ(printer_screen_token(app.settings.display), "PRTOFF");
    EXPECT_EQ(record(9), padded("»» Printer Off"));
    // Port names are otherwise kept in upper case, so both spellings are checked: the test for a
    // printer must not create a file.
    EXPECT_FALSE(std::filesystem::exists("/TMP/MIV-PRINTER"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/miv-printer"));
}

TEST_F(OptionsMenu, EscapeLeadsFromDecimalsToOptionsAndFromOptionsToTheMainMenu) {
    key('o');
    choose(1);
    choose(4);  // 2 decimals: the decimals menu stays open with the mark moved
    then([&] {
        EXPECT_EQ(decimals_screen_token(app.settings.display), "DEC2  ");
        EXPECT_EQ(record(1), padded("   Number Of Decimals = All"));
        EXPECT_EQ(record(4), padded("»» Number Of Decimals = 2"));
        // Six records fill rows 5 to 10, so the bottom border is on row 11, well above row 18
        // where the options window ended.
        EXPECT_EQ(text(11, 33, 34), "└─");
        EXPECT_EQ(text(18), std::string(80, ' '));  // the options window was blanked
    });
    escape();
    then([&] {
        EXPECT_EQ(record(1), padded("   Number Of Decimals"));
        EXPECT_EQ(record(13), padded("   Save Options"));
        EXPECT_EQ(app.tk.windows.level, 4);
    });
    escape();
    run();
    EXPECT_EQ(app.tk.windows.level, 3);  // the main menu's boxes, waiting on the bar
    EXPECT_EQ(text(5), std::string(80, ' '));
}

TEST_F(OptionsMenu, GoingBackAndForthNeverFillsTheWindowStack) {
    key('o');
    // Each round opens two submenus. If leaving one kept its window, 20 rounds would pile up 40
    // levels.
    for (int i = 0; i < 20; ++i) {
        enter();   // decimals menu
        escape();  // back to the options
        choose(10);
        escape();  // port menu left unchanged
    }
    escape();
    key('e');
    // Called directly and not through run, because the e makes the menu return instead of running
    // out of keys.
    run_main_menu(app);
    EXPECT_EQ(app.tk.windows.level, 0);
    EXPECT_EQ(app.settings.display.printer_port, "LPT1:");
}

TEST_F(OptionsMenu, TheTextColorWrapsAndTheMainScreenIsRebuiltInIt) {
    app.settings.text_color = 0;
    app.settings.background_color = 7;
    apply_colors(app.tk, app.settings);
    key('o');
    choose(11);
    key('-');
    then([&] {
        // One step down from 0 goes to 16, the highest text color.
        EXPECT_EQ(app.settings.text_color, 16);
        EXPECT_EQ(text(15, 34, 49), " To change color");
        EXPECT_EQ(text(16, 34, 46), " press + or -");
        EXPECT_EQ(screen.cell(15, 34).text, 16);
        EXPECT_EQ(screen.cell(15, 34).background, 7);
    });
    key('x');  // no meaning in the editor: the bell
    press(keys::kF1);
    key('+');
    key('+');
    escape();
    run();
    EXPECT_EQ(screen.bell_count(), 2);
    // From 16 the two plus keys go to 0 and then to 1; x and F1 changed nothing and account for
    // the two bells.
    EXPECT_EQ(app.settings.text_color, 1);
    EXPECT_EQ(app.tk.windows.level, 3);
    EXPECT_EQ(screen.cell(2, 3).text, 1);  // the name box, drawn anew
    EXPECT_EQ(text(15), std::string(80, ' '));
    // Leaving the editor applies the color to the screen but not to the file, which still has the
    // default 7.
    EXPECT_EQ(dos::read_lines("miv.cfg").value()[7], "TEXT COLOR =  7 ");
}

TEST_F(OptionsMenu, TheBackgroundColorWrapsAndTheHighlightFollows) {
    app.settings.background_color = 7;
    apply_colors(app.tk, app.settings);
    key('o');
    choose(12);
    key('+');
    then([&] {
        // The background ends at 7, so one step up gives 0. The two minus keys that follow lead
        // through 7 to 6.
        EXPECT_EQ(app.settings.background_color, 0);
        // The highlight swaps the pair, so its background is the text color 7 and its text the new
        // background 0.
        EXPECT_EQ(app.tk.highlight().background, 7);
        EXPECT_EQ(app.tk.highlight().text, 0);
    });
    key('-');
    key('-');
    then([&] { EXPECT_EQ(app.settings.background_color, 6); });
    escape();
    run();
    EXPECT_EQ(app.tk.normal.background, 6);
    EXPECT_EQ(screen.cell(2, 3).background, 6);
}

TEST_F(OptionsMenu, APortChosenAndSavedReachesTheFile) {
    key('o');
    choose(10);
    then([&] {
        EXPECT_EQ(text(18, 34, 51), "»» LPT1:          ");
        EXPECT_EQ(text(21, 34, 51), "   COM2:          ");
    });
    // LPT1: is on row 18 and COM2: on row 21, three steps down.
    down(3);
    enter();
    choose(13);
    then([&] {
        EXPECT_EQ(app.settings.display.printer_port, "COM2:");
        EXPECT_EQ(text(19, 33, 33), "┌");
        EXPECT_EQ(text(20, 34, 46), std::string(kOptionsSaved));
        EXPECT_EQ(dos::read_lines("miv.cfg").value()[6], "PRINTER PORT = COM2:");
    });
    // Answers the box; the options are then opened once more to see that the mark has moved to the
    // new port.
    key(' ');
    key('o');
    choose(10);
    run();
    EXPECT_EQ(text(21, 34, 51), "»» COM2:          ");
}

}  // namespace
}  // namespace miv
