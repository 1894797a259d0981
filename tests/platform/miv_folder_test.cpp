#include "platform/files/miv_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/dos_files.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

namespace fs = std::filesystem;

void put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(HoldsMivFiles, MivCfgOrAnyTableInAnyCase) {
    TempDir dir;
    struct Case {
        const char* file;
        bool holds;
    };
    const Case cases[] = {{"miv.cfg", true},     {"MIV.CFG", true},      {"mine.dat", true},
                          {"KITCHEN.DAT", true}, {"miv.txt", false},     {"miv.ban", false},
                          {".dat", false},       {"data.dat.old", false}};
    for (const Case& c : cases) {
        fs::path folder = dir.path() / (std::string("f-") + c.file);
        put(folder / c.file, "x");
        EXPECT_EQ(holds_miv_files(folder), c.holds) << c.file;
    }
    fs::create_directories(dir.path() / "sub" / "only.dat");  // a folder is not a table
    EXPECT_FALSE(holds_miv_files(dir.path() / "sub"));
    EXPECT_FALSE(holds_miv_files(dir.path() / "missing"));
}

TEST(SeedFolder, CopiesWhatIsMissingAndReplacesNothing) {
    TempDir dir;
    const fs::path shipped = dir.path() / "share" / "miv";
    put(shipped / "metric.dat", "shipped table");
    put(shipped / "miv.txt", "shipped text");
    put(shipped / "miv.ban", "shipped banner");
    const fs::path home = dir.path() / "deep" / "home" / "miv";
    put(home / "MIV.TXT", "my text");

    EXPECT_EQ(seed_folder(shipped, home), "");
    EXPECT_EQ(dos::read_bytes((home / "metric.dat").string()), "shipped table");
    EXPECT_EQ(dos::read_bytes((home / "miv.ban").string()), "shipped banner");
    EXPECT_EQ(dos::read_bytes((home / "MIV.TXT").string()), "my text");
    EXPECT_FALSE(fs::exists(home / "miv.txt")) << "a file of another case is the user's own";

    put(home / "metric.dat", "my table");
    EXPECT_EQ(seed_folder(shipped, home), "");
    EXPECT_EQ(dos::read_bytes((home / "metric.dat").string()), "my table");
    EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator{}), 3)
        << "no temporary file is left";
}

TEST(SeedFolder, SaysWhatItCannotDo) {
    TempDir dir;
    put(dir.path() / "blocker", "a file where the folder should be");
    EXPECT_NE(seed_folder(dir.path(), dir.path() / "blocker" / "miv").find("cannot create"),
              std::string::npos);
}

TEST(ShippedFolder, NothingBesideATestProgram) {
    // The test binary has no share/miv beside it, as the program in its build tree has none.
    EXPECT_TRUE(shipped_folder("../share/miv").empty());
    EXPECT_FALSE(program_folder().empty());
}

}  // namespace
}  // namespace miv
