// Two MIVs in one folder: each knows whether another is there, and the files both rewrite whole
// are re-read and replaced by one of them at a time. Both through flock(2), which the kernel lets
// go of when a process ends however it ends, so a crash never leaves a stale lock behind: the
// presence on the folder itself, the saves on a lock file beside the saved files (one inode
// cannot hold both, as an exclusive lock would wait for every MIV present).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace miv {

// While it lives, this process counts as an MIV at work in the current folder (a shared lock on
// the folder itself: no file is made for it).
class FolderPresence {
public:
    FolderPresence();
    ~FolderPresence();
    FolderPresence(const FolderPresence&) = delete;
    FolderPresence& operator=(const FolderPresence&) = delete;

    // Another process held the folder when this one came.
    bool another_was_there() const { return another_; }

private:
    int fd_ = -1;
    bool another_ = false;
};

// While it lives, no other MIV saves a whole file of the current folder (mem.tmp, miv.cfg,
// dir.tmp): such a file may be re-read, merged and replaced by renaming. Waits for a holder to
// finish. What is locked is the folder's lock file kLockFile, made on first use and never
// removed, so the first save of a file that does not exist yet is held like any other (a lock
// on the saved file itself would hold nothing then, and would follow the old file away on each
// rename). Nothing is held when the lock file cannot be made or opened (a read-only folder, a
// link in its place): the save then goes on alone, as atomic as ever.
inline constexpr std::string_view kLockFile = "miv.lck";
class ReplaceLock {
public:
    ReplaceLock();
    ~ReplaceLock();
    ReplaceLock(const ReplaceLock&) = delete;
    ReplaceLock& operator=(const ReplaceLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// The work file a save of one of names (any letter case) leaves behind when its MIV dies between
// writing it and renaming it into place: the name, dos::kSaveWorkMark and the six letters and
// digits mkstemp gives; or, as an older MIV named them, the name, "." and six such characters
// with both letter cases among them (so a user's mem.tmp.backup is never taken for one).
bool is_save_work_file(std::string_view entry, const std::vector<std::string_view>& names);

// At start, before this MIV counts as present: when no other MIV is at work in the current
// folder, removes the work files of saves of names that died with their MIV (no save is under
// way then, as every save holds the ReplaceLock). Returns how many were removed.
std::size_t remove_dead_save_files(const std::vector<std::string_view>& names);

// Saving over a file another MIV may have replaced since this run last read or wrote it, under
// its ReplaceLock: each of lines that still equals its line in remembered (this run has not
// changed it) takes the file's line now, as standing makes the lines the file stands for from
// the lines it holds. With remembered of another length every line stays this run's.
struct LineMerge {
    bool unreadable = false;         // the file is there but could not be read: nothing taken
    std::vector<std::size_t> taken;  // the numbers (from 0) of the lines taken from the file
};
LineMerge merge_unchanged_lines(
    std::string_view name, std::vector<std::string>& lines,
    const std::vector<std::string>& remembered,
    const std::function<std::vector<std::string>(const std::vector<std::string>&)>& standing);

}  // namespace miv
