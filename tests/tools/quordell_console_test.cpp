// The sorter as a user sees it: its console lines, and the files it leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "platform/files/dos_files.h"
#include "support/temp_dir.h"
#include "tools/quordell/quordell.h"
#include "tools/quordell/work_files.h"

namespace fs = std::filesystem;

namespace miv::quordell {
namespace {

// The console text holds only what the sorter wrote. Typed answers are not echoed into it, so a
// prompt is followed directly by the next output.
struct Outcome {
    int status;
    std::string console;
};

// Runs the sorter in this process with string streams for keyboard and console. With typed left
// empty the input is already at its end, so a prompt fails at once instead of waiting.
Outcome quordell(std::string_view tail, const std::string& typed = "",
                 MergeMethod method = MergeMethod::fast) {
    std::istringstream keyboard(typed);
    std::ostringstream console;
    int status = run_quordell(tail, keyboard, console, method);
    return {status, console.str()};
}

// n lines in descending order, LF endings as a Linux editor writes them.
std::string descending_lines(std::size_t n) {
    std::string text;
    // Adding 100000 keeps the numbers at six digits, so their order as text is also their order as
    // numbers. A line is 11 characters and LF, 12 bytes, and becomes 13 when the sorter ends it
    // with CR LF. The count stops at 1 because an unsigned i could never fall below 0.
    for (std::size_t i = n; i >= 1; --i) text += "line " + std::to_string(100000 + i) + "\n";
    return text;
}

// A set, because a directory is listed in no fixed order. Folders are included, and a forgotten
// work file shows up as an extra name.
std::set<std::string> files_here() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
    return names;
}

const std::string banner = "\nQUORDELL V1.4\n\n";

TEST(QuordellConsole, TranscriptsByRunCount) {
    struct Case {
        std::size_t lines;
        std::string middle;
    };
    // A run holds 250 lines: 300 lines make runs of 250 and 50, 250 fit into one, and 251 need a
    // second run for a single line. The dots follow the size of the run, with eight for 250 lines,
    // six for 50 and two for 1.
    const std::vector<Case> cases = {
        {300,
         "..scanning file -  300  records in file: DATA.TXT\n"
         "..creating file: sortdata. 1 \n"
         "..creating file: sortdata. 2 \n"
         "..sorting  file: sortdata. 1    ........\n"
         "..sorting  file: sortdata. 2    ......\n"},
        {250,
         "..scanning file -  250  records in file: DATA.TXT\n"
         "..creating file: sortdata. 1 \n"
         "..sorting  file: sortdata. 1    ........\n"},
        {251,
         "..scanning file -  251  records in file: DATA.TXT\n"
         "..creating file: sortdata. 1 \n"
         "..creating file: sortdata. 2 \n"
         "..sorting  file: sortdata. 1    ........\n"
         "..sorting  file: sortdata. 2    ..\n"},
    };
    for (const auto& c : cases) {
        // Both merge methods must give the same console text and the same file. Each pass has its
        // own folder, so nothing left by one method can hide a failure of the other.
        for (MergeMethod method : {MergeMethod::chain, MergeMethod::fast}) {
            TempDir dir;
            ASSERT_TRUE(dos::write_bytes("data.txt", descending_lines(c.lines)));
            Outcome run = quordell("  data.txt", "", method);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.console,
                      banner + c.middle + "..merging sortdata files\n..sort completed\n");
            // Ascending now, every line ended with CR LF; no run, merge or backup file left.
            std::string sorted = dos::read_bytes("data.txt").value();
            EXPECT_EQ(sorted.substr(0, 13), "line 100001\r\n") << c.lines;
            EXPECT_EQ(sorted.size(), c.lines * 13);
            EXPECT_EQ(files_here(), std::set<std::string>{"data.txt"});
        }
    }
}

TEST(QuordellConsole, PromptsForTheNameWhenTheTailIsEmpty) {
    TempDir dir;
    // A tail of blanks counts as no name, and so leads to the prompt. Pressing Enter there is an
    // answer, namely to sort nothing, and ends with status 0; the end of the input without an
    // answer is a failure.
    Outcome run = quordell("   ", "\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.console, banner + "filename: ");
    EXPECT_TRUE(files_here().empty());
    // The input ends before any answer: no answer, and a failure.
    run = quordell("", "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console,
              banner + "filename: \n\nError > no file name: the input ended at the prompt\n");
    EXPECT_TRUE(files_here().empty());

    ASSERT_TRUE(dos::write_bytes("table.dat", "b\r\nA\r\n"));
    // The CR before the LF must not become part of the name. A typed name is shown as it was
    // typed, while one from the command tail appears in capitals, as DATA.TXT does above.
    run = quordell("", "table.dat\r\n");
    EXPECT_EQ(run.console, banner +
                               "filename: ..scanning file -  2  records in file: table.dat\n"
                               "..creating file: sortdata. 1 \n"
                               "..sorting  file: sortdata. 1    ..\n"
                               "..merging sortdata files\n..sort completed\n");
    EXPECT_EQ(dos::read_bytes("table.dat").value(), "A\r\nb\r\n");
}

TEST(QuordellConsole, MissingFileStopsBeforeAnyRunFile) {
    TempDir dir;
    Outcome run = quordell("nothing.dat");
    EXPECT_EQ(run.status, 1);
    // The error follows the banner directly, without a scanning line, so the name is checked
    // before anything is read or created.
    EXPECT_EQ(run.console, banner + "\nError > cannot find input file: NOTHING.DAT\n");
    EXPECT_TRUE(files_here().empty());
    // A folder is there: it is not said to be missing.
    std::filesystem::create_directory("folder.dat");
    run = quordell("folder.dat");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console, banner +
                               "\nError > not a regular file: FOLDER.DAT\n"
                               "        FOLDER.DAT is a folder\n");
}

