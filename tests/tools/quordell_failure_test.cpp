// The sorter under failures: nothing of the user's is lost, its own files go, and the console
// says what failed and why.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "platform/files/dos_files.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "support/tool_files.h"
#include "tools/quordell/quordell.h"

namespace fs = std::filesystem;

namespace miv::quordell::failure_test {
namespace {

struct Outcome {
    int status;
    std::string console;
};

Outcome quordell(std::string_view tail) {
    std::istringstream keyboard;
    std::ostringstream console;
    int status = run_quordell(tail, keyboard, console);
    return {status, console.str()};
}

// With CR LF in the input already, sorting moves lines but does not change the size: 13 bytes a
// line before and after.
std::string descending_lines(std::size_t n) {
    std::string text;
    for (std::size_t i = n; i >= 1; --i) text += "line " + std::to_string(100000 + i) + "\r\n";
    return text;
}

const std::string banner = "\nQUORDELL V1.4\n\n";

TEST(QuordellFailure, ABackupNameThatIsTakenIsRefusedAndNothingTouched) {
    // The refusal comes after the scan but before the first creating line, when no work file has
    // been written yet.
    const std::string refusal = banner +
                                "..scanning file -  300  records in file: DATA.TXT\n"
                                "\nError > backup file exists: DATA.OLD\n"
                                "        it may be the only copy of DATA.TXT: rename or remove "
                                "it first\n";
    struct Case {
        const char* what;
        void (*make)();
    };
    // The lambdas capture nothing, so they convert to plain function pointers. On Linux data.old
    // and DATA.OLD are two names, yet either must count as taken. A dangling link is taken too,
    // though a check that follows links would find nothing there.
    const Case cases[] = {
        {"a file", [] { ASSERT_TRUE(dos::write_bytes("data.old", "the only copy\r\n")); }},
        {"a file in capitals", [] { ASSERT_TRUE(dos::write_bytes_exact("DATA.OLD", "x\r\n")); }},
        {"a folder", [] { fs::create_directories("data.old/inside"); }},
        {"a dangling link", [] { fs::create_symlink("nowhere", "data.old"); }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        ASSERT_TRUE(dos::write_bytes("data.txt", descending_lines(300)));
        c.make();
        // Recorded after the obstacle is made, so the comparison covers it as well as data.txt.
        const auto before = folder_contents();
        Outcome run = quordell("data.txt");
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.console, refusal) << c.what;
        EXPECT_EQ(folder_contents(), before) << c.what;
    }
    // A file without lines needs no backup: it is left as it is.
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("data.txt", ""));
    ASSERT_TRUE(dos::write_bytes("data.old", "the only copy\r\n"));
    const auto before = folder_contents();
    EXPECT_EQ(quordell("data.txt").status, 0);
    EXPECT_EQ(folder_contents(), before);
}

TEST(QuordellFailure, ALaterRunKeepsTheOnlyCopyAnInterruptedSortLeft) {
    // Interrupted during the merge: the original exists only as big.old, with work files beside.
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("big.old", descending_lines(600)));
    ASSERT_TRUE(dos::write_bytes("sortdata.3", "line\r\n"));
    ASSERT_TRUE(dos::write_bytes("sorttemp.1", "line\r\n"));
    ASSERT_TRUE(dos::write_bytes("big.csv", "b\r\na\r\n"));
    const auto before = folder_contents();
    // Both names lead to the backup name big.old. big.csv is there to be sorted; big.txt is
    // missing, and the backup must still be what is reported, not the missing input, since it may
    // hold the user's only data.
    for (const char* name : {"big.csv", "big.txt"}) {
        Outcome run = quordell(name);
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_NE(run.console.find("\n\nError > backup file exists: BIG.OLD\n"), std::string::npos)
            << run.console;
        EXPECT_EQ(folder_contents(), before) << name;
    }
}

