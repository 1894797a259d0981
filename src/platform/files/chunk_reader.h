// A text file read in large pieces of whole lines, for the utilities: each piece can be split into
// its lines apart from the others, on a thread of its own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/files/file_result.h"

namespace miv::dos {

// Bytes that are never set to zero before they are written: a buffer refilled again and again
// costs only its writing.
class ByteBuffer {
public:
    char* data() { return data_.get(); }
    const char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    std::string_view view() const { return {data_.get(), size_}; }
    // Room for at least capacity bytes, keeping the ones held.
    void reserve(std::size_t capacity);
    void resize(std::size_t size) { size_ = size; }  // within the capacity

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Pieces of a file that hold whole lines: each ends with a line's LF, the last piece with the
// end of the file. TextLines splits a piece as it splits the whole file, the Ctrl-Z that may end
// the last one included.
class ChunkReader {
public:
    // The reason when the file cannot be opened, or is no regular file (dos::kind_error).
    static Result<ChunkReader> open(const std::filesystem::path& path);
    ChunkReader(ChunkReader&& other) noexcept;
    ChunkReader& operator=(ChunkReader&&) = delete;
    ~ChunkReader();

    // The next piece, about size bytes (more when one line is longer), in place of what into
    // held; false when the file is done or could not be read (failed() tells which). The lines
    // read before a failure are given; the part of a line in front of it is not.
    bool next(ByteBuffer& into, std::size_t size);
    bool failed() const { return static_cast<bool>(error_); }
    const std::error_code& error() const { return error_; }

private:
    explicit ChunkReader(int fd) : fd_(fd) {}

    int fd_ = -1;
    std::string carried_;  // the start of a line that the last piece ended in
    bool at_end_ = false;
    std::error_code error_;
};

}  // namespace miv::dos
