/*
 * Owns one mmap region as a start and size pair, which a move empties in the source so that only
 * one object unmaps it.
 */
#include "platform/files/mapped_file.h"

#include <sys/mman.h>

#include <utility>

namespace miv::dos {

MappedFile::MappedFile(int fd, std::size_t size) {
    // mmap refuses a length of zero, so an empty file counts as not mapped.
    if (size == 0) return;
    void* start = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (start == MAP_FAILED) return;
    start_ = start;
    size_ = size;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : start_(std::exchange(other.start_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        if (start_) ::munmap(start_, size_);
        start_ = std::exchange(other.start_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile() {
    if (start_) ::munmap(start_, size_);
}

}  // namespace miv::dos
