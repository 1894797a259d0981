#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"

namespace miv {
namespace {

// flock, again after a signal that only interrupted the wait.
int lock(int fd, int operation) {
    int result = 0;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

}  // namespace

FolderPresence::FolderPresence() {
    fd_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    // Alone when the folder can be held exclusively for a moment; then shared, so that the
    // next one to come can tell.
    another_ = lock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (lock(fd_, LOCK_SH) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FolderPresence::~FolderPresence() {
    if (fd_ >= 0) ::close(fd_);
}

ReplaceLock::ReplaceLock() {
    // Someone may remove the lock file while another MIV holds it, and the next one make a new
    // one: what is locked must be what the name holds once the lock is ours.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path path = dos::path_for_writing(kLockFile);
        // Never through a link, and never waiting on a FIFO put in its place.
        const int fd =
            ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd < 0) return;
        struct stat locked {};
        struct stat named {};
        if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode) || lock(fd, LOCK_EX) != 0) {
            ::close(fd);
            return;
        }
        if (::lstat(path.c_str(), &named) == 0 && named.st_dev == locked.st_dev &&
            named.st_ino == locked.st_ino) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
}

ReplaceLock::~ReplaceLock() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

// The six letters and digits mkstemp puts in place of XXXXXX.
constexpr std::size_t kFresh = 6;

bool fresh_characters(std::string_view fresh) {
    return fresh.size() == kFresh && std::all_of(fresh.begin(), fresh.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// The name an older MIV gave its work files, the saved file's name, "." and the six characters:
// only taken when they look like mkstemp's, both letter cases among them and not one
// capitalised word, as a user's own copy may well be mem.tmp.backup, MIV.CFG.SAVED1 or
// miv.cfg.Backup.
bool older_work_file_ending(std::string_view fresh) {
    const auto count = [fresh](char from, char to) {
        return std::count_if(fresh.begin(), fresh.end(),
                             [from, to](char c) { return c >= from && c <= to; });
    };
    const auto lower = count('a', 'z');
    const auto upper = count('A', 'Z');
    if (lower == 0 || upper == 0) return false;
    const bool capitalised = fresh[0] >= 'A' && fresh[0] <= 'Z' && lower == kFresh - 1;
    return !capitalised;
}

}  // namespace

bool is_save_work_file(std::string_view entry, const std::vector<std::string_view>& names) {
    if (entry.size() < kFresh + 2 || !fresh_characters(entry.substr(entry.size() - kFresh)))
        return false;
    std::string_view saved = entry.substr(0, entry.size() - kFresh);
    if (text::lower(saved).ends_with(dos::kSaveWorkMark)) {
        saved.remove_suffix(dos::kSaveWorkMark.size());
    } else if (saved.ends_with('.') && older_work_file_ending(entry.substr(saved.size()))) {
        saved.remove_suffix(1);
    } else {
        return false;
    }
    const std::string lower_saved = text::lower(saved);
    return std::any_of(names.begin(), names.end(), [&lower_saved](std::string_view name) {
        return text::lower(name) == lower_saved;
    });
}

std::size_t remove_dead_save_files(const std::vector<std::string_view>& names) {
    std::vector<std::string> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (is_save_work_file(entry, names)) found.push_back(std::move(entry));
    }
    if (found.empty()) return 0;
    // Alone when the folder can be held exclusively for a moment: every MIV at work holds it
    // shared. Let go at once, so that one starting now does not take this one for a neighbour.
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return 0;
    const bool alone = lock(folder, LOCK_EX | LOCK_NB) == 0;
    ::close(folder);
    if (!alone) return 0;
    // Every save holds this while its work file exists: one found now has finished or died.
    const ReplaceLock saves;
    if (!saves.held()) return 0;
    std::size_t removed = 0;
    for (const std::string& entry : found) {
        struct stat info {};
        if (::lstat(entry.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(entry.c_str()) == 0) ++removed;
    }
    return removed;
}

LineMerge merge_unchanged_lines(
    std::string_view name, std::vector<std::string>& lines,
    const std::vector<std::string>& remembered,
    const std::function<std::vector<std::string>(const std::vector<std::string>&)>& standing) {
    LineMerge merge;
    if (remembered.size() != lines.size()) return merge;
    const auto now = dos::read_lines(name);
    if (!now) {
        merge.unreadable = dos::exists(name);
        return merge;
    }
    const std::vector<std::string> theirs = standing(*now);
    for (std::size_t i = 0; i < lines.size() && i < theirs.size(); ++i) {
        if (lines[i] != remembered[i]) continue;  // changed here: ours
        lines[i] = theirs[i];
        merge.taken.push_back(i);
    }
    return merge;
}

}  // namespace miv
