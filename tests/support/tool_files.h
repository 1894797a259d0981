// Input files and what a utility leaves behind, for tests that run the utilities on a folder.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/files/dos_files.h"

namespace miv {

// A DOS text file of these lines.
inline std::string text_lines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    return bytes;
}

// Each line padded with blanks to width, then "<", CR, LF.
inline std::string fixed_lines(const std::vector<std::string>& lines, std::size_t width) {
    std::string bytes;
    for (auto line : lines) {
        line.resize(width, ' ');
        bytes += line + "<\r\n";
    }
    return bytes;
}

inline std::string contents(const std::string& name) {
    return dos::read_bytes(name).value_or("<none>");
}

// The names in the current folder, sorted.
inline std::vector<std::string> folder() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Every entry of the current folder with its bytes ("->target" for a link, "/" for a folder).
inline std::map<std::string, std::string> folder_contents() {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        std::string name = entry.path().filename();
        if (entry.is_symlink()) {
            entries[name] = "->" + std::filesystem::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            entries[name] = "/";
        } else {
            entries[name] = dos::read_bytes(entry.path().string()).value_or("?");
        }
    }
    return entries;
}

}  // namespace miv
