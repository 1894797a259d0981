#include "shell/working_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace miv {
namespace {

namespace fs = std::filesystem;

TEST(ChooseWorkingFolder, TheCurrentFolderFirstThenTheUsersMivFolder) {
    const fs::path shipped = "/usr/share/miv";
    struct Case {
        bool current_holds_files;
        fs::path shipped;
        FolderEnvironment environment;
        FolderReason reason;
        fs::path folder;
    };
    const Case cases[] = {
        {true, shipped, {"/m", "/x", "/h"}, FolderReason::current_holds_files, ""},
        {false, "", {"/m", "/x", "/h"}, FolderReason::not_installed, ""},
        {false, shipped, {"/m", "/x", "/h"}, FolderReason::miv_home, "/m"},
        {false, shipped, {"rel/m", "/x", "/h"}, FolderReason::miv_home, "rel/m"},
        {false, shipped, {"", "/x", "/h"}, FolderReason::xdg_data_home, "/x/miv"},
        // XDG_DATA_HOME counts only when absolute.
        {false, shipped, {"", "x", "/h"}, FolderReason::home, "/h/.local/share/miv"},
        {false, shipped, {"", "", "/h"}, FolderReason::home, "/h/.local/share/miv"},
        {false, shipped, {"", "", ""}, FolderReason::no_home, ""},
    };
    for (const Case& c : cases) {
        WorkingFolder choice =
            choose_working_folder(c.current_holds_files, c.shipped, c.environment);
        EXPECT_EQ(choice.reason, c.reason) << c.environment.miv_home << c.environment.home;
        EXPECT_EQ(choice.folder, c.folder);
        EXPECT_EQ(choice.shipped, c.shipped);
    }
}

TEST(DescribeWorkingFolder, SaysWhichFolderAndWhy) {
    TempDir dir;
    WorkingFolder choice{FolderReason::xdg_data_home, dir.path() / "miv", "/usr/share/miv"};
    std::string text = describe_working_folder(choice);
    EXPECT_NE(text.find("Now: " + (dir.path() / "miv").string() + " ($XDG_DATA_HOME/miv),"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("The first start makes it, with the shipped files of /usr/share/miv."),
              std::string::npos);
    fs::create_directories(dir.path() / "miv");
    std::ofstream(dir.path() / "miv" / "miv.cfg") << "x";
    EXPECT_EQ(describe_working_folder(choice).find("first start"), std::string::npos);

    choice.reason = FolderReason::not_installed;
    EXPECT_NE(describe_working_folder(choice).find("Now: the current folder"), std::string::npos);
}

TEST(EnterWorkingFolder, SeedsANewFolderOnceAndMakesItCurrent) {
    TempDir dir;
    const fs::path shipped = dir.path() / "shipped";
    fs::create_directories(shipped);
    std::ofstream(shipped / "metric.dat") << "table";
    std::ofstream(shipped / "miv.txt") << "text";
    const fs::path home = dir.path() / "home" / "miv";
    WorkingFolder choice{FolderReason::home, home, shipped};

    EXPECT_EQ(enter_working_folder(choice), "");
    EXPECT_EQ(fs::current_path(), home);
    EXPECT_TRUE(fs::exists(home / "metric.dat"));
    EXPECT_TRUE(fs::exists(home / "miv.txt"));

    // Once it holds MIV's files it is the user's: what was removed stays removed.
    fs::remove(home / "miv.txt");
    fs::current_path(dir.path());
    EXPECT_EQ(enter_working_folder(choice), "");
    EXPECT_FALSE(fs::exists(home / "miv.txt"));

    // The current folder stays current.
    fs::current_path(dir.path());
    EXPECT_EQ(enter_working_folder(WorkingFolder{}), "");
    EXPECT_EQ(fs::current_path(), dir.path());
}

}  // namespace
}  // namespace miv
