// A file's bytes mapped read-only into memory: the page cache's own pages, with no copy into
// fresh memory that the kernel would first have to clear.
#pragma once

#include <cstddef>
#include <string_view>

namespace miv::dos {

class MappedFile {
public:
    MappedFile() = default;
    // The first size bytes of the regular file open on fd, its pages read in at once; not
    // mapped when the file cannot be (then read it instead). The descriptor may be closed after.
    MappedFile(int fd, std::size_t size);
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    bool mapped() const { return start_ != nullptr; }
    std::string_view bytes() const { return {static_cast<const char*>(start_), size_}; }

private:
    void* start_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace miv::dos
