// Writing a file at exactly the path given, in pieces, with no case-insensitive look-up: for a
// program's own work files, thousands of them or very large, where every system call counts.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/files/file_result.h"

namespace miv::dos {

class FileWriter {
public:
    enum class Start {
        create_new,  // created, and only if no file, folder or link has the name: a work file is
                     // never written through a name someone else put there
        replace,     // created, or emptied when it exists
    };

    FileWriter(const std::filesystem::path& path, Start start);
    // Takes over a descriptor open for writing.
    explicit FileWriter(int fd) : fd_(fd) {}
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // The file could be opened (or created); error() tells why not.
    bool is_open() const { return fd_ >= 0; }
    // False once anything failed; error() then tells why.
    bool write(std::string_view bytes);
    // Writes bytes at offset, without moving on, from several threads at once, each at offsets
    // of its own: the failure is handed back, not kept.
    std::error_code write_shared(std::string_view bytes, std::size_t offset) const;
    // Pushes what was written to the disk.
    bool sync();
    // Closes the file; succeeds when it was opened and every write and the close succeeded.
    Status close();
    // The reason of the first failure; empty when none.
    const std::error_code& error() const { return error_; }

private:
    bool fail();
    int fd_ = -1;
    std::error_code error_;
};

}  // namespace miv::dos
