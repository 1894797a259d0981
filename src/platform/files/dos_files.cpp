#include "platform/files/dos_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/files/file_writer.h"
#include "platform/text/letter_case.h"

namespace fs = std::filesystem;

namespace miv::dos {

namespace {

// Keeps the reason of the first failure of a sequence of calls.
class Failure {
public:
    // ok when the call succeeded; otherwise errno's reason is kept unless one is kept already.
    bool note(bool ok) {
        if (!ok && !error_) error_ = last_error();
        return ok;
    }
    Status result() const { return error_; }

private:
    std::error_code error_;
};

std::error_code or_io(const std::error_code& ec) {
    return ec ? ec : error_of(EIO);
}

// The process's umask, which only a call that sets it can read.
mode_t current_umask() {
    mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

}  // namespace

// The entry of folder whose name matches name ignoring case (the first in byte order if several
// do), the exact name first.
static std::optional<fs::path> find_entry(const fs::path& folder, const std::string& name,
                                          bool want_folder) {
    std::error_code ec;
    fs::path exact = folder / name;
    if (want_folder ? fs::is_directory(exact, ec) : fs::is_regular_file(exact, ec)) return exact;
    const std::string wanted = text::upper(name);
    std::optional<std::string> found;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (text::upper(candidate) != wanted) continue;
        std::error_code kind_ec;
        if (want_folder ? !it->is_directory(kind_ec) : !it->is_regular_file(kind_ec)) continue;
        if (!found || candidate < *found) found = candidate;
    }
    if (!found) return std::nullopt;
    return folder / *found;
}

// The existing folder a path names, each of its parts matched ignoring case.
static std::optional<fs::path> resolve_folder(const fs::path& folder) {
    fs::path resolved;
    for (const auto& part : folder) {
        const std::string text = part.string();
        if (text.empty()) continue;
        if (part == folder.root_path() || text == "." || text == "..") {
            resolved /= part;
            continue;
        }
        auto next = find_entry(resolved, text, true);
        if (!next) return std::nullopt;
        resolved = *next;
    }
    return resolved;
}

static std::optional<fs::path> find_file(std::string_view name) {
    if (name.empty()) return std::nullopt;
    fs::path path{std::string(name)};
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return path;
    const std::string file = path.filename().string();
    if (file.empty()) return std::nullopt;
    auto folder = resolve_folder(path.parent_path());
    if (!folder) return std::nullopt;
    return find_entry(*folder, file, false);
}

std::optional<fs::path> resolve(std::string_view name) {
    return find_file(name);
}

namespace {

class NotRegularCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "miv.not_regular"; }
    std::string message(int kind) const override {
        switch (static_cast<NotRegular>(kind)) {
            case NotRegular::fifo:
                return "a FIFO";
            case NotRegular::device:
                return "a device";
            case NotRegular::socket:
                return "a socket";
        }
        return "not a regular file";
    }
};

const NotRegularCategory kNotRegular;

}  // namespace

std::error_code not_regular_file(NotRegular kind) {
    return {static_cast<int>(kind), kNotRegular};
}

std::error_code kind_error(unsigned mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return error_of(EISDIR);
    if (S_ISFIFO(mode)) return not_regular_file(NotRegular::fifo);
    if (S_ISSOCK(mode)) return not_regular_file(NotRegular::socket);
    return not_regular_file(NotRegular::device);
}

bool is_not_regular(const std::error_code& error) {
    return error.category() == kNotRegular || error == std::errc::is_a_directory;
}

std::error_code not_found(std::string_view name) {
    if (name.empty()) return error_of(ENOENT);
    // Something is there, not a file: saying "not found" would send the user looking for it.
    const std::string path(name);
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (auto kind = kind_error(info.st_mode)) return kind;
    }
    // A folder that cannot be looked in hides whether the file is there.
    std::error_code ec;
    fs::path folder = fs::path(path).parent_path();
    fs::directory_iterator list(folder.empty() ? fs::path(".") : folder, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
        return ec;
    }
    return error_of(ENOENT);
}

bool name_taken(std::string_view name) {
    if (name.empty()) return false;
    fs::path path{std::string(name)};
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) return true;
    auto folder = resolve_folder(path.parent_path());
    if (!folder) return false;
    const std::string wanted = text::upper(path.filename().string());
    for (fs::directory_iterator it(folder->empty() ? fs::path(".") : *folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (text::upper(it->path().filename().string()) == wanted) return true;
    }
    return false;
}

