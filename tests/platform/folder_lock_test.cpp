#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/dos_files.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

namespace fs = std::filesystem;

// Whether another process could lock the file exclusively now (a second open file description
// of it competes as another process would).
bool could_lock(const char* name) {
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return locked;
}

TEST(FolderLock, ReplaceLockKeepsOthersOutUntilItEnds) {
    TempDir dir;
    {
        const ReplaceLock lock;
        ASSERT_TRUE(lock.held()) << "made where none was: the first save is held too";
        EXPECT_FALSE(could_lock("miv.lck")) << "a second exclusive lock is refused";
    }
    EXPECT_TRUE(could_lock("miv.lck")) << "let go with the guard";
    EXPECT_TRUE(fs::exists("miv.lck")) << "kept for the next save";

    // Found in any case; a link in its place is never followed and holds nothing.
    fs::rename("miv.lck", "MIV.LCK");
    {
        const ReplaceLock lock;
        EXPECT_TRUE(lock.held());
        EXPECT_FALSE(could_lock("MIV.LCK"));
        EXPECT_FALSE(fs::exists("miv.lck"));
    }
    fs::remove("MIV.LCK");
    fs::create_symlink("elsewhere", "miv.lck");
    EXPECT_FALSE(ReplaceLock().held());
    EXPECT_FALSE(fs::exists("elsewhere"));
}

TEST(FolderLock, SaveWorkFilesAreKnownByTheirNames) {
    const std::vector<std::string_view> names = {"mem.tmp", "miv.cfg", "dir.tmp"};
    struct Case {
        const char* entry;
        bool work_file;
    };
    const Case cases[] = {
        // As this MIV names them: every six letters and digits mkstemp may give.
        {"mem.tmp.miv-save.Ab3xZ9", true},
        {"MIV.CFG.miv-save.qwerty", true},
        {"dir.tmp.MIV-SAVE.Backup", true},
        {"mem.tmp.miv-save.202401", true},
        {"mem.tmp.miv-save.Ab3xZ", false},
        {"mem.tmp.miv-save.Ab3x-9", false},
        {"mem.tmp.miv-save.", false},
        {"mem.tmpmiv-save.Ab3xZ9", false},
        {"kitchen.dat.miv-save.Ab3xZ9", false},
        // As an older MIV named them, without the mark.
        {"mem.tmp.Ab3xZ9", true},
        {"MIV.CFG.qWERTY", true},
        {"dir.tmp.zzzzZz", true},
        {"mem.tmp", false},
        {"mem.tmp.Ab3xZ", false},
        {"mem.tmp.Ab3xZ90", false},
        {"mem.tmp.Ab3x-9", false},
        {"mem.tmpXAb3xZ9", false},
        {"kitchen.dat.Ab3xZ9", false},
        {"xmem.tmp.Ab3xZ9", false},
        {".Ab3xZ9", false},
        // Names a user gives a copy of their own.
        {"miv.cfg.backup", false},
        {"MIV.CFG.BACKUP", false},
        {"miv.cfg.Backup", false},
        {"mem.tmp.saved1", false},
        {"mem.tmp.202401", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_save_work_file(c.entry, names), c.work_file) << c.entry;
    }
}

// What saves of a killed MIV left goes at the next start, when no other MIV is at work there;
// nothing else is touched.
TEST(FolderLock, DeadSavesWorkFilesAreRemovedWhenNoOtherMivIsThere) {
    TempDir dir;
    const std::vector<std::string_view> names = {"mem.tmp", "miv.cfg", "dir.tmp"};
    // A work file of this MIV whose six characters have one letter case, or make a word, goes
    // as surely as any other; an older MIV's goes too.
    const char* dead[] = {"mem.tmp.miv-save.a1B2c3", "MIV.CFG.miv-save.backup",
                          "dir.tmp.miv-save.Qwerty", "mem.tmp.x9Y8z7"};
    const char* kept[] = {"mem.tmp",          "miv.cfg",        "mem.tmp.short",
                          "notes.txt.a1B2c3", "miv.cfg.backup", "notes.miv-save.a1B2c3"};
    auto plant = [&] {
        for (const char* name : dead) ASSERT_TRUE(dos::write_bytes_exact(name, "1\r\n"));
        for (const char* name : kept) ASSERT_TRUE(dos::write_bytes_exact(name, "1\r\n"));
    };
    plant();
    fs::create_directory("dir.tmp.miv-save.folder");
    fs::create_symlink("mem.tmp", "mem.tmp.miv-save.link12");
    {
        const FolderPresence another;
        EXPECT_EQ(remove_dead_save_files(names), 0u) << "another MIV's save may be under way";
        for (const char* name : dead) EXPECT_TRUE(fs::exists(name)) << name;
    }
    EXPECT_EQ(remove_dead_save_files(names), 4u);
    for (const char* name : dead) EXPECT_FALSE(fs::exists(name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(name)) << name;
    EXPECT_TRUE(fs::is_directory("dir.tmp.miv-save.folder"));
    EXPECT_TRUE(fs::is_symlink("mem.tmp.miv-save.link12"));
}

}  // namespace
}  // namespace miv
