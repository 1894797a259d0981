/*
 * Tells what a folder is by the regular files in it, and looks a file up in the current folder
 * first and the shipped one second. An empty shipped path stands for no installed files:
 * shipped_folder returns it, locate_file then keeps the plain name, and drop_seeded_copies removes
 * nothing. The shipped flag that locate_file sets is what makes beside stay in the same folder.
 * The last two functions only word paths for display.
 */
#include "platform/files/miv_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <system_error>

#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"

namespace fs = std::filesystem;

namespace miv {

namespace {

// The upper-cased names of the regular files of a folder, for the tests of what it holds.
template <typename Wanted>
bool holds(const fs::path& folder, Wanted wanted) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, which ends the loop: an entry whose type cannot be read is skipped
        // and the listing goes on.
        std::error_code kind_ec;
        if (!it->is_regular_file(kind_ec)) continue;
        if (wanted(text::upper(it->path().filename().string()))) return true;
    }
    return false;
}

// The widest text a message box at column 20 keeps on the screen: its frame stands in columns
// 20 and 80.
constexpr std::size_t kMessageWidth = 59;

}  // namespace

fs::path program_folder() {
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return program.parent_path();
}

fs::path shipped_folder(const fs::path& relative) {
    fs::path program = program_folder();
    // Joined to an empty path, relative would be looked up from the current folder.
    if (program.empty()) return {};
    fs::path folder = (program / relative).lexically_normal();
    return holds_tables(folder) ? folder : fs::path{};
}

bool holds_configuration(const fs::path& folder) {
    return holds(folder, [](const std::string& name) { return name == "MIV.CFG"; });
}

bool holds_tables(const fs::path& folder) {
    return holds(folder, [](const std::string& name) {
        return name.size() > 4 && name.compare(name.size() - 4, 4, ".DAT") == 0;
    });
}

FileLocation locate_file(const fs::path& shipped, std::string_view name) {
    if (shipped.empty() || dos::exists(name)) return {std::string(name), false};
    if (auto found = dos::resolve((shipped / std::string(name)).string())) {
        return {found->string(), true};
    }
    return {std::string(name), false};
}

FileLocation beside(const FileLocation& located, std::string_view name) {
    if (!located.shipped) return {std::string(name), false};
    const fs::path folder = fs::path(located.path).parent_path();
    const fs::path wanted = folder / std::string(name);
    auto found = dos::resolve(wanted.string());
    // Even when not found the path stays in the shipped folder, so an index of that name in the
    // current folder is not picked up instead.
    return {found ? found->string() : wanted.string(), true};
}

std::vector<std::string> drop_seeded_copies(const fs::path& shipped, const fs::path& folder) {
    std::vector<std::string> dropped;
    std::error_code ec;
    // Within one folder every file would equal itself and be removed.
    if (shipped.empty() || fs::equivalent(shipped, folder, ec)) return dropped;
    struct Group {
        std::vector<fs::path> copies;
        bool all_same = true;
    };
    std::map<std::string, Group> groups;  // by upper-cased base name
    for (fs::directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind_ec;
        if (!it->is_regular_file(kind_ec)) continue;
        const std::string name = it->path().filename().string();
        // The base ends at the first dot, so MEM.DAT and mem.ndx both fall under MEM.
        Group& group = groups[text::upper(name.substr(0, name.find('.')))];
        auto copy = dos::resolve((folder / name).string());
        if (!copy) continue;
        const auto mine = dos::read_bytes(copy->string());
        const auto theirs = dos::read_bytes(it->path().string());
        // A copy that cannot be compared counts as changed, which keeps its whole group.
        if (!mine || !theirs || *mine != *theirs) group.all_same = false;
        group.copies.push_back(*copy);
    }
    // A listing cut short may have missed a changed file of some group, so nothing is removed.
    if (ec) return dropped;
    for (const auto& [base, group] : groups) {
        if (!group.all_same) continue;
        for (const fs::path& copy : group.copies) {
            std::error_code remove_ec;
            if (fs::remove(copy, remove_ec)) dropped.push_back(copy.filename().string());
        }
    }
    return dropped;
}

std::error_code make_private_folder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0) return {};
    // Taken before is_directory, whose own system calls may overwrite errno.
    const std::error_code made(errno, std::generic_category());
    std::error_code ec;
    // A plain file of that name is still reported as file_exists.
    if (made == std::errc::file_exists && fs::is_directory(folder, ec)) return {};
    return made;
}

std::string folder_for_people(const fs::path& folder, std::string_view home) {
    std::string text = folder.string();
    if (home.empty() || home == "/") return text;
    std::string prefix(home);
    if (prefix.back() == '/') prefix.pop_back();
    if (text == prefix) return "~";
    // The slash test keeps /home/user2 from becoming ~2 when home is /home/user.
    if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0 &&
        text[prefix.size()] == '/') {
        return "~" + text.substr(prefix.size());
    }
    return text;
}

std::string missing_file_text(std::string_view name, std::string_view folder) {
    std::string shown(folder);
    if (shown.empty()) {
        std::error_code ec;
        shown = fs::current_path(ec).string();
    }
    constexpr std::string_view kHead = "file missing: ";
    constexpr std::string_view kPut = " .. put it in ";
    constexpr std::string_view kCut = "...";
    std::string file(name);
    if (kHead.size() + file.size() + kPut.size() + shown.size() <= kMessageWidth) {
        return std::string(kHead) + file + std::string(kPut) + shown;
    }
    // A name so long that not even "..." and one character of the folder fit beside it keeps
    // its end (the extension tells the file), cut from the left like the folder.
    constexpr std::size_t kLeast = kCut.size() + 1;
    // 59 - 14 - 14 - 4 = 27: a longer name becomes "..." and its last 24 characters, which leaves
    // the folder exactly 4.
    const std::size_t name_room = kMessageWidth - kHead.size() - kPut.size() - kLeast;
    if (file.size() > name_room) {
        file = std::string(kCut) + file.substr(file.size() - (name_room - kCut.size()));
    }
    const std::size_t room = kMessageWidth - kHead.size() - file.size() - kPut.size();
    // room is at least 4 here, as the name now has at most 27 characters, so keep below cannot
    // wrap under zero.
    if (shown.size() > room) {
        // The last folders that fit, cut at a "/"; a last folder name too long for the room
        // alone is cut inside.
        const std::size_t keep = room - kCut.size();
        std::string_view tail = std::string_view(shown).substr(shown.size() - keep);
        // With main.dat, room is 23 and keep 20: /home/user/projects/share/miv leaves
        // r/projects/share/miv, and dropping the partial name gives .../projects/share/miv.
        if (const std::size_t slash = tail.find('/'); slash != std::string_view::npos) {
            tail.remove_prefix(slash);
        }
        shown = std::string(kCut) + std::string(tail);
    }
    return std::string(kHead) + file + std::string(kPut) + shown;
}

}  // namespace miv