fs::path path_for_writing(std::string_view name) {
    if (auto existing = resolve(name)) return *existing;
    fs::path path{std::string(name)};
    fs::path folder = resolve_folder(path.parent_path()).value_or(path.parent_path());
    return folder / text::lower(path.filename().string());
}

bool exists(std::string_view name) {
    return resolve(name).has_value();
}

bool can_read(std::string_view name) {
    auto path = resolve(name);
    if (!path) return false;
    std::ifstream in(*path, std::ios::binary);
    return static_cast<bool>(in);
}

std::optional<std::uintmax_t> file_length(std::string_view name) {
    auto path = resolve(name);
    if (!path) return std::nullopt;
    std::error_code ec;
    auto size = fs::file_size(*path, ec);
    if (ec) return std::nullopt;
    return size;
}

Result<std::string> read_bytes(std::string_view name) {
    auto path = resolve(name);
    if (!path) return not_found(name);
    std::FILE* f = std::fopen(path->c_str(), "rb");
    if (!f) return last_error();
    Failure failure;
    // One block of the file's size (and more if it grew): byte by byte costs more than the
    // disk for files of megabytes.
    std::error_code ec;
    std::size_t expected = static_cast<std::size_t>(fs::file_size(*path, ec));
    std::string bytes(ec ? 0 : expected, '\0');
    std::size_t size = std::fread(bytes.data(), 1, bytes.size(), f);
    char block[1 << 16];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, f)) != 0; size += got) {
        bytes.resize(size);
        bytes.append(block, got);
    }
    failure.note(!std::ferror(f));
    std::fclose(f);
    if (!failure.result()) return failure.result();
    bytes.resize(size);
    return bytes;
}

static Status write_to(const fs::path& path, std::string_view bytes) {
    FileWriter file(path, FileWriter::Start::replace);
    file.write(bytes);
    return file.close();
}

Status write_bytes(std::string_view name, std::string_view bytes) {
    return write_to(path_for_writing(name), bytes);
}

Status write_bytes_exact(const fs::path& path, std::string_view bytes) {
    return write_to(path, bytes);
}

enum class Durability { synced, unsynced };

static Status save_aside_and_rename(std::string_view name, std::string_view bytes,
                                    Durability durability) {
    fs::path target = path_for_writing(name);
    // A fresh name beside the target, created new: a file or link someone put at a name we
    // might have chosen is never written through.
    std::string temp = target.string() + std::string(kSaveWorkMark) + "XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return last_error();
    std::error_code ec;
    // The replacement keeps the permissions the user gave the old file; a new file gets the
    // ones any new file gets.
    mode_t mode = 0666 & ~current_umask();
    if (auto old = fs::status(target, ec); !ec && fs::is_regular_file(old)) {
        mode = static_cast<mode_t>(old.permissions() & fs::perms::mask);
    }
    Failure failure;
    failure.note(::fchmod(fd, mode) == 0);
    FileWriter file(fd);
    file.write(bytes);
    // Synced before the rename, so even a power cut leaves the old file or the new one whole.
    if (durability == Durability::synced) file.sync();
    Status written = file.close();
    if (written && failure.result()) {
        if (::rename(temp.c_str(), target.c_str()) == 0) return {};
        written = last_error();
    }
    if (written) written = failure.result();
    ::unlink(temp.c_str());
    return written;
}

Status save_bytes_atomic(std::string_view name, std::string_view bytes) {
    return save_aside_and_rename(name, bytes, Durability::synced);
}

TextLines::TextLines(std::string_view bytes) : text_(bytes) {
    // The DOS end mark is a Ctrl-Z as the very last byte; anywhere else it is text like any other.
    if (text_.ends_with('\x1a')) text_.remove_suffix(1);
}

bool TextLines::next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    std::size_t nl = text_.find('\n', pos_);
    std::size_t end = nl == std::string_view::npos ? text_.size() : nl;
    std::size_t stop = end;
    if (stop > pos_ && text_[stop - 1] == '\r') --stop;
    line = text_.substr(pos_, stop - pos_);
    pos_ = nl == std::string_view::npos ? text_.size() : nl + 1;
    return true;
}

std::vector<std::string> split_text_lines(std::string_view bytes) {
    std::vector<std::string> lines;
    TextLines text(bytes);
    for (std::string_view line; text.next(line);) lines.emplace_back(line);
    return lines;
}

Result<std::vector<std::string>> read_lines(std::string_view name) {
    auto bytes = read_bytes(name);
    if (!bytes) return bytes.error();
    return split_text_lines(*bytes);
}