TEST(QuordellConsole, EmptyInputIsLeftAsItIs) {
    // A file with nothing but the end mark has no lines either. The sorter then leaves out the run
    // and merge steps and does not rewrite the file, so even the end mark stays.
    for (std::string bytes : {"", "\x1a"}) {
        TempDir dir;
        ASSERT_TRUE(dos::write_bytes("empty.txt", bytes));
        Outcome run = quordell("empty.txt");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.console, banner +
                                   "..scanning file -  0  records in file: EMPTY.TXT\n"
                                   "..sort completed\n");
        EXPECT_EQ(dos::read_bytes("empty.txt").value(), bytes);
        EXPECT_EQ(files_here(), std::set<std::string>{"empty.txt"});
    }
}

TEST(QuordellConsole, OrderOfCaseOnlyDuplicatesEmptyLinesAndBlanks) {
    TempDir dir;
    // One run: equal keys come out as the exchanges leave them (worked by hand), not in input
    // order.
    ASSERT_TRUE(dos::write_bytes("mixed.txt", "b\r\nab\r\n1\r\n \r\nAB\r\n\r\nB\r\nAb\r\n"));
    EXPECT_EQ(quordell("mixed.txt").status, 0);
    EXPECT_EQ(dos::read_bytes("mixed.txt").value(), "\r\n \r\n1\r\nab\r\nAB\r\nAb\r\nb\r\nB\r\n");
}

TEST(QuordellConsole, CtrlZInsideTheTextIsSortedLikeAnyCharacter) {
    TempDir dir;
    // The end mark has code 26, below every printable character, so its line sorts first. If it
    // ended the text here, the count would be 2 and not 4, and the two lines after it would be
    // lost.
    ASSERT_TRUE(dos::write_bytes("t.txt", "b\r\na\r\n\x1aZZZ\r\nYYY\r\n"));
    Outcome run = quordell("t.txt");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.console.find(" 4  records in file: T.TXT"), std::string::npos) << run.console;
    EXPECT_EQ(dos::read_bytes("t.txt").value(), "\x1aZZZ\r\na\r\nb\r\nYYY\r\n");
    // The end mark as the last byte is no line.
    ASSERT_TRUE(dos::write_bytes("t.txt", "b\r\na\r\n\x1a"));
    EXPECT_EQ(quordell("t.txt").status, 0);
    EXPECT_EQ(dos::read_bytes("t.txt").value(), "a\r\nb\r\n");
}

// Files of megabytes are read and split in pieces: a piece that ends the file ends without a
// line end or with the end mark, wherever the pieces were cut.
TEST(QuordellConsole, ALargeFileEndsAsASmallOneDoes) {
    TempDir dir;
    // No line end for 13 MB: the pieces cut after the first find the file's last line end, or
    // none, so the piece that ends the file is not the last of them.
    const std::string long_line(13 << 20, 'q');
    struct Case {
        std::string input;
        std::string sorted;
    };
    std::string many;
    // The numbers run from 999999 down to 400000, so they all have six digits and the sorted text
    // is the same lines counted upwards: 600000 lines of 13 bytes, about 7.8 MB.
    for (int i = 0; i < 600000; ++i) many += "line " + std::to_string(999999 - i) + "\r\n";
    const std::string many_sorted = [&] {
        std::string text;
        for (int i = 400000; i <= 999999; ++i) text += "line " + std::to_string(i) + "\r\n";
        return text;
    }();
    const Case cases[] = {
        {"r\r\n" + long_line, long_line + "\r\nr\r\n"},
        {"r\r\n" + long_line + "\x1a", long_line + "\r\nr\r\n"},
        {"r\r\n" + long_line + "\r\n\x1a", long_line + "\r\nr\r\n"},
        {many + "line 0\x1a", "line 0\r\n" + many_sorted},
        {many + "\x1a", many_sorted},
        {many + "\x1a\x1a", "\x1a\r\n" + many_sorted},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dos::write_bytes("t.txt", c.input));
        EXPECT_EQ(quordell("t.txt").status, 0);
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both texts of several megabytes
        // on a failure. The input size is different in each case and so tells which one failed.
        EXPECT_TRUE(dos::read_bytes("t.txt").value() == c.sorted) << c.input.size();
    }
}

