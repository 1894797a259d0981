#include "platform/files/data_file_listing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/files/dos_files.h"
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

bool write_data_file_listing(std::string_view list_name) {
    namespace fs = std::filesystem;
    std::vector<std::string> lines;
    std::error_code ec;
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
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
        if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        struct tm when {};
        localtime_r(&info.st_mtime, &when);
        char date[16];
        char time[8];
        std::strftime(date, sizeof date, "%Y-%m-%d", &when);
        std::strftime(time, sizeof time, "%H:%M", &when);
        lines.push_back(
            data_file_listing_line(name, static_cast<std::uintmax_t>(info.st_size), date, time));
    }
    if (ec) return false;
    std::sort(lines.begin(), lines.end());
    return dos::save_lines_atomic(list_name, lines).ok();
}

}  // namespace miv
