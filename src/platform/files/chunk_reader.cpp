#include "platform/files/chunk_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/dos_files.h"

namespace miv::dos {

void ByteBuffer::reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    capacity = std::max(capacity, capacity_ * 2);
    std::unique_ptr<char[]> grown(new char[capacity]);  // not zeroed: written before it is read
    // An empty buffer may hold no block yet, and memcpy must not be given a null pointer.
    if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
}

Result<ChunkReader> ChunkReader::open(const std::filesystem::path& path) {
    // Without waiting: a FIFO would hold the open until someone writes to it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return last_error();
    ChunkReader reader(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return last_error();
    // A FIFO or a device has no end to read up to, nor a place to put a rewritten file.
    if (auto kind = kind_error(info.st_mode)) return kind;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return reader;
}

ChunkReader::ChunkReader(ChunkReader&& other) noexcept
    : fd_(other.fd_),
      carried_(std::move(other.carried_)),
      at_end_(other.at_end_),
      error_(other.error_) {
    // Keeps the moved-from reader's destructor from closing the descriptor that now belongs here.
    other.fd_ = -1;
}

ChunkReader::~ChunkReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool ChunkReader::next(ByteBuffer& into, std::size_t size) {
    // Zero would stay zero when doubled below, and the loop would never read.
    size = std::max<std::size_t>(size, 1);
    into.resize(0);
    if (at_end_) return false;
    into.reserve(std::max(size, carried_.size() + 1));
    if (!carried_.empty()) std::memcpy(into.data(), carried_.data(), carried_.size());
    into.resize(carried_.size());
    carried_.clear();
    std::size_t searched = 0;  // no LF before this
    for (;;) {
        // Read up to the size asked; then the piece ends at its last LF.
        while (into.size() < size) {
            // Fills the whole capacity, so a reused, larger buffer can give more than size. The
            // room is never zero here, so a result of 0 means the end of the file.
            ssize_t got = ::read(fd_, into.data() + into.size(), into.capacity() - into.size());
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                error_ = last_error();
                at_end_ = true;
                const char* begin = into.data();
                const char* last = nullptr;
                // p stops just past the last LF: "ab\ncd" keeps 3 bytes.
                for (const char* p = begin + into.size(); p > begin + searched; --p) {
                    if (p[-1] == '\n') {
                        last = p;
                        break;
                    }
                }
                into.resize(last == nullptr ? 0 : static_cast<std::size_t>(last - begin));
                return into.size() > 0;
            }
            if (got == 0) {
                at_end_ = true;
                return into.size() > 0;
            }
            into.resize(into.size() + static_cast<std::size_t>(got));
        }
        std::string_view held = into.view().substr(searched);
        std::size_t last = held.rfind('\n');
        if (last != std::string_view::npos) {
            // last counts from searched, not from the start of the piece. With searched 0,
            // "ab\ncd" has last 2 and end 3, and "cd" is carried.
            std::size_t end = searched + last + 1;
            carried_.assign(into.data() + end, into.size() - end);
            into.resize(end);
            return true;
        }
        // One line longer than the piece: the piece grows until it ends.
        searched = into.size();
        size = into.size() * 2;
        into.reserve(size);
    }
}

}  // namespace miv::dos
