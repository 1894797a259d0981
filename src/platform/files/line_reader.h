// A text file read a block at a time, for the utilities: whatever the size of the file, one block
// of it is in memory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/files/file_result.h"

namespace miv::dos {

// The lines of the file, one after another, without their endings (CR LF or LF). A final
// line without an ending still counts; a Ctrl-Z as the very last byte of the file is the DOS end
// mark and dropped, anywhere else it is text.
class LineReader {
public:
    // The reason when the file cannot be opened.
    static Result<LineReader> open(const std::filesystem::path& path);
    LineReader(LineReader&& other) noexcept;
    LineReader& operator=(LineReader&&) = delete;
    ~LineReader();

    // The next line, valid until the next call; false at the end of the file or when it could
    // not be read (failed() tells which).
    bool next(std::string_view& line);
    // Reading stopped on an error; error() is its reason.
    bool failed() const { return static_cast<bool>(error_); }
    const std::error_code& error() const { return error_; }

private:
    explicit LineReader(int fd);
    // Reads more of the file behind what is left in the buffer; false at the end or on error.
    bool fill();

    int fd_ = -1;
    std::string buffer_;
    std::size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
    bool at_end_ = false;
    std::error_code error_;
};

}  // namespace miv::dos