TEST(QuordellFailure, AWriteThatFailsSaysWhatAndWhyAndClearsTheWorkFiles) {
    struct Case {
        rlim_t limit;  // run files of 250 lines are 3,250 bytes, the merge file 7,800
        std::string error_line;
    };
    // 600 lines make runs of 250, 250 and 100. At 13 bytes a line the first run needs 3,250 bytes
    // and breaks the limit of 1,000. Under 4,000 the run files fit, and the merge file of 600 * 13
    // = 7,800 bytes is the first to fail.
    const Case cases[] = {
        {1000, "Error > cannot write sortdata.1: File too large"},
        {4000, "Error > cannot write sorttemp.2: File too large"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        ASSERT_TRUE(dos::write_bytes("data.txt", descending_lines(600)));
        const auto before = folder_contents();
        Outcome run;
        {
            // The limit must hold for this block only: the input of 7,800 bytes is written before
            // it, and the next case writes such a file again.
            FileSizeLimit limit(c.limit);
            run = quordell("data.txt");
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(
            run.console.ends_with("\n\n" + c.error_line + "\n        DATA.TXT is unchanged\n"))
            << run.console;
        EXPECT_EQ(run.console.find("cannot find input file"), std::string::npos);
        EXPECT_EQ(folder_contents(), before) << c.limit;
    }
}

TEST(QuordellFailure, AnInterruptAtAnyStepLeavesTheFolderAsItWas) {
    for (MergeMethod method : {MergeMethod::fast, MergeMethod::chain}) {
        // How often an uninterrupted run asks.
        int asked = 0;
        {
            // A first run that is told no each time counts the questions; it has to succeed, or
            // the count would stop short.
            TempDir dir;
            ASSERT_TRUE(dos::write_bytes("data.txt", descending_lines(600)));
            std::istringstream keyboard;
            std::ostringstream console;
            ASSERT_EQ(run_quordell("data.txt", keyboard, console, method,
                                   [&] {
                                       ++asked;
                                       return false;
                                   }),
                      0);
        }
        ASSERT_GT(asked, 6);
        // Each pass interrupts one question later than the one before. With at = 3 the first two
        // answers are no and the third is yes; calls keeps growing, so answers after that stay
        // yes, also if they are asked during clean-up. The last question is included, so wherever
        // the sorter asks, it must still be able to put the folder back.
        for (int at = 1; at <= asked; ++at) {
            TempDir dir;
            ASSERT_TRUE(dos::write_bytes("data.txt", descending_lines(600)));
            const auto before = folder_contents();
            int calls = 0;
            std::istringstream keyboard;
            std::ostringstream console;
            int status =
                run_quordell("data.txt", keyboard, console, method, [&] { return ++calls >= at; });
            EXPECT_EQ(status, 1) << at;
            EXPECT_NE(console.str().find("\n\nError > sort interrupted: DATA.TXT\n"),
                      std::string::npos)
                << console.str();
            EXPECT_EQ(folder_contents(), before) << at;
        }
    }
}

TEST(QuordellFailure, ALinkedInputSortsTheFileItLeadsTo) {
    TempDir dir;
    fs::create_directory("tables");
    ASSERT_TRUE(dos::write_bytes("tables/units.txt", descending_lines(300)));
    // The target is relative to the folder the link is in. The sorter has to follow it, because
    // the sorted bytes belong in tables.
    fs::create_symlink("tables/units.txt", "units.txt");
    Outcome run = quordell("units.txt");
    EXPECT_EQ(run.status, 0) << run.console;
    EXPECT_TRUE(run.console.ends_with("..sort completed\n"));
    // Renaming a sorted file over units.txt would turn the link into a plain file and leave the
    // target unsorted. This is asserted because read_symlink throws on anything that is not a
    // link.
    ASSERT_TRUE(fs::is_symlink("units.txt"));
    EXPECT_EQ(fs::read_symlink("units.txt"), "tables/units.txt");
    std::string sorted = dos::read_bytes("tables/units.txt").value_or("");
    EXPECT_EQ(sorted.substr(0, 13), "line 100001\r\n");
    EXPECT_EQ(sorted.size(), 300u * 13);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), {}), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator("tables"), {}), 1);

    // The backup of a link's target is named after the target, beside it.
    ASSERT_TRUE(dos::write_bytes("tables/units.old", "keep\r\n"));
    run = quordell("units.txt");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.console.find("Error > backup file exists: "), std::string::npos) << run.console;
    EXPECT_NE(run.console.find("tables/units.old"), std::string::npos) << run.console;
}

