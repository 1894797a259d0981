// Two MIVs in one folder: each knows whether another is there, and the files both rewrite whole
// are re-read and replaced by one of them at a time. Both through flock(2), which the kernel lets
// go of when a process ends however it ends, so a crash never leaves a stale lock behind.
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

// While it lives, no other process holds the same lock on the file the name resolves to: the
// file may be re-read and replaced by renaming. Waits for a holder to finish. A file that a
// holder replaced meanwhile is the file then locked. Nothing is held when no file has the name
// yet or it cannot be opened for reading.
class ReplaceLock {
public:
    explicit ReplaceLock(std::string_view name);
    ~ReplaceLock();
    ReplaceLock(const ReplaceLock&) = delete;
    ReplaceLock& operator=(const ReplaceLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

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
