/*
 * Covers the way from a set of facts to the folder MIV works in. choose_working_folder weighs the
 * facts against the folders on disk and returns a WorkingFolder without making anything.
 * describe_working_folder puts that choice into words, and enter_working_folder carries it out: it
 * makes the folders, changes the process's current folder and returns an empty string or the
 * reason it failed. The tests use a temporary folder as the current one, so relative names resolve
 * inside it.
 */
#include "shell/working_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/as_nobody.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

namespace fs = std::filesystem;

TEST(ChooseWorkingFolder, AskedForOrAlreadyAnMivFolderElseTheUsersOwn) {
    TempDir dir;
    fs::create_directories("m");
    fs::create_directories("x");
    fs::create_directories("h/.local/share");
    const std::string m = (dir.path() / "m").string();
    const std::string x = (dir.path() / "x").string();
    const std::string h = (dir.path() / "h").string();
    // A plain file, to show that a path which exists but is no folder is turned down as HOME and
    // as XDG_DATA_HOME.
    const std::string f = (dir.path() / "f").string();
    std::ofstream(f) << "a file, not a folder";
    const fs::path shipped = "/usr/share/miv";
    // One row of facts and the choice expected from them. The environment lists MIV_HOME,
    // XDG_DATA_HOME and HOME in that order; made stays empty in rows that leave it out.
    struct Case {
        bool here;
        bool cfg;
        fs::path shipped;
        FolderEnvironment environment;
        FolderReason reason;
        fs::path folder;
        std::vector<fs::path> made = {};  // the data folders to make first
    };
    // The first rows fix the order of precedence: with everything set, here wins over a miv.cfg in
    // the current folder, that over MIV_HOME, and MIV_HOME over the other two variables. An empty
    // shipped path means not installed, which keeps the current folder unless MIV_HOME is set.
    const Case cases[] = {
        {true, true, shipped, {m, x, h}, FolderReason::here, ""},
        {false, true, shipped, {m, x, h}, FolderReason::current_holds_cfg, ""},
        {false, false, shipped, {m, x, h}, FolderReason::miv_home, m},
        {false, false, shipped, {"m", x, h}, FolderReason::miv_home, "m"},
        {false, false, shipped, {".", x, h}, FolderReason::miv_home, "."},
        {false, false, "", {m, x, h}, FolderReason::miv_home, m},
        {false, false, "", {"", x, h}, FolderReason::not_installed, ""},
        {false, false, shipped, {"", x, h}, FolderReason::xdg_data_home, x + "/miv"},
        // XDG_DATA_HOME counts only when absolute.
        {false, false, shipped, {"", "x", h}, FolderReason::home, h + "/.local/share/miv"},
        {false, false, shipped, {"", "", h}, FolderReason::home, h + "/.local/share/miv"},
        // A missing data folder is made: XDG_DATA_HOME itself, or ~/.local/share and ~/.local,
        // nothing above them.
        {false,
         false,
         shipped,
         {"", x + "/new/", h},
         FolderReason::xdg_data_home,
         x + "/new/miv",
         {x + "/new"}},
        {false,
         false,
         shipped,
         {"", "", x},
         FolderReason::home,
         x + "/.local/share/miv",
         {x + "/.local", x + "/.local/share"}},
        {false, false, shipped, {"", x + "/no/new", h}, FolderReason::no_data_home, ""},
        {false, false, shipped, {"", "", x + "/none"}, FolderReason::no_data_home, ""},
        {false, false, shipped, {"", "", f}, FolderReason::no_data_home, ""},
        {false, false, shipped, {"", f, h}, FolderReason::no_data_home, ""},
        {false, false, shipped, {"", "", ""}, FolderReason::no_data_home, ""},
        // MIV_HOME must exist even when not used.
        {true, true, shipped, {"rel/x", x, h}, FolderReason::miv_home_missing, ""},
        {false, false, shipped, {m + "/none", x, h}, FolderReason::miv_home_missing, ""},
    };
    for (const Case& c : cases) {
        // The variables are passed in as values, so the rows do not depend on the environment the
        // tests run in.
        WorkingFolder choice =
            choose_working_folder(FolderFacts{c.here, c.cfg, c.shipped, c.environment});
        const std::string label =
            c.environment.miv_home + "|" + c.environment.xdg_data_home + "|" + c.environment.home;
        EXPECT_EQ(choice.reason, c.reason) << label;
        EXPECT_EQ(choice.folder, c.folder) << label;
        EXPECT_EQ(choice.shipped, c.shipped) << label;
        // Path equality counts a trailing slash, so XDG_DATA_HOME given as x/new/ must be listed
        // as x/new.
        EXPECT_EQ(choice.data_folders_to_make, c.made) << label;
        // An empty folder alone is no failure: here, current_holds_cfg and not_installed have one
        // too and mean the current folder. Just these two reasons carry an error text.
        const bool failed =
            c.reason == FolderReason::miv_home_missing || c.reason == FolderReason::no_data_home;
        EXPECT_EQ(choice.error.empty(), !failed) << label;
        // The exit status is 2 for a MIV_HOME that names no folder, 1 when no data folder can be
        // had, and 0 otherwise.
        EXPECT_EQ(folder_exit_status(choice), c.reason == FolderReason::miv_home_missing ? 2
                                              : failed                                   ? 1
                                                                                         : 0)
            << label;
    }
}

