/*
 * Checks how files are found in the user's MIV folder and in the folder shipped with the program,
 * and how folders are named to the user. Each test that needs files plants them in a temporary
 * folder, which also serves as the working folder, so a bare name such as metric.dat means the
 * user's own file. A table and its index must come from the same place, and this rule runs through
 * both the lookup and the removal of seeded copies.
 */
#include "platform/files/miv_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/dos_files.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, since a stream doesn't create them, so the path must have a
// folder part. A file already there is replaced, and it is closed by the end of the statement,
// ready to be read.
void put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(MivFolderHolds, MivCfgAndTablesInAnyCase) {
    TempDir dir;
    struct Case {
        const char* file;
        bool configuration;
        bool tables;
    };
    const Case cases[] = {{"miv.cfg", true, false},      {"MIV.CFG", true, false},
                          {"mine.dat", false, true},     {"KITCHEN.DAT", false, true},
                          {"miv.txt", false, false},     {".dat", false, false},
                          {"data.dat.old", false, false}};
    for (const Case& c : cases) {
        // A folder for each case, so that one case's file can't answer for another.
        fs::path folder = dir.path() / (std::string("f-") + c.file);
        put(folder / c.file, "x");
        EXPECT_EQ(holds_configuration(folder), c.configuration) << c.file;
        EXPECT_EQ(holds_tables(folder), c.tables) << c.file;
    }
    // The names match but they are folders, and a folder must count neither as a table nor as the
    // configuration.
    fs::create_directories(dir.path() / "sub" / "only.dat" / "miv.cfg");  // folders, not files
    EXPECT_FALSE(holds_tables(dir.path() / "sub"));
    EXPECT_FALSE(holds_configuration(dir.path() / "sub" / "only.dat"));
    EXPECT_FALSE(holds_tables(dir.path() / "missing"));
}

TEST(LocateFile, TheMivFoldersOwnFileWinsOverTheShippedOne) {
    TempDir dir;  // the MIV folder
    const fs::path shipped = dir.path() / "share";
    put(shipped / "metric.dat", "shipped");
    put(shipped / "metric.ndx", "shipped index");
    put(shipped / "science.dat", "shipped");
    put(shipped / "Miv.Txt", "shipped text");
    put(dir.path() / "METRIC.DAT", "mine");

    // The user's file is found although it is METRIC.DAT on disk, and its path is the name as
    // asked for.
    const FileLocation mine = locate_file(shipped, "metric.dat");
    EXPECT_EQ(mine.path, "metric.dat");
    EXPECT_FALSE(mine.shipped);
    // A user's table goes with the user's index, even when only the shipped one exists.
    EXPECT_EQ(beside(mine, "metric.ndx").path, "metric.ndx");

    const FileLocation theirs = locate_file(shipped, "science.dat");
    EXPECT_EQ(theirs.path, (shipped / "science.dat").string());
    EXPECT_TRUE(theirs.shipped);
    const FileLocation index = beside(theirs, "science.ndx");
    EXPECT_EQ(index.path, (shipped / "science.ndx").string()) << "missing, but in that folder";
    EXPECT_TRUE(index.shipped);
    // Looked up by itself, metric.ndx is the shipped one, which doesn't belong to the user's
    // metric.dat. So the table is located first and its index then taken with beside.
    EXPECT_EQ(beside(locate_file(shipped, "metric.ndx"), "x").path, (shipped / "x").string());

    // A shipped file's path carries its name as it stands on disk.
    EXPECT_EQ(locate_file(shipped, "miv.txt").path, (shipped / "Miv.Txt").string());
    // Found in neither place, a file is given as the user's own, under its bare name.
    EXPECT_EQ(locate_file(shipped, "gone.dat").path, "gone.dat");
    EXPECT_FALSE(locate_file(shipped, "gone.dat").shipped);
    EXPECT_EQ(locate_file({}, "science.dat").path, "science.dat") << "nothing shipped";
}