// A run or merge file's name that someone else has taken: the user's own file, a link planted to
// make the sort write elsewhere, a dangling link. The sort stops, the file it leads to keeps its
// bytes, and the folder is as it was, whichever step meets it.
TEST(QuordellFailure, AWorkFileNameThatIsTakenStopsTheSortAndIsNotFollowed) {
    struct Case {
        std::size_t lines;
        const char* name;  // 600 lines make three runs, whose final merge file is sorttemp.2
    };
    // The 600 lines give sortdata.1 to sortdata.3, so the first and the last run name are tried,
    // then the merge names; the chain merge also writes sorttemp.1 on its way to sorttemp.2. The
    // 200 lines are a single run, whose last merge file is sorttemp.1, so there both methods meet
    // that name.
    const Case cases[] = {{600, "sortdata.1"},
                          {600, "sortdata.3"},
                          {600, "sorttemp.2"},
                          {600, "sorttemp.1"},
                          {200, "sorttemp.1"}};
    // Simply opening the name for writing would empty the user's file, write through the link into
    // victim, or create the file nowhere. A work file may therefore be made only where its name is
    // free, with links not followed.
    const std::function<void(const char*)> plants[] = {
        [](const char* name) { ASSERT_TRUE(dos::write_bytes_exact(name, "the user's\r\n")); },
        [](const char* name) {
            ASSERT_TRUE(dos::write_bytes_exact("victim", "another user's file\r\n"));
            fs::create_symlink("victim", name);
        },
        [](const char* name) { fs::create_symlink("nowhere", name); },
    };
    for (MergeMethod method : {MergeMethod::fast, MergeMethod::chain}) {
        for (const Case& c : cases) {
            // The quick merge writes only the last merge file.
            if (method == MergeMethod::fast && std::string(c.name) == "sorttemp.1" &&
                c.lines == 600) {
                continue;
            }
            for (const auto& plant : plants) {
                TempDir dir;
                ASSERT_TRUE(dos::write_bytes("data.txt", descending_lines(c.lines)));
                plant(c.name);
                const auto before = folder_contents();
                std::istringstream keyboard;
                std::ostringstream console;
                int status = run_quordell("data.txt", keyboard, console, method);
                EXPECT_EQ(status, 1) << c.name;
                EXPECT_NE(
                    console.str().find(std::string("\n\nError > work file exists: ") + c.name +
                                       "\n        nothing was changed; if an interrupted "
                                       "run left it, remove it\n"),
                    std::string::npos)
                    << console.str();
                EXPECT_EQ(folder_contents(), before) << c.name;
            }
        }
    }
}

// The run files are written by a few threads at once, yet a name taken halfway stops the
// console lines where one file after another would, and the files made past it go too.
TEST(QuordellFailure, ARunFileNameTakenHalfwayStopsTheLinesThereAndLeavesNoLaterRunFile) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("data.txt", descending_lines(2500)));  // 10 runs
    // Runs 1 to 3 come before the taken name, runs 5 to 10 after it. A thread may have written a
    // later file before the clash at 4 is known, so clean-up has to reach beyond the failed number
    // while leaving sortdata.4 itself alone.
    ASSERT_TRUE(dos::write_bytes_exact("sortdata.4", "the user's\r\n"));
    const auto before = folder_contents();
    Outcome run = quordell("data.txt");
    EXPECT_EQ(run.status, 1);
    // The line for run 4 is printed although its file could not be made; the error comes straight
    // after it.
    EXPECT_TRUE(
        run.console.ends_with("..creating file: sortdata. 3 \n"
                              "..creating file: sortdata. 4 \n"
                              "\nError > work file exists: sortdata.4\n"
                              "        nothing was changed; if an interrupted run left "
                              "it, remove it\n"
                              "        DATA.TXT is unchanged\n"))
        << run.console;
    // Progress lines put a blank before the number, so this looks for the line of run 5 and not
    // for a file name.
    EXPECT_EQ(run.console.find("sortdata. 5"), std::string::npos) << run.console;
    EXPECT_EQ(folder_contents(), before);
}

}  // namespace
}  // namespace miv::quordell::failure_test
