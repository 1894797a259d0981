#include "platform/files/input_lines.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace miv {
namespace {

// Large enough that a bulk run reads a few system calls' worth per thousand lines.
constexpr std::size_t kPiece = std::size_t{1} << 16;

// Input can be read without waiting: bytes are there, or the end or an error is.
bool readable_now(int fd) {
    pollfd watch{.fd = fd, .events = POLLIN, .revents = 0};
    int ready;
    do {
        ready = ::poll(&watch, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready != 0;  // a failed poll: let the read itself say what is wrong
}

}  // namespace

InputLines::InputLines(int fd, std::size_t longest_line)
    : fd_(fd),
      longest_(longest_line),
      capacity_(longest_line + 1 > kPiece ? longest_line + 1 : kPiece),
      buffer_(new char[capacity_]) {}

InputLines::~InputLines() = default;

std::optional<std::error_code> InputLines::closed(int fd) {
    if (::fcntl(fd, F_GETFD) == -1) return std::error_code(errno, std::generic_category());
    return std::nullopt;
}

bool InputLines::fill(const std::function<void()>& before_waiting) {
    if (at_end_ || error_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (before_waiting && !readable_now(fd_)) before_waiting();
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.get() + end_, capacity_ - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) {
            at_end_ = true;
            return false;
        }
        if (errno == EINTR) continue;
        error_ = std::error_code(errno, std::generic_category());
        return false;
    }
}

InputLines::Got InputLines::next(std::string_view& line,
                                 const std::function<void()>& before_waiting) {
    for (;;) {
        char* const start = buffer_.get() + begin_;
        const std::size_t held = end_ - begin_;
        const char* const lf = static_cast<const char*>(std::memchr(start, '\n', held));
        if (skipping_) {
            if (lf) {
                begin_ += static_cast<std::size_t>(lf - start) + 1;
                skipping_ = false;
                continue;
            }
            begin_ = end_ = 0;  // all of it belongs to the long line
        } else if (lf) {
            const std::size_t length = static_cast<std::size_t>(lf - start);
            begin_ += length + 1;
            line = std::string_view(start, length > longest_ ? longest_ : length);
            return length > longest_ ? Got::too_long : Got::line;
        } else if (held > longest_) {
            // No end in sight within the bound: the start is given, the rest never kept.
            line = std::string_view(start, longest_);
            skipping_ = true;
            begin_ = end_;
            return Got::too_long;
        }
        if (!fill(before_waiting)) {
            if (error_) return Got::failed;
            if (!skipping_ && end_ > begin_) {  // a last line without its LF
                line = std::string_view(buffer_.get() + begin_, end_ - begin_);
                begin_ = end_;
                return Got::line;
            }
            return Got::end;
        }
    }
}

}  // namespace miv
