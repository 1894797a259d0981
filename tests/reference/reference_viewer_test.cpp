/*
 * Runs the reference viewer from start to end on a scripted keyboard and reads what it leaves on
 * the screen. A test writes a text, has topgen index it, queues keys and checks in the order they
 * are to happen, and then calls run, which plays them. Checks queued with then look at the screen
 * between two keys; those after run see the final state. Some tests break the text or its index
 * first, to see a message box or a FatalStop.
 */
#include "reference/reference_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/dos_files.h"
#include "platform/shell/fatal_stop.h"
#include "support/screen_fixture.h"
#include "support/tool_files.h"
#include "tools/topgen/topgen.h"

namespace miv {
namespace {

// REFER headless, in a fresh folder, over a reference text made by our own topgen.
struct ReferenceViewer : ScreenTest {
    // Lives in the fixture rather than in run, so a test can look at the stored value after the
    // viewer has closed.
    MemoryCells cells;
    DisplaySettings display;

    void make_reference(const std::vector<std::string>& lines) {
        ASSERT_TRUE(dos::write_bytes("miv.txt", text_lines(lines)));
        std::ostringstream console;
        ASSERT_EQ(topgen::run_topgen("miv.txt", console), 0) << console.str();
    }
    void run() {
        show_reference(tk, cells, display, ReferenceNames{"miv.txt", "miv.ndx", "~/miv"});
        // A normal end has used up the whole script and closed each window it opened. When the
        // viewer throws, these two checks are not reached.
        EXPECT_TRUE(keyboard.done());
        EXPECT_EQ(tk.windows.level, 0);
    }
    // The list window's inner row n, as the user reads it.
    std::string list_row(int n) const { return text(4 + n, 2, 79); }
};

// Twenty topics, so the topic list has a second page; topic 19 holds a number where the marker
// starts (screen column 40 of the text's tenth row).
std::vector<std::string> twenty_topics() {
    std::vector<std::string> lines = {"before the first topic"};
    for (int k = 1; k <= 20; ++k) {
        lines.push_back("*Topic " + std::to_string(k));
        if (k == 19) {
            for (int n = 1; n <= 9; ++n) lines.push_back("line " + std::to_string(n));
            // The blanks fill screen columns 2 to 38 and 12.5 covers 39 to 42, so the marker in
            // column 40 stands on its second digit. Storing 12.5 shows that the number is taken
            // whole, not from the marker onwards.
            lines.push_back(std::string(37, ' ') + "12.5 kg");
        }
    }
    return lines;
}

TEST_F(ReferenceViewer, ANumberStoredFromATopicAndBackOnTheSameTopicAndPage) {
    make_reference(twenty_topics());
    then([&] {
        EXPECT_EQ(text(2), "│ REFER  │");
        EXPECT_EQ(list_row(1), "Topic 1");
        EXPECT_EQ(list_row(17), "Topic 17");
        EXPECT_TRUE(highlighted(5, 2));
        EXPECT_EQ(text(24, 1, 12), "│ESC││PGDN│");
    });
    // A page holds 17 topics, so the second begins with Topic 18 and one step down reaches Topic
    // 19.
    press(keys::kPageDown);
    press(keys::kDown);
    then([&] { EXPECT_EQ(list_row(2), "Topic 19"); });
    key(keys::kEnter);
    then([&] {
        EXPECT_EQ(
            text(2),
            "│ REFER  ││Topic 19                                                            │");
        EXPECT_EQ(list_row(1), "line 1");
        EXPECT_EQ(list_row(10), std::string(37, ' ') + "12.5 kg");
        EXPECT_FALSE(highlighted(5, 2)) << "the text has no selection bar";
        EXPECT_EQ(text(24),
                  "│ESC│            │S│Store memory (press S, move cursor, then press S again)");
        EXPECT_EQ(text(23, 18, 20), "┌─┐");
        EXPECT_EQ(text(25, 18, 20), "└─┘");
    });
    // The first S brings up the marker, the second takes the number under it.
    key('S');
    key('S');
    then([&] {
        EXPECT_EQ(text(8, 48, 78), "Store Memory: 12.5");
        EXPECT_TRUE(highlighted(10, 50)) << "the cell chooser starts on M1";
    });
    // One step down from M1, so the number goes to cell 2, as checked after the run.
    press(keys::kDown);
    key(keys::kEnter);
    key(keys::kEscape);
    then([&] {
        EXPECT_EQ(list_row(1), "Topic 18");
        EXPECT_EQ(list_row(3), "Topic 20");
        EXPECT_TRUE(highlighted(6, 2)) << "the topic opened last";
        EXPECT_FALSE(highlighted(5, 2));
    });
    // The first Esc went from the topic to the list; this one leaves the viewer.
    key(keys::kEscape);
    run();
    EXPECT_EQ(cells.cell(2).value(), 12.5);
    EXPECT_EQ(cells.selected, 2);
}

TEST_F(ReferenceViewer, EnterInATopicKeepsItsPageAndAnEmptyTopicShowsItsTitle) {
    std::vector<std::string> lines = {"*Long"};
    // Three rows more than a page of 17, so the second page starts with row 18.
    for (int n = 1; n <= 20; ++n) lines.push_back("row " + std::to_string(n));
    lines.push_back("*Nothing here");
    lines.push_back("*Last");
    make_reference(lines);
    key(keys::kEnter);
    press(keys::kPageDown);
    // A topic's text has nothing to select: Enter must neither close it nor go back to its first
    // page.
    key(keys::kEnter);
    then([&] { EXPECT_EQ(list_row(1), "row 18"); });
    key(keys::kEscape);
    press(keys::kDown);
    key(keys::kEnter);
    then([&] {
        EXPECT_EQ(text(2, 11),
                  "│Nothing here                                                        │");
        for (int n = 1; n <= 17; ++n) EXPECT_EQ(list_row(n), "") << n;
    });
    key(keys::kEnter);  // nothing to choose
    key(keys::kEscape);
    then([&] { EXPECT_TRUE(highlighted(6, 2)); });
    key(keys::kEscape);
    run();
}

TEST_F(ReferenceViewer, AnEmptyIndexShowsAListThatEscLeaves) {
    make_reference({"a text without any topic line"});
    then([&] { EXPECT_EQ(list_row(1), " No topics: no line of miv.txt starts with *"); });
    // With no topic to open, Enter changes nothing and the list waits for the next key.
    key(keys::kEnter);
    key(keys::kEscape);
    run();
}

TEST_F(ReferenceViewer, AMissingTextIsSaidInAMessageBox) {
    then([&] {
        EXPECT_EQ(text(5, 20), "│file missing: miv.txt .. put it in ~/miv│");
        EXPECT_EQ(text(7, 20), "│..press any key                         │");
    });
    key('x');
    run();
    // The box has been taken off the screen again, and the viewer returned without a stop.
    EXPECT_EQ(text(5), "");
}

TEST_F(ReferenceViewer, ATextOrIndexThatCannotBeReadSaysWhy) {
    // A folder under the text's name exists but cannot be read as a file, which gives a reason
    // other than a missing file.
    std::filesystem::create_directory("miv.txt");
    then([&] {
        EXPECT_NE(text(5).find("Error > cannot read miv.txt: Is a directory"), std::string::npos)
            << text(5);
    });
    key('x');
    run();

    std::filesystem::remove("miv.txt");
    make_reference(twenty_topics());
    ASSERT_TRUE(dos::remove_file("miv.ndx"));
    std::filesystem::create_directory("miv.ndx");
    try {
        // An unreadable text ends in a message box, an unreadable index in a stop: the maintenance
        // lines, a blank line, then the reason.
        run();
        ADD_FAILURE() << "no stop";
    } catch (const FatalStop& stop) {
        EXPECT_EQ(stop.lines(),
                  (std::vector<std::string>{"..reference file maintainance required",
                                            "..please run the utility program as shown below:", "",
                                            "     TOPGEN  miv.txt", "",
                                            "Error > cannot read miv.ndx: Is a directory"}));
    }
}

TEST_F(ReferenceViewer, AShiftedRecordStopsBeforeAnythingIsShown) {
    make_reference(twenty_topics());
    std::string bytes = contents("miv.txt");
    // Nine bytes are less than a record, so every record now starts in the wrong place and the
    // index no longer fits.
    bytes.insert(0, "an edit\r\n");
    ASSERT_TRUE(dos::write_bytes("miv.txt", bytes));
    try {
        run();
        ADD_FAILURE() << "no stop";
    } catch (const FatalStop& stop) {
        // The command is the last line here: the files can be read, so no reason is added.
        EXPECT_EQ(stop.lines().back(), "     TOPGEN  miv.txt");
    }
}

}  // namespace
}  // namespace miv
