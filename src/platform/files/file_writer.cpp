/*
 * Puts bytes into an open descriptor by direct system calls, going on after a short or interrupted
 * write until the whole piece is out. The first failure of open, write, sync or close stays in
 * error_ and stops later writes and syncs, so a caller can write many pieces and test only close.
 * A failure of write_shared never reaches close; its caller has to check each result.
 */
#include "platform/files/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace miv::dos {

namespace {

int open_flags(FileWriter::Start start) {
    switch (start) {
        case FileWriter::Start::create_new:
            return O_CREAT | O_EXCL | O_NOFOLLOW;
        case FileWriter::Start::replace:
            return O_CREAT | O_TRUNC;
    }
    return 0;
}

}  // namespace

FileWriter::FileWriter(const std::filesystem::path& path, Start start) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | open_flags(start), 0666);
    if (fd_ < 0) fail();
}

FileWriter::~FileWriter() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileWriter::fail() {
    if (!error_) error_ = last_error();
    return false;
}

bool FileWriter::write(std::string_view bytes) {
    if (fd_ < 0 || error_) return false;
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 sets no errno, so fail would otherwise record a stale reason.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return fail();
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::error_code FileWriter::write_shared(std::string_view bytes, std::size_t offset) const {
    if (fd_ < 0) return error_of(EBADF);
    while (!bytes.empty()) {
        ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) return error_of(ENOSPC);
        if (n < 0) return last_error();
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += static_cast<std::size_t>(n);
    }
    return {};
}

bool FileWriter::sync() {
    if (fd_ < 0 || error_) return false;
    return ::fsync(fd_) == 0 || fail();
}

Status FileWriter::close() {
    if (fd_ < 0) {
        if (!error_) error_ = error_of(EBADF);
        return error_;
    }
    int fd = fd_;
    // Cleared before the close, so the destructor cannot close a number the system has meanwhile
    // given to another file.
    fd_ = -1;
    if (::close(fd) != 0) fail();
    return error_;
}

}  // namespace miv::dos