std::string join_text_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) append_text_line(out, line);
    return out;
}

Status write_lines(std::string_view name, const std::vector<std::string>& lines) {
    return write_bytes(name, join_text_lines(lines));
}

Status save_lines_atomic(std::string_view name, const std::vector<std::string>& lines) {
    return save_bytes_atomic(name, join_text_lines(lines));
}

Status save_lines_unsynced(std::string_view name, const std::vector<std::string>& lines) {
    return save_aside_and_rename(name, join_text_lines(lines), Durability::unsynced);
}

Status append_bytes(std::string_view name, std::string_view bytes) {
    std::FILE* f = std::fopen(path_for_writing(name).c_str(), "ab");
    if (!f) return last_error();
    Failure failure;
    failure.note(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    failure.note(std::fclose(f) == 0);
    return failure.result();
}

Status append_line(std::string_view name, std::string_view line) {
    std::string bytes(line);
    bytes += "\r\n";
    return append_bytes(name, bytes);
}

Status remove_file(std::string_view name) {
    auto path = resolve(name);
    if (!path) return not_found(name);
    std::error_code ec;
    if (!fs::remove(*path, ec) || ec) return or_io(ec);
    return {};
}

void discard_file(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

Status rename_file(std::string_view from, std::string_view to) {
    auto source = resolve(from);
    if (!source) return not_found(from);
    fs::path target = path_for_writing(to);
    std::error_code ec;
    fs::rename(*source, target, ec);
    return ec;
}

Status rename_file_exact(std::string_view from, const fs::path& to) {
    auto source = resolve(from);
    if (!source) return not_found(from);
    std::error_code ec;
    fs::rename(*source, to, ec);
    return ec;
}

Status rename_to_free_name(const fs::path& from, const fs::path& to) {
    if (name_taken(to.string())) return std::make_error_code(std::errc::file_exists);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return {};
    }
    const std::error_code error = last_error();
    // A file system without the flag: the look just before has to do.
    if (error != std::errc::invalid_argument) return error;
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec;
}

std::optional<RecordFile> RecordFile::open(std::string_view name, std::size_t record_length) {
    auto path = resolve(name);
    if (!path || record_length == 0) return std::nullopt;
    return RecordFile(*path, record_length);
}

std::optional<RecordFile> RecordFile::open_or_create(std::string_view name,
                                                     std::size_t record_length) {
    if (record_length == 0) return std::nullopt;
    if (auto path = resolve(name)) return RecordFile(*path, record_length);
    fs::path path = path_for_writing(name);
    if (!write_to(path, "").ok()) return std::nullopt;
    return RecordFile(path, record_length);
}

std::size_t RecordFile::count() const {
    std::error_code ec;
    auto size = fs::file_size(path_, ec);
    return ec ? 0 : static_cast<std::size_t>(size / length_);
}

std::optional<std::string> RecordFile::read(std::size_t n) const {
    std::string record = read_run(n, 1);
    if (record.empty()) return std::nullopt;
    return record;
}

std::string RecordFile::read_run(std::size_t n, std::size_t count) const {
    if (n == 0 || count == 0) return {};
    // Opened for each read, as the file may be replaced between two of them, but read with one
    // pread of the records alone: a stream would fill a buffer of kilobytes to hand over 108
    // bytes, and a letter group reads its records while a key waits for the screen.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string records(count * length_, '\0');
    std::size_t done = 0;
    const auto offset = static_cast<off_t>((n - 1) * length_);
    while (done < records.size()) {
        const ssize_t got = ::pread(fd, records.data() + done, records.size() - done,
                                    offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    records.resize(done - done % length_);
    return records;
}

Status RecordFile::write(std::size_t n, std::string_view record) {
    if (n == 0) return error_of(EINVAL);
    std::string fixed(record.substr(0, std::min(record.size(), length_)));
    fixed.resize(length_, ' ');
    // Never through a link: a link planted in an index's place would have a record written
    // into whatever file it names.
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return last_error();
    Failure failure;
    const auto offset = static_cast<off_t>((n - 1) * length_);
    for (std::size_t done = 0; done < fixed.size();) {
        const ssize_t put = ::pwrite(fd, fixed.data() + done, fixed.size() - done,
                                     offset + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (!failure.note(put > 0)) break;
        done += static_cast<std::size_t>(put);
    }
    failure.note(::close(fd) == 0);
    return failure.result();
}

}  // namespace miv::dos
