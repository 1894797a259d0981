// A stream of text lines from a file descriptor (standard input, for miv -c -), read in large
// pieces but handed out one line at a time: a line longer than a bound is refused without
// being kept whole, a failed read is told apart from the end, and the reader says when it is
// about to wait for input, so that what was worked out so far can be written first.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

namespace miv {

class InputLines {
public:
    enum class Got {
        line,      // a line, without its LF
        too_long,  // a line longer than the bound: its first bytes, the rest skipped unread
        end,       // no more input
        failed,    // a read failed: error() says why; the lines before it were all given
    };

    InputLines(int fd, std::size_t longest_line);
    ~InputLines();
    InputLines(const InputLines&) = delete;
    InputLines& operator=(const InputLines&) = delete;

    // The next line into line (valid until the next call). before_waiting is called when no
    // whole line is in hand and nothing more can be read at once: a read would wait for the
    // writer at the other end.
    Got next(std::string_view& line, const std::function<void()>& before_waiting);

    const std::error_code& error() const { return error_; }

    // Why the descriptor cannot be read at all (it is closed), before anything else is opened
    // and could take its number; nothing when it is open.
    static std::optional<std::error_code> closed(int fd);

private:
    bool fill(const std::function<void()>& before_waiting);  // false at the end or a failure

    int fd_;
    std::size_t longest_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0, end_ = 0;  // the bytes in hand
    bool skipping_ = false;            // inside a line too long, up to its LF
    bool at_end_ = false;
    std::error_code error_;
};

}  // namespace miv