TEST(ChooseWorkingFolder, SaysWhichVariableIsWrong) {
    TempDir dir;
    WorkingFolder choice =
        choose_working_folder(FolderFacts{false, false, "/s", {"rel/x", "", ""}});
    EXPECT_EQ(choice.error, "MIV_HOME (rel/x) names no folder");
    choice = choose_working_folder(FolderFacts{false, false, "/s", {"", "", "/nonexistent"}});
    EXPECT_EQ(choice.error,
              "HOME (/nonexistent) is not a folder; start miv with --here or MIV_HOME");
    // Choosing must leave the disk as it was, even when it fails.
    EXPECT_FALSE(fs::exists("/nonexistent"));
    // Two levels are missing here, no and no/data. Only the last may be made, so the message names
    // both. HOME is wrong as well, but XDG_DATA_HOME is judged first and there is no falling back.
    const std::string xdg = (dir.path() / "no" / "data").string();
    choice = choose_working_folder(FolderFacts{false, false, "/s", {"", xdg, "/nonexistent"}});
    EXPECT_EQ(choice.error, "XDG_DATA_HOME (" + xdg + ") is not a folder, nor is " +
                                (dir.path() / "no").string() +
                                " above it; make it, or start miv with --here or MIV_HOME");
    fs::create_directories("h");
    // A file stands where the folder .local would have to be made. The temporary stream is closed
    // at the end of this statement, so the file is there when the choice is made.
    std::ofstream("h/.local") << "in the way";
    const std::string h = (dir.path() / "h").string();
    choice = choose_working_folder(FolderFacts{false, false, "/s", {"", "", h}});
    EXPECT_EQ(choice.error, "~/.local (" + h +
                                "/.local) is not a folder; make it, or start miv with --here or "
                                "MIV_HOME");
}

TEST(DescribeWorkingFolder, SaysWhichFolderAndWhy) {
    WorkingFolder choice;
    choice.reason = FolderReason::xdg_data_home;
    choice.folder = "/x/miv";
    choice.shipped = "/usr/share/miv";
    EXPECT_EQ(describe_working_folder(choice),
              "  Now: /x/miv\n    ($XDG_DATA_HOME/miv, as the current folder holds no miv.cfg).\n"
              "  Shipped tables, read-only: /usr/share/miv\n");
    // folder still holds /x/miv from above, yet the text must say none: a failed choice does not
    // show its folder.
    choice.error = "MIV_HOME (rel) names no folder";
    choice.reason = FolderReason::miv_home_missing;
    EXPECT_EQ(describe_working_folder(choice),
              "  Now: none, as\n    MIV_HOME (rel) names no folder.\n"
              "  Shipped tables, read-only: /usr/share/miv\n");
    // The semicolon in an error starts a new line, indented like the first.
    choice.error = "X is not a folder; make it";
    EXPECT_EQ(describe_working_folder(choice),
              "  Now: none, as\n    X is not a folder;\n    make it.\n"
              "  Shipped tables, read-only: /usr/share/miv\n");

    // Needed from here on, as an empty folder is described by the full path of the current one.
    // With no shipped path the line about shipped tables is left out.
    TempDir dir;
    choice = WorkingFolder{};
    EXPECT_EQ(describe_working_folder(choice),
              "  Now: " + dir.path().string() +
                  "\n    (the current folder, as this miv is not installed).\n");
}

