#include "platform/files/dos_files.h"

#include <fcntl.h>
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

// Keeps the reason of the first failure of a sequence of calls, for the caller's errno.
class Failure {
public:
    // ok when the call succeeded; otherwise its errno is kept unless one is kept already.
    bool note(bool ok) {
        if (!ok && error_ == 0) error_ = errno != 0 ? errno : EIO;
        return ok;
    }
    bool failed() const { return error_ != 0; }
    // The result of the sequence, with errno set to the first failure's reason.
    bool result() const {
        if (error_ != 0) errno = error_;
        return error_ == 0;
    }

private:
    int error_ = 0;
};

bool fail_with(const std::error_code& ec) {
    errno = ec ? ec.value() : EIO;
    return false;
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
    auto found = find_file(name);
    if (!found) errno = ENOENT;
    return found;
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

std::optional<std::string> read_bytes(std::string_view name) {
    auto path = resolve(name);
    if (!path) return std::nullopt;
    std::FILE* f = std::fopen(path->c_str(), "rb");
    if (!f) return std::nullopt;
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
    if (!failure.result()) return std::nullopt;
    bytes.resize(size);
    return bytes;
}

enum class Durability { buffered, synced };

static bool write_to(const fs::path& path, std::string_view bytes,
                     Durability durability = Durability::buffered) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    Failure failure;
    failure.note(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    failure.note(std::fflush(f) == 0);
    if (durability == Durability::synced) failure.note(::fsync(::fileno(f)) == 0);
    failure.note(std::fclose(f) == 0);
    return failure.result();
}

bool write_bytes(std::string_view name, std::string_view bytes) {
    return write_to(path_for_writing(name), bytes);
}

bool write_bytes_exact(const fs::path& path, std::string_view bytes) {
    FileWriter file(path, FileWriter::Start::replace);
    file.write(bytes);
    if (file.close()) return true;
    errno = file.error();
    return false;
}

bool save_bytes_atomic(std::string_view name, std::string_view bytes) {
    fs::path target = path_for_writing(name);
    fs::path temp = target;
    temp += ".new~" + std::to_string(::getpid());
    // Synced before the rename, so even a power cut leaves the old file or the new one whole.
    if (!write_to(temp, bytes, Durability::synced)) {
        int error = errno;
        std::error_code ec;
        fs::remove(temp, ec);
        errno = error;
        return false;
    }
    std::error_code ec;
    // The replacement keeps the permissions the user gave the old file.
    if (auto old = fs::status(target, ec); !ec && fs::is_regular_file(old)) {
        fs::permissions(temp, old.permissions(), ec);
    }
    ec.clear();
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code removed;
        fs::remove(temp, removed);
        return fail_with(ec);
    }
    return true;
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

std::optional<std::vector<std::string>> read_lines(std::string_view name) {
    auto bytes = read_bytes(name);
    if (!bytes) return std::nullopt;
    return split_text_lines(*bytes);
}

void append_text_line(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

std::string join_text_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) append_text_line(out, line);
    return out;
}

bool write_lines(std::string_view name, const std::vector<std::string>& lines) {
    return write_bytes(name, join_text_lines(lines));
}

bool save_lines_atomic(std::string_view name, const std::vector<std::string>& lines) {
    return save_bytes_atomic(name, join_text_lines(lines));
}

bool append_bytes(std::string_view name, std::string_view bytes) {
    std::FILE* f = std::fopen(path_for_writing(name).c_str(), "ab");
    if (!f) return false;
    Failure failure;
    failure.note(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    failure.note(std::fclose(f) == 0);
    return failure.result();
}

bool append_line(std::string_view name, std::string_view line) {
    std::string bytes(line);
    bytes += "\r\n";
    return append_bytes(name, bytes);
}

bool remove_file(std::string_view name) {
    auto path = resolve(name);
    if (!path) return false;
    std::error_code ec;
    if (!fs::remove(*path, ec) || ec) return fail_with(ec);
    return true;
}

void discard_file(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

bool rename_file(std::string_view from, std::string_view to) {
    auto source = resolve(from);
    if (!source) return false;
    fs::path target = path_for_writing(to);
    std::error_code ec;
    fs::rename(*source, target, ec);
    return !ec || fail_with(ec);
}

bool rename_file_exact(std::string_view from, const fs::path& to) {
    auto source = resolve(from);
    if (!source) return false;
    std::error_code ec;
    fs::rename(*source, to, ec);
    return !ec || fail_with(ec);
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
    if (!write_to(path, "")) return std::nullopt;
    return RecordFile(path, record_length);
}

std::size_t RecordFile::count() const {
    std::error_code ec;
    auto size = fs::file_size(path_, ec);
    return ec ? 0 : static_cast<std::size_t>(size / length_);
}

std::optional<std::string> RecordFile::read(std::size_t n) const {
    if (n == 0) return std::nullopt;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(static_cast<std::streamoff>((n - 1) * length_));
    std::string record(length_, '\0');
    in.read(record.data(), static_cast<std::streamsize>(length_));
    if (in.gcount() != static_cast<std::streamsize>(length_)) return std::nullopt;
    return record;
}

bool RecordFile::write(std::size_t n, std::string_view record) {
    if (n == 0) return false;
    std::string fixed(record.substr(0, std::min(record.size(), length_)));
    fixed.resize(length_, ' ');
    std::FILE* f = std::fopen(path_.c_str(), "r+b");
    if (!f) return false;
    Failure failure;
    if (failure.note(std::fseek(f, static_cast<long>((n - 1) * length_), SEEK_SET) == 0)) {
        failure.note(std::fwrite(fixed.data(), 1, fixed.size(), f) == fixed.size());
    }
    failure.note(std::fclose(f) == 0);
    return failure.result();
}

}  // namespace miv::dos
