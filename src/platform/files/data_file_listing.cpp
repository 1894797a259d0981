#include "platform/files/data_file_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <vector>

#include "platform/files/dos_files.h"
#include "platform/files/folder_lock.h"
#include "platform/text/letter_case.h"

namespace miv {

std::string data_file_listing_line(std::string_view file_name, std::uintmax_t size,
                                   const std::string& date, const std::string& time) {
    std::string base = text::upper(file_name.substr(0, file_name.size() - 4));
    std::string ext = text::upper(file_name.substr(file_name.size() - 3));
    // DIR's columns: the name padded to 8 and at least one blank before the extension.
    if (base.size() < 8) base.resize(8, ' ');
    char tail[64];
    std::snprintf(tail, sizeof tail, " %10ju %s %s", size, date.c_str(), time.c_str());
    return base + " " + ext + tail;
}

namespace {

namespace fs = std::filesystem;

struct ListedTable {
    std::string name;
    struct stat info;
};

// Adds each table of folder, and its upper-cased name to seen; with hidden_by_seen, only the
// tables whose name is not in seen yet.
bool list_folder(const fs::path& folder, bool hidden_by_seen, std::set<std::string>& seen,
                 std::vector<ListedTable>& tables) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() < 4 || name[0] == '.' ||
            text::upper(name.substr(name.size() - 4)) != ".DAT") {
            continue;
        }
        if (std::any_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; })) {
            continue;
        }
        struct stat info {};
        if (::stat((folder / name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (!seen.insert(text::upper(name)).second && hidden_by_seen) continue;
        tables.push_back({std::move(name), info});
    }
    return !ec;
}

std::string listing_line(const ListedTable& table) {
    struct tm when {};
    localtime_r(&table.info.st_mtime, &when);
    char date[16];
    char time[8];
    std::strftime(date, sizeof date, "%Y-%m-%d", &when);
    std::strftime(time, sizeof time, "%H:%M", &when);
    return data_file_listing_line(table.name, static_cast<std::uintmax_t>(table.info.st_size), date,
                                  time);
}

bool list_tables(const fs::path& also_from, std::vector<ListedTable>& tables) {
    std::set<std::string> seen;
    if (!list_folder(".", false, seen, tables)) return false;
    // The shipped tables are the program's: one that cannot be read leaves the user's list.
    if (!also_from.empty()) list_folder(also_from, true, seen, tables);
    return true;
}

}  // namespace

std::vector<std::string> data_file_names(const std::filesystem::path& also_from) {
    std::vector<ListedTable> tables;
    if (!list_tables(also_from, tables)) return {};
    std::vector<std::string> names;
    for (ListedTable& table : tables) names.push_back(std::move(table.name));
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return text::upper(a) < text::upper(b);
    });
    return names;
}

bool write_data_file_listing(std::string_view list_name, const std::filesystem::path& also_from) {
    // Another MIV may list the folder at the same moment: one replaces the list at a time.
    const ReplaceLock lock;
    std::vector<ListedTable> tables;
    if (!list_tables(also_from, tables)) return false;
    std::vector<std::string> lines;
    for (const ListedTable& table : tables) lines.push_back(listing_line(table));
    std::sort(lines.begin(), lines.end());
    return dos::save_lines_unsynced(list_name, lines).ok();
}

}  // namespace miv