TEST(EnterWorkingFolder, MakesOnlyItsOwnFolderAndDropsUnchangedSeededCopies) {
    TempDir dir;
    const fs::path shipped = dir.path() / "shipped";
    fs::create_directories(shipped);
    std::ofstream(shipped / "metric.dat") << "table";
    const fs::path share = dir.path() / "home" / ".local" / "share";
    // Built by hand with an empty list of data folders to make. Entering may then make miv itself
    // but not the missing home/.local/share above it.
    WorkingFolder choice{FolderReason::home, share / "miv", shipped, "", {}};

    // A failed entry must make nothing and leave the current folder unchanged.
    EXPECT_NE(enter_working_folder(choice), "") << "no data folder to make it in";
    EXPECT_FALSE(fs::exists(dir.path() / "home"));
    EXPECT_EQ(fs::current_path(), dir.path());

    fs::create_directories(share / "miv");
    // The same bytes as the shipped metric.dat, which is what marks it as an unchanged copy.
    // mine.dat has no shipped counterpart and has to survive.
    std::ofstream(share / "miv" / "metric.dat") << "table";
    std::ofstream(share / "miv" / "mine.dat") << "mine";
    EXPECT_EQ(enter_working_folder(choice), "");
    EXPECT_EQ(fs::current_path(), share / "miv");
    EXPECT_FALSE(fs::exists(share / "miv" / "metric.dat")) << "an unchanged seeded copy";
    EXPECT_TRUE(fs::exists(share / "miv" / "mine.dat"));
    // The clean-up works on the user's folder alone: the shipped one still holds its single file.
    EXPECT_EQ(std::distance(fs::directory_iterator(shipped), fs::directory_iterator{}), 1);

    // A new account: the data folders the choice names are made, for the user alone, then
    // MIV's own folder, with the modes it always had.
    fs::current_path(dir.path());
    // An empty home folder. The choice comes from choose_working_folder this time, so its list
    // names .local and then .local/share, parent before child.
    const fs::path fresh = dir.path() / "fresh";
    fs::create_directory(fresh);
    const WorkingFolder first_start =
        choose_working_folder(FolderFacts{false, false, shipped, {"", "", fresh.string()}});
    ASSERT_EQ(enter_working_folder(first_start), "");
    EXPECT_EQ(fs::current_path(), fresh / ".local" / "share" / "miv");
    for (const fs::path& made : {fresh / ".local", fresh / ".local" / "share"}) {
        // The mask keeps the nine read, write and execute bits, so a special bit such as
        // set-group-ID does not disturb the comparison.
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    }
    // No exact mode is expected of MIV's own folder, just that some permission is set.
    EXPECT_NE(fs::status(fresh / ".local" / "share" / "miv").permissions() & fs::perms::all,
              fs::perms::none);

    // A home folder that cannot be written: the reason, and nothing made.
    fs::current_path(dir.path());
    const fs::path locked = dir.path() / "locked";
    fs::create_directory(locked);
    // Nobody has write permission here. Read and search for others let the user nobody look inside
    // when the tests run as root.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    // Opened to all so that nobody can reach the locked folder through it.
    fs::permissions(dir.path(), fs::perms::all);
    const WorkingFolder unwritable =
        choose_working_folder(FolderFacts{false, false, shipped, {"", "", locked.string()}});
    // Run by root, the body works in a child process, and a failed expectation there comes back
    // only as a false result.
    EXPECT_TRUE(run_bound_by_permissions([&] {
        EXPECT_EQ(enter_working_folder(unwritable),
                  "cannot make " + (locked / ".local").string() + ": Permission denied");
    }));
    EXPECT_FALSE(fs::exists(locked / ".local"));

    // MIV_HOME is the user's folder: nothing in it is removed.
    fs::current_path(dir.path());
    // The same bytes as the shipped table again. Under FolderReason::home such a copy was dropped
    // above; under miv_home it must stay.
    std::ofstream(dir.path() / "metric.dat") << "table";
    EXPECT_EQ(enter_working_folder(WorkingFolder{FolderReason::miv_home, ".", shipped, "", {}}),
              "");
    EXPECT_TRUE(fs::exists(dir.path() / "metric.dat"));

    // The current folder stays current; a choice with no folder says why.
    EXPECT_EQ(enter_working_folder(WorkingFolder{}), "");
    EXPECT_EQ(fs::current_path(), dir.path());
    // The error of the choice comes back unchanged, and no folder is entered.
    EXPECT_EQ(enter_working_folder(WorkingFolder{FolderReason::no_data_home, "", "", "why", {}}),
              "why");
}

}  // namespace
}  // namespace miv
