#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/dos_files.h"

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

ReplaceLock::ReplaceLock(std::string_view name) {
    // A holder that replaces the file renames another one over the name: what is locked must
    // still be what the name holds once the lock is ours, else the new file is taken in turn.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto path = dos::resolve(name);
        if (!path) return;
        const int fd = ::open(path->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return;
        struct stat locked {};
        struct stat named {};
        if (lock(fd, LOCK_EX) != 0 || ::fstat(fd, &locked) != 0) {
            ::close(fd);
            return;
        }
        if (::lstat(path->c_str(), &named) == 0 && named.st_dev == locked.st_dev &&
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
