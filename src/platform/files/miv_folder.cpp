#include "platform/files/miv_folder.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"

namespace fs = std::filesystem;

namespace miv {

fs::path program_folder() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return program.parent_path();
}

fs::path shipped_folder(const fs::path& relative) {
    fs::path program = program_folder();
    if (program.empty()) return {};
    fs::path folder = (program / relative).lexically_normal();
    return holds_miv_files(folder) ? folder : fs::path{};
}

bool holds_miv_files(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind_ec;
        if (!it->is_regular_file(kind_ec)) continue;
        const std::string name = text::upper(it->path().filename().string());
        if (name == "MIV.CFG") return true;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".DAT") == 0) return true;
    }
    return false;
}

std::string seed_folder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) return "cannot create " + to.string() + ": " + ec.message();
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind_ec;
        if (!it->is_regular_file(kind_ec)) continue;
        const fs::path target = to / it->path().filename();
        if (dos::exists(target.string())) continue;
        auto bytes = dos::read_bytes(it->path().string());
        if (!bytes) return "cannot read " + it->path().string();
        if (auto saved = dos::save_bytes_atomic(target.string(), *bytes); !saved) {
            return "cannot write " + target.string() + ": " + saved.error().message();
        }
    }
    if (ec) return "cannot read " + from.string() + ": " + ec.message();
    return {};
}

}  // namespace miv
