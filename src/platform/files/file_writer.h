// Writing a file at exactly the path given, in pieces, with no case-insensitive look-up: for a
// program's own work files, thousands of them or very large, where every system call counts.
#pragma once

#include <filesystem>
#include <string_view>

namespace miv::dos {

class FileWriter {
public:
    enum class Start {
        replace,    // created, or emptied when it exists
        overwrite,  // an existing file written over from its start and kept at its length: for
                    // a file rewritten with as many bytes, which keeps its blocks
    };

    FileWriter(const std::filesystem::path& path, Start start);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // False once anything failed; error() then tells why.
    bool write(std::string_view bytes);
    // Closes the file; true when it was opened, every write and the close succeeded.
    bool close();
    // The errno of the first failure, 0 when none.
    int error() const { return error_; }

private:
    bool fail();
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace miv::dos
