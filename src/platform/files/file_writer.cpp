#include "platform/files/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace miv::dos {

FileWriter::FileWriter(const std::filesystem::path& path, Start start) {
    // No O_TRUNC for a rewrite: on ext4 a file cut to nothing and written again is pushed to the
    // disk at close, which costs far more than the write.
    int flags = O_WRONLY | O_CLOEXEC | (start == Start::replace ? O_CREAT | O_TRUNC : 0);
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0) fail();
}

FileWriter::~FileWriter() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileWriter::fail() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
    return false;
}

bool FileWriter::write(std::string_view bytes) {
    if (fd_ < 0 || error_ != 0) return false;
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return fail();
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool FileWriter::close() {
    if (fd_ < 0) return error_ == 0 ? fail() : false;
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail();
    return error_ == 0;
}

}  // namespace miv::dos
