// What the fuzz targets share: a broken invariant stops the run (libFuzzer keeps the input), and
// a private folder that is the current directory for targets that work on files.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/files/dos_files.h"

namespace miv::fuzz {

[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "\ninvariant broken: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char* what) {
    if (!holds) broken(what);
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Made on first use and removed when the fuzzer ends; emptied by each input that uses it.
class FuzzFolder {
public:
    static FuzzFolder& enter() {
        static FuzzFolder folder;
        folder.clear();
        return folder;
    }

    void clear() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            // Most entries are plain files; the few others go the long way.
            if (::unlink(entry.path().c_str()) != 0) std::filesystem::remove_all(entry.path(), ec);
        }
    }

    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::current_path("/", ec);
        std::filesystem::remove_all(path_, ec);
    }

private:
    FuzzFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "miv-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr, "temporary folder made");
        path_ = pattern;
        std::filesystem::current_path(path_);
    }
    std::filesystem::path path_;
};

inline void put(const std::string& name, std::string_view bytes) {
    check(dos::write_bytes_exact(name, bytes).ok(), "a file of the input written");
}

// The bytes of a file at exactly this name, without any look-up of the name.
inline std::string raw_bytes(const char* name) {
    std::string bytes;
    const int fd = ::open(name, O_RDONLY | O_NOFOLLOW);
    if (fd < 0) return "<unreadable>";
    char buffer[8192];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

// Every entry of the current folder with its bytes; a link shows where it points.
using Snapshot = std::map<std::string, std::string>;

inline Snapshot snapshot() {
    Snapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        std::string name = entry.path().filename();
        if (entry.is_symlink()) {
            files[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            files[name] = "<folder>";
        } else {
            files[name] = raw_bytes(name.c_str());
        }
    }
    return files;
}

// The lines of a DOS text the way its readers must take them: ended by LF or CR LF (a CR at
// the very end ends the last line too), and a Ctrl-Z only as the very last byte is the end mark.
inline std::vector<std::string> dos_lines(std::string_view bytes) {
    if (!bytes.empty() && bytes.back() == '\x1a') bytes.remove_suffix(1);
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return lines;
}

// The console output has an error line, and so the run must end with status 1.
inline bool has_error_line(std::string_view console) {
    for (std::string_view start : {"Error > ", "..sort error > "}) {
        for (std::size_t at = console.find(start); at != std::string_view::npos;
             at = console.find(start, at + 1)) {
            if (at == 0 || console[at - 1] == '\n') return true;
        }
    }
    return false;
}

}  // namespace miv::fuzz