TEST(DropSeededCopies, UnchangedCopiesGoAndATableStaysWithItsIndex) {
    TempDir dir;
    const fs::path shipped = dir.path() / "share";
    const fs::path home = dir.path() / "home";
    for (const char* name : {"metric.dat", "metric.ndx", "kitchen.dat", "kitchen.ndx", "miv.txt",
                             "miv.ndx", "science.dat"}) {
        put(shipped / name, std::string("shipped ") + name);
        put(home / name, std::string("shipped ") + name);
    }
    // The changed index keeps kitchen.dat too, although that table is still identical to the
    // shipped one.
    put(home / "kitchen.ndx", "rewritten by AUTO INDEX");
    put(home / "science.dat", "the user's own edit");
    fs::rename(home / "miv.ndx", home / "MIV.NDX");
    put(home / "mine.dat", "the user's own table");
    put(home / "miv.cfg", "settings");

    std::vector<std::string> dropped = drop_seeded_copies(shipped, home);
    // Sorting makes the check independent of the order of removal; capitals sort first, so MIV.NDX
    // leads.
    std::sort(dropped.begin(), dropped.end());
    EXPECT_EQ(dropped,
              (std::vector<std::string>{"MIV.NDX", "metric.dat", "metric.ndx", "miv.txt"}));
    for (const char* kept : {"kitchen.dat", "kitchen.ndx", "science.dat", "mine.dat", "miv.cfg"}) {
        EXPECT_TRUE(fs::exists(home / kept)) << kept;
    }
    EXPECT_TRUE(drop_seeded_copies(shipped, home).empty()) << "nothing more to drop";
    // Here each file equals itself, so comparing contents alone would delete everything shipped.
    EXPECT_TRUE(drop_seeded_copies(shipped, shipped).empty()) << "never the shipped folder itself";
    EXPECT_TRUE(fs::exists(shipped / "metric.dat"));
}

// The box stands at column 20 with its frame in column 80: its text never passes 59 columns,
// whatever the names; the folder is cut from the left, at a "/" where one fits.
TEST(MissingFileText, NamesTheFolderAndKeepsTheBoxOnTheScreen) {
    const std::string long_name(70, 'N');
    struct Case {
        std::string name;
        std::string folder;
        std::string text;
    };
    // The fixed words take 28 columns and metric1.dat 11, leaving 20 for the folder: /srv/ and 15
    // letters fit, with 16 letters the front becomes "...". For a long name the folder shrinks to
    // 4 columns and the name gets 59 - 28 - 4 = 27.
    const Case cases[] = {
        {"metric1.dat", "~/.local/share/miv",
         "file missing: metric1.dat .. put it in ~/.local/share/miv"},
        {"metric1.dat", "/srv/users/everyone/with/a/long/path/to/their/miv/folder",
         "file missing: metric1.dat .. put it in .../their/miv/folder"},
        // Exactly 59 columns stays whole; one more is cut.
        {"metric1.dat", "/srv/" + std::string(15, 'a'),
         "file missing: metric1.dat .. put it in /srv/" + std::string(15, 'a')},
        {"metric1.dat", "/srv/" + std::string(16, 'a'),
         "file missing: metric1.dat .. put it in .../" + std::string(16, 'a')},
        // A last folder name longer than the room is cut inside.
        {"metric1.dat", "/home/ann/" + std::string(40, 'f'),
         "file missing: metric1.dat .. put it in ..." + std::string(17, 'f')},
        // A name that leaves no room for the folder keeps its end too.
        {"kitchen-and-garden-measures.dat", "/home/ann/tables",
         "file missing: ...-and-garden-measures.dat .. put it in ...s"},
        {long_name + ".dat", "/home/ann/tables",
         "file missing: ..." + std::string(20, 'N') + ".dat .. put it in ...s"},
    };
    for (const Case& c : cases) {
        const std::string text = missing_file_text(c.name, c.folder);
        EXPECT_EQ(text, c.text) << c.name << " in " << c.folder;
        // The names are plain ASCII, so bytes and columns are the same number.
        EXPECT_LE(text.size(), 59U) << text;
    }
    TempDir dir;
    // Without a folder the text names the working folder; only its last part is looked for, as the
    // front may be cut.
    EXPECT_NE(missing_file_text("miv.txt", "").find(dir.path().filename().string()),
              std::string::npos);
}

// The home folder must match up to a "/" or the end, so /home/anna isn't taken for /home/ann. An
// empty home or "/" replaces nothing, as otherwise every absolute path would begin with a tilde.
TEST(FolderForPeople, TheHomeFolderIsATilde) {
    EXPECT_EQ(folder_for_people("/home/ann/.local/share/miv", "/home/ann"), "~/.local/share/miv");
    EXPECT_EQ(folder_for_people("/home/ann/.local/share/miv", "/home/ann/"), "~/.local/share/miv");
    EXPECT_EQ(folder_for_people("/home/ann", "/home/ann"), "~");
    EXPECT_EQ(folder_for_people("/home/anna/miv", "/home/ann"), "/home/anna/miv");
    EXPECT_EQ(folder_for_people("/srv/miv", ""), "/srv/miv");
    EXPECT_EQ(folder_for_people("/srv/miv", "/"), "/srv/miv");
}

TEST(ShippedFolder, NothingBesideATestProgram) {
    // The test binary has no share/miv beside it, as the program in its build tree has none.
    EXPECT_TRUE(shipped_folder("../share/miv").empty());
    // Shows that the empty result above doesn't come from an unknown program folder.
    EXPECT_FALSE(program_folder().empty());
}

}  // namespace
}  // namespace miv
