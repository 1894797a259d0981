/*
 * Runs FILES, the list from which a data file is chosen, in a folder the test fills itself. Keys
 * and then() callbacks go into one queue, so a callback can check the screen or change the folder
 * between two keys, while FILES is waiting. run() plays the queue, keeps the answer in chosen and
 * checks that the windows are gone. The tests follow dir.tmp, the stored file list, through being
 * made, remade, kept and impossible to write.
 */
#include "convert/install_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/dos_files.h"
#include "support/as_nobody.h"
#include "support/screen_fixture.h"

namespace miv {
namespace {

// FILES headless in a folder of data files.
struct InstallFiles : ScreenTest {
    // Holds the answer of the latest run; it is empty when Esc left the list or the list could not
    // be made.
    std::optional<std::string> chosen;

    void add(const std::vector<std::string>& names) {
        // The content is no real table, which is enough here because FILES offers files by name. A
        // failed ASSERT leaves only this helper, not the test that called it.
        for (const auto& name : names) ASSERT_TRUE(dos::write_bytes(name, "table"));
    }
    void run() {
        chosen = install_files(tk, "dir.tmp");
        EXPECT_TRUE(keyboard.done());
        EXPECT_EQ(tk.windows.level, 0);
        // Every row from the top of the list window down must be blank again, so a window left on
        // the screen fails the test that opened it.
        for (int row = 4; row <= 25; ++row) EXPECT_EQ(text(row), "") << "row " << row;
    }
    // The file list window's inner row n.
    std::string entry(int n) const { return text(4 + n, 20, 36); }
    std::vector<std::string> entries() const {
        std::vector<std::string> shown;
        // Stops at the first blank row or after 17 rows, so a gap in the list would hide whatever
        // stands below it.
        for (int n = 1; n <= 17 && !entry(n).empty(); ++n) shown.push_back(entry(n));
        return shown;
    }
};

TEST_F(InstallFiles, ListsTheDataFilesSortedAndChoosesOne) {
    // The names mix upper and lower case, and notes.txt must stay out of the list.
    add({"metric.dat", "Kitchen.DAT", "science.dat", "notes.txt"});
    then([&] {
        EXPECT_EQ(text(4, 19), "┌─────────────────┐");
        EXPECT_EQ(entries(),
                  (std::vector<std::string>{"KITCHEN", "METRIC", "SCIENCE", "Install New Files"}));
        EXPECT_TRUE(highlighted(5, 20));
        EXPECT_EQ(text(24, 19), "│ESC│");
    });
    down(2);
    key(keys::kEnter);
    run();
    // The answer is the name as listed, in capitals, with ".dat" added. It need not match the case
    // on disk, where the file is science.dat.
    EXPECT_EQ(chosen, "SCIENCE.dat");
    EXPECT_TRUE(dos::exists("dir.tmp"));
}

TEST_F(InstallFiles, InstallNewFilesListsAFileCopiedIn) {
    add({"metric.dat"});
    ASSERT_TRUE(dos::write_lines("dir.tmp", {"METRIC   DAT  5 2026-01-01 10:00"}));
    // Runs once the first list is up, so AREA can appear only if the list is made again.
    then([&] { add({"area.dat"}); });
    press(keys::kDown);
    key(keys::kEnter);
    then([&] {
        EXPECT_EQ(entries(), (std::vector<std::string>{"AREA", "METRIC", "Install New Files"}));
    });
    key(keys::kEscape);
    run();
    EXPECT_EQ(chosen, std::nullopt) << "Esc chooses nothing";
}

TEST_F(InstallFiles, NamesHoldingDatAndLongNamesAreListedAndOpenedWhole) {
    // Cutting a name at its first "DAT" would leave "UP" of UPDATE and nothing of DATES;
    // CONVERSIONS is longer than the eight letters of a DOS name.
    add({"UPDATE.DAT", "DATES.DAT", "conversions.dat"});
    then([&] {
        EXPECT_EQ(entries(), (std::vector<std::string>{"CONVERSIONS", "DATES", "UPDATE",
                                                       "Install New Files"}));
    });
    down(2);
    key(keys::kEnter);
    run();
    EXPECT_EQ(chosen, "UPDATE.dat");
    // A new run starts on the first entry again, so one Down reaches DATES, and no Down at all
    // CONVERSIONS.
    press(keys::kDown);
    key(keys::kEnter);
    run();
    EXPECT_EQ(chosen, "DATES.dat");
    key(keys::kEnter);
    run();
    EXPECT_EQ(chosen, "CONVERSIONS.dat");
}

TEST_F(InstallFiles, AFileDeletedBeforeItIsChosenIsReinstalled) {
    add({"metric.dat", "gone.dat"});
    // The file goes after the list was shown. GONE sorts before METRIC, so Enter on the first line
    // chooses it.
    then([&] { ASSERT_TRUE(dos::remove_file("gone.dat")); });
    key(keys::kEnter);
    then([&] {
        EXPECT_EQ(text(11, 20), "│File missing .. now re-installing files│");
        EXPECT_EQ(text(13, 20), "│..press any key                        │");
    });
    key('x');
    then([&] { EXPECT_EQ(entries(), (std::vector<std::string>{"METRIC", "Install New Files"})); });
    key(keys::kEscape);
    run();
    // The missing file stays chosen, as INDEX will then say.
    EXPECT_EQ(chosen, "GONE.dat");
}

// A table that is there but may not be read is not missing: the box names it and the reason,
// the list comes back as it was (not made again), the file stays as it is, and another table
// can be chosen.
TEST_F(InstallFiles, AFileThatCannotBeReadIsSaidAndNotReinstalled) {
    add({"metric.dat", "secret.dat"});
    // Kept in a variable so that the end of the test can compare dir.tmp with exactly what was put
    // there.
    const std::vector<std::string> listing = {"METRIC   DAT  5 2026-01-01 10:00",
                                              "SECRET   DAT  5 2026-01-01 10:00"};
    ASSERT_TRUE(dos::write_lines("dir.tmp", listing));
    ::chmod("secret.dat", 0);
    ::chmod(".", 0777);
    press(keys::kDown);
    key(keys::kEnter);
    then([&] {
        EXPECT_EQ(text(11, 20), "│Error > cannot read SECRET.dat: Permission denied│");
        EXPECT_EQ(text(13, 20), "│..press any key                                  │");
    });
    key('x');
    then([&] {
        EXPECT_EQ(entries(), (std::vector<std::string>{"METRIC", "SECRET", "Install New Files"}));
    });
    key(keys::kEnter);
    // The run is wrapped in a function because file permissions do not bind root: under root the
    // table could be read and the message would never come.
    auto choose_metric_after_secret = [&] {
        run();
        EXPECT_EQ(chosen, "METRIC.dat");
    };
    EXPECT_TRUE(run_bound_by_permissions(choose_metric_after_secret));
    EXPECT_EQ(dos::read_lines("dir.tmp").value(), listing);
    ::chmod("secret.dat", 0644);
    EXPECT_EQ(dos::read_bytes("secret.dat").value(), "table");
}

TEST_F(InstallFiles, AListThatCannotBeMadeIsSaidAndFilesEnds) {
    add({"metric.dat"});
    // A folder with the list's name makes writing the list fail for every user, root included.
    std::filesystem::create_directory("dir.tmp");
    then([&] { EXPECT_EQ(text(11, 20), "│The file list dir.tmp cannot be made│"); });
    key('x');
    run();
    EXPECT_EQ(chosen, std::nullopt);
}

TEST_F(InstallFiles, AnOldListThatCannotBeRemadeIsSaidToo) {
    add({"metric.dat"});
    ASSERT_TRUE(dos::write_lines("dir.tmp", {"METRIC   DAT  5 2026-01-01 10:00"}));
    // The swap happens while the list is on the screen, so the first reading succeeds and only the
    // remaking asked for by the last entry fails.
    then([&] {
        std::filesystem::remove("dir.tmp");
        std::filesystem::create_directory("dir.tmp");
    });
    press(keys::kDown);
    key(keys::kEnter);
    then([&] { EXPECT_EQ(text(11, 20), "│The file list dir.tmp cannot be made│"); });
    key('x');
    run();
}

}  // namespace
}  // namespace miv
