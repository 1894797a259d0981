/*
 * Runs the main menu on scripted keys and checks the boxes, the highlighted item and the number of
 * open windows afterwards. The command shell and PLAX are reached through hooks in app.machine,
 * which the tests replace with lambdas that count their calls. How a run ends is itself a result:
 * a return means EXIT was chosen, while a script that runs out means the menu was still waiting.
 * The last test calls chosen_item directly, without a screen.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "shell/start_up.h"
#include "support/temp_dir.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

struct MainMenu : HeadlessScreen {
    Application app{screen, keyboard};
    int shells = 0;
    int plax_starts = 0;
    std::string shell_screen;  // row 1 while the shell runs

    MainMenu() {
        tk.normal = Colors{14, 1};  // what the highlight checks compare with
        set_data_file_names(app.files, app.settings.data_file_base, "metric1.dat");
        // The application has a toolkit of its own beside the one in the fixture. Both need the
        // same colors, or the highlight checks would compare with the wrong pair.
        app.tk.normal = Colors{14, 1};
        app.tk.set_normal_colors();
        // The lambda keeps this, so a MainMenu must stay where it was built. It looks at the
        // screen during the call, because the menu redraws everything once the shell returns.
        app.machine.run_command_shell = [this] {
            ++shells;
            shell_screen = text(1, 1, 19);
            EXPECT_EQ(screen.text_color(), 7);
            EXPECT_EQ(screen.background_color(), 0);
        };
    }
    // Runs the menu on the scripted keys; true when it returned (EXIT), false when it was
    // still waiting for a key when the script ran out.
    bool run() {
        try {
            run_main_menu(app);
            return true;
        } catch (const KeyScriptExhausted&) {
            return false;
        }
    }
    // Bar inner column c is screen column 12 + c of row 2.
    bool lit(int inner_column) const { return highlighted(2, 12 + inner_column); }
    // Walks all 56 inner columns, so a second item left highlighted is caught too. INDEX with a
    // blank on each side takes columns 1 to 7.
    bool only_index_lit() const {
        for (int c = 1; c <= 56; ++c) {
            if (lit(c) != (c >= 1 && c <= 7)) return false;
        }
        return true;
    }
    // The three boxes fill rows 1 to 3, so everything from row 4 down must be blank.
    bool below_boxes_blank() const {
        for (int r = 4; r <= kScreenRows; ++r) {
            if (text(r) != std::string(80, ' ')) return false;
        }
        return true;
    }
};

TEST(MainMenu, MainScreenHasThreeBoxesAndIndexHighlighted) {
    MainMenu m;
    EXPECT_FALSE(m.run());
    EXPECT_EQ(m.text(1),
              "┌─────────┐┌────────────────────────────────────────────────────────┐"
              "┌─────────┐");
    EXPECT_EQ(m.text(2),
              "│ MIV 1.4 ││ INDEX  FILES  REFER  OPTIONS  MOLK  PLAX  SYSTEM  EXIT │"
              "│ METRIC1 │");
    EXPECT_EQ(m.text(3),
              "└─────────┘└────────────────────────────────────────────────────────┘"
              "└─────────┘");
    EXPECT_TRUE(m.only_index_lit());
    EXPECT_TRUE(m.below_boxes_blank());
    EXPECT_EQ(m.app.tk.windows.level, 3);
    EXPECT_EQ(m.screen.cell(1, 1).text, 14);
    EXPECT_EQ(m.screen.cell(1, 1).background, 1);
}

TEST(MainMenu, EscapeRedrawsTheBarOnIndex) {
    MainMenu m;
    // The highlight is first moved away to REFER; otherwise finding it on INDEX would not prove
    // that Esc put it back.
    m.press(keys::kRight);
    m.press(keys::kRight);
    m.press_char('\x1b');
    EXPECT_FALSE(m.run());
    EXPECT_TRUE(m.only_index_lit());
    EXPECT_TRUE(m.below_boxes_blank());
    EXPECT_EQ(m.app.tk.windows.level, 3);
    EXPECT_EQ(m.screen.bell_count(), 0);
}

TEST(MainMenu, ExitByLetterEitherCaseOrByEnter) {
    // The third script is split into two literals because e is a hex digit and would otherwise be
    // taken into the escape \x1b.
    for (const char* keys : {"e", "E",
                             "\x1b"
                             "e"}) {
        MainMenu m;
        m.keyboard.type(keys);
        EXPECT_TRUE(m.run()) << keys;
        // EXIT closes the three boxes as well, unlike a run that ends while waiting, which leaves
        // the level at 3.
        EXPECT_EQ(m.app.tk.windows.level, 0);
    }
    MainMenu m;
    // INDEX is item 1 and EXIT item 8, so seven steps to the right reach it.
    for (int i = 0; i < 7; ++i) m.press(keys::kRight);
    m.press_char('\r');
    EXPECT_TRUE(m.run());
}

TEST(MainMenu, UnknownLetterWalksRingsAndStaysOnTheBar) {
    MainMenu m;
    m.keyboard.type("x");
    EXPECT_FALSE(m.run());
    EXPECT_EQ(m.screen.bell_count(), 1);
    EXPECT_TRUE(m.only_index_lit());
}

TEST(MainMenu, SystemStartsOnlyByEnter) {
    MainMenu m;
    m.keyboard.type("s");
    EXPECT_FALSE(m.run());
    EXPECT_EQ(m.shells, 0);
    // With their blanks the items before it take 7, 7, 7, 9, 6 and 6 columns, 42 in all, so SYSTEM
    // covers 43 to 50. Its two ends are checked.
    EXPECT_TRUE(m.lit(43) && m.lit(50) && !m.lit(1));  // SYSTEM stays highlighted

    MainMenu enter;
    enter.keyboard.type("s\r");
    EXPECT_FALSE(enter.run());
    EXPECT_EQ(enter.shells, 1);
    EXPECT_EQ(enter.shell_screen, "type EXIT to return");
    // Rebuilt in the configured colors.
    EXPECT_EQ(enter.text(2, 1, 11), "│ MIV 1.4 │");
    EXPECT_EQ(enter.screen.cell(2, 3).text, 14);
    EXPECT_TRUE(enter.only_index_lit());

    MainMenu arrows;
    for (int i = 0; i < 6; ++i) arrows.press(keys::kRight);
    arrows.press_char('\r');
    // The e is read only after the shell has returned, which shows that the bar takes keys again.
    arrows.keyboard.type("e");
    EXPECT_TRUE(arrows.run());
    EXPECT_EQ(arrows.shells, 1);
}

TEST(MainMenu, PlaxWithoutItsFileShowsTheNotice) {
    MainMenu m;
    // The script ends with the notice still open, so its text can be read. The second menu below
    // adds a blank to close it.
    m.keyboard.type("p");
    EXPECT_FALSE(m.run());
    EXPECT_EQ(m.text(4, 12, 12), "┌");
    EXPECT_EQ(m.text(5, 14, 41), "PLAX has not been installed.");
    EXPECT_EQ(m.text(15, 14, 65), "Please see the file READ.ME for further information.");
    EXPECT_EQ(m.text(17, 14, 40), "..press any key to continue");
    EXPECT_EQ(
        m.text(18, 12, 69), "└" + std::string() + [] {
            // The line character takes several bytes in UTF-8, so the string constructor that
            // repeats one char cannot build this row. 56 of them and two corners fill columns 12
            // to 69.
            std::string s;
            for (int i = 0; i < 56; ++i) s += "─";
            return s;
        }() + "┘");

    MainMenu after_key;
    after_key.keyboard.type("p ");
    EXPECT_FALSE(after_key.run());
    EXPECT_TRUE(after_key.below_boxes_blank());
    EXPECT_TRUE(after_key.only_index_lit());
}

TEST(MainMenu, PlaxThatCannotStartFallsBackToTheNotice) {
    TempDir dir;  // mem.tmp is saved before PLAX starts
    MainMenu m;
    m.app.machine.plax_installed = [] { return true; };
    // Returning false stands for a start that failed. The count shows that the menu tries once and
    // then shows the notice.
    m.app.machine.start_plax = [&m] {
        ++m.plax_starts;
        return false;
    };
    m.keyboard.type("p");
    EXPECT_FALSE(m.run());
    EXPECT_EQ(m.plax_starts, 1);
    EXPECT_EQ(m.text(5, 14, 41), "PLAX has not been installed.");
}

TEST(MainMenu, ChosenItemNeedsEnterOrTheItemsLetter) {
    struct Case {
        int selection;
        KeyResult key;
        MenuItem item;
    };
    const KeyResult enter = KeyResult::enter();
    const auto letter = KeyResult::plain;
    // Enter takes whatever is selected, a letter only the item it belongs to. SYSTEM is the
    // exception: S on item 7 gives none, so it needs Enter. Selection 0 goes with Esc and also
    // gives none.
    const Case cases[] = {
        {1, enter, MenuItem::index},         {1, letter('I'), MenuItem::index},
        {7, enter, MenuItem::system},        {7, letter('S'), MenuItem::none},
        {8, letter('E'), MenuItem::exit},    {0, KeyResult::escape(), MenuItem::none},
        {4, letter('O'), MenuItem::options}, {5, letter('M'), MenuItem::molk},
        {2, letter('X'), MenuItem::none},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(chosen_item(t.selection, t.key), t.item) << t.selection << " " << t.key.character;
    }
}

}  // namespace
}  // namespace miv
