/*
 * Cuts a file into lines that are views into one buffer. next looks for an LF among the unread
 * bytes and calls fill when there is none; fill moves those bytes to the front and reads more
 * behind them, so a line split between two reads comes out whole.
 */
#include "platform/files/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace miv::dos {

namespace {

// Large enough that the reads cost little next to the work on the bytes, small enough to stay
// in the cache.
constexpr std::size_t kBlockSize = 1 << 18;

}  // namespace

Result<LineReader> LineReader::open(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return last_error();
    return LineReader(fd);
}

LineReader::LineReader(int fd) : fd_(fd), buffer_(kBlockSize, '\0') {}

LineReader::LineReader(LineReader&& other) noexcept
    : fd_(other.fd_),
      buffer_(std::move(other.buffer_)),
      begin_(other.begin_),
      end_(other.end_),
      at_end_(other.at_end_),
      error_(other.error_) {
    other.fd_ = -1;
}

LineReader::~LineReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool LineReader::fill() {
    if (at_end_) return false;
    // What is left moves to the front; a line longer than the buffer makes it grow.
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    // The buffer is full here when one unfinished line takes all of it. Without the doubling, read
    // would be asked for 0 bytes and its 0 taken for the end of the file.
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    for (;;) {
        ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error_ = last_error();
            at_end_ = true;
            return false;
        }
        if (got == 0) {
            at_end_ = true;
            // Only a read of 0 bytes shows that a Ctrl-Z is the last byte of the file and not just
            // of a block.
            if (end_ > begin_ && buffer_[end_ - 1] == '\x1a') --end_;
            return false;
        }
        end_ += static_cast<std::size_t>(got);
        return true;
    }
}

bool LineReader::next(std::string_view& line) {
    std::size_t searched = begin_;
    for (;;) {
        const char* from = buffer_.data() + searched;
        auto* nl = static_cast<const char*>(std::memchr(from, '\n', end_ - searched));
        if (nl != nullptr) {
            std::size_t stop = static_cast<std::size_t>(nl - buffer_.data());
            line = std::string_view(buffer_.data() + begin_, stop - begin_);
            if (line.ends_with('\r')) line.remove_suffix(1);
            begin_ = stop + 1;
            return true;
        }
        // Counted from begin_, as fill moves the bytes; the search then resumes behind what it has
        // already seen.
        std::size_t scanned = end_ - begin_;
        if (!fill()) break;
        searched = begin_ + scanned;
    }
    // After a read error the piece of a line left in the buffer is held back.
    if (failed() || begin_ == end_) return false;
    line = std::string_view(buffer_.data() + begin_, end_ - begin_);
    if (line.ends_with('\r')) line.remove_suffix(1);
    begin_ = end_;
    return true;
}

}  // namespace miv::dos
