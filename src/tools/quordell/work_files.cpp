/*
 * Forms work and backup names, and recognises work names by prefix and folder.
 */
#include "tools/quordell/work_files.h"

#include <system_error>

#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"

namespace fs = std::filesystem;

namespace miv::quordell {

std::string run_file_name(std::size_t k) {
    return "sortdata." + std::to_string(k);
}
std::string merge_file_name(std::size_t m) {
    return "sorttemp." + std::to_string(m);
}

fs::path backup_path(const fs::path& input) {
    std::string name = input.filename().string();
    // Without a dot, find gives npos and min takes 8: "customers" gives "customer.old".
    std::string base = name.substr(0, std::min(name.find('.'), std::size_t{8}));
    std::string backup = base + ".old";
    // Ignoring case, "DATA.OLD" would back up onto itself, so it becomes "DATA.OLD.old".
    if (text::upper(backup) == text::upper(name)) backup = name + ".old";
    return input.parent_path() / backup;
}

bool is_work_file(const fs::path& path) {
    std::string name = text::upper(path.filename().string());
    if (name.rfind("SORTDATA.", 0) != 0 && name.rfind("SORTTEMP.", 0) != 0) return false;
    // A bare name has an empty parent, meaning the current folder.
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code ec;
    // With ec, a folder that doesn't exist gives false instead of throwing.
    return fs::equivalent(folder, ".", ec);
}

}  // namespace miv::quordell