TEST(QuordellConsole, KeepsTheNameAndFolderOfTheInput) {
    TempDir dir;
    fs::create_directory("Tables");
    ASSERT_TRUE(dos::write_bytes_exact("Tables/MyList.txt", "b\r\na\r\n"));
    // Others may read but the group may not, which a newly created file would not get under a
    // usual umask. The mode can match afterwards only if it was carried over to the sorted file.
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
    fs::permissions("Tables/MyList.txt", mode);
    // A stray backup-like name in the current folder is none of the sorter's business.
    ASSERT_TRUE(dos::write_bytes(".old", "keep"));
    // This is the name the backup would have if it were looked for in the current folder. It
    // belongs beside the input, in Tables, so the file here must neither stop the run nor be
    // changed.
    ASSERT_TRUE(dos::write_bytes("mylist.old", "keep"));
    EXPECT_EQ(quordell("./Tables/MyList.txt").status, 0);
    EXPECT_EQ(dos::read_bytes("Tables/MyList.txt").value(), "a\r\nb\r\n");
    EXPECT_EQ(fs::status("Tables/MyList.txt").permissions(), mode);
    EXPECT_EQ(files_here(), (std::set<std::string>{".old", "Tables", "mylist.old"}));
    EXPECT_EQ(fs::directory_iterator("Tables")->path().filename(), "MyList.txt");
    EXPECT_EQ(std::distance(fs::directory_iterator("Tables"), {}), 1);
}

TEST(QuordellConsole, SortsAFileOnAnotherFileSystem) {
    TempDir here;
    struct stat shm {};
    struct stat cwd {};
    // Without /dev/shm, or with both folders on one device, the case cannot be set up and the test
    // is skipped. It matters because a rename cannot move a file from one file system to another.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(".", &cwd) != 0 || shm.st_dev == cwd.st_dev) {
        GTEST_SKIP() << "needs /dev/shm on a file system of its own";
    }
    // mkdtemp writes the final name over the X characters, so it needs a string that can be
    // changed and not a literal.
    std::string pattern = "/dev/shm/miv-test-XXXXXX";
    const fs::path there = ::mkdtemp(pattern.data());
    // The TempDir covers only the current folder, so this one needs its own clean-up. A destructor
    // also runs when a failed ASSERT leaves the test early, and the error code form of remove_all
    // keeps it from throwing.
    struct RemoveAtEnd {
        fs::path path;
        ~RemoveAtEnd() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } remove_at_end{there};
    const fs::path input = there / "Units.txt";
    ASSERT_TRUE(dos::write_bytes_exact(input, descending_lines(300)));
    fs::permissions(input, fs::perms::owner_read | fs::perms::owner_write);
    Outcome run = quordell(input.string());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.console.ends_with("..merging sortdata files\n..sort completed\n"));
    // An input that has vanished reads as an empty text, so the checks below fail and report it,
    // where value() would throw.
    std::string sorted = dos::read_bytes(input.string()).value_or("");
    EXPECT_EQ(sorted.substr(0, 13), "line 100001\r\n");
    EXPECT_EQ(sorted.size(), 300u * 13);
    EXPECT_EQ(fs::status(input).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(files_here().empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(there), {}), 1);
}

TEST(QuordellConsole, BackupNames) {
    // The name is cut at its first dot, so "a.b.c" gives "a.old", and to eight characters at most.
    // Dots in the folder part do not count. An input that already ends in .old, in either case,
    // keeps its whole name and gets a second .old, because otherwise the backup would be the input
    // itself.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"METRIC1.DAT", "METRIC1.old"},
        {"longfilename.txt", "longfile.old"},
        {"noext", "noext.old"},
        {"../data/x.txt", "../data/x.old"},
        {"./x", "./x.old"},
        {"a.b.c", "a.old"},
        {"data.old", "data.old.old"},
        {"DATA.OLD", "DATA.OLD.old"},
    };
    for (const auto& [input, backup] : cases) {
        EXPECT_EQ(backup_path(input).string(), backup) << input;
    }
}

TEST(QuordellConsole, AWorkFileGivenAsTheInputIsRefused) {
    // Its own run file would overwrite it.
    TempDir dir;
    // 300 lines would need two runs, and the first would be written under this very name. The
    // refusal has to come before any run file is created, so the bytes must be unchanged, down to
    // the LF line ends.
    ASSERT_TRUE(dos::write_bytes("sortdata.1", descending_lines(300)));
    Outcome run = quordell("sortdata.1");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console,
              banner + "\nError > cannot sort a work file of the sorter: SORTDATA.1\n");
    EXPECT_EQ(dos::read_bytes("sortdata.1").value(), descending_lines(300));
    EXPECT_EQ(files_here(), std::set<std::string>{"sortdata.1"});
}

}  // namespace
}  // namespace miv::quordell
