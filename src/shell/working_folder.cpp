/*
 * Decides which folder MIV works in, explains the choice and moves the process there.
 * find_working_folder gathers the facts, choose ranks them, and the WorkingFolder that comes out
 * carries either a folder or an error text to the functions that describe it, enter it or turn it
 * into an exit status. Choosing and describing only look at the disk; enter_working_folder is the
 * one step that makes folders and changes the current one, so relative paths must be judged before
 * it runs.
 */
#include "shell/working_folder.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/files/miv_folder.h"

namespace fs = std::filesystem;

namespace miv {

namespace {

// getenv gives null for an unset variable, from which no string may be built; unset and empty
// therefore look the same to choose.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// With an error code nothing is thrown: a path that cannot be examined counts as no folder. Links
// are followed, so a link to a folder passes.
bool is_folder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

WorkingFolder no_folder(FolderReason reason, std::string error) {
    WorkingFolder choice;
    choice.reason = reason;
    choice.error = std::move(error);
    return choice;
}

// The link itself is examined, not its target, so a dangling link counts as there and in_data_home
// reports it instead of planning to make a folder over it.
bool is_there(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Each error puts "; " before its advice, and describe_working_folder breaks the line at that
// mark.
constexpr const char* kWayOut = "start miv with --here or MIV_HOME";

// The user's data folder, in which MIV makes its own folder and nothing else. made lists the
// folders, outermost first and ending with data_home, that may be made where missing, each with
// the name people know it by; the one above the first must exist.
WorkingFolder in_data_home(const fs::path& data_home, FolderReason reason,
                           const std::vector<std::pair<fs::path, std::string>>& made) {
    WorkingFolder choice;
    for (const auto& [folder, named] : made) {
        if (is_folder(folder)) continue;
        if (is_there(folder)) {
            return no_folder(
                FolderReason::no_data_home,
                named + " (" + folder.string() + ") is not a folder; make it, or " + kWayOut);
        }
        // Only the first missing folder needs an existing parent, since a later one has its parent
        // queued just before it. With HOME=/home/u and no ~/.local, /home/u is checked and .local
        // queued; share then skips the check and is queued second.
        if (choice.data_folders_to_make.empty() && !is_folder(folder.parent_path())) {
            return no_folder(FolderReason::no_data_home, named + " (" + folder.string() +
                                                             ") is not a folder, nor is " +
                                                             folder.parent_path().string() +
                                                             " above it; make it, or " + kWayOut);
        }
        choice.data_folders_to_make.push_back(folder);
    }
    choice.reason = reason;
    // MIV's own folder is not queued with the others; enter_working_folder makes it separately,
    // after them.
    choice.folder = data_home / "miv";
    return choice;
}

WorkingFolder choose(const FolderFacts& facts) {
    const FolderEnvironment& env = facts.environment;
    // Tested before everything else, so a wrong MIV_HOME ends the choice even with --here or a
    // miv.cfg in the current folder.
    if (!env.miv_home.empty() && !is_folder(env.miv_home)) {
        return no_folder(FolderReason::miv_home_missing,
                         "MIV_HOME (" + env.miv_home + ") names no folder");
    }
    // Three of the branches below leave folder empty, which means staying in the current folder.
    WorkingFolder choice;
    if (facts.here) {
        choice.reason = FolderReason::here;
    } else if (facts.current_holds_cfg) {
        choice.reason = FolderReason::current_holds_cfg;
    } else if (!env.miv_home.empty()) {
        choice.reason = FolderReason::miv_home;
        choice.folder = env.miv_home;
    } else if (facts.shipped.empty()) {
        choice.reason = FolderReason::not_installed;
    } else if (fs::path xdg = env.xdg_data_home; xdg.is_absolute()) {
        xdg = xdg.lexically_normal();
        // "/data/" has no filename and its parent_path is "/data". Without this step in_data_home
        // would take the folder itself for its parent.
        if (!xdg.has_filename()) xdg = xdg.parent_path();
        return in_data_home(xdg, FolderReason::xdg_data_home, {{xdg, "XDG_DATA_HOME"}});
    } else if (!env.home.empty()) {
        // HOME is never queued for making, so it must exist before the two folders under it are
        // considered.
        if (!is_folder(env.home)) {
            return no_folder(FolderReason::no_data_home,
                             "HOME (" + env.home + ") is not a folder; " + kWayOut);
        }
        const fs::path local = fs::path(env.home) / ".local";
        return in_data_home(local / "share", FolderReason::home,
                            {{local, "~/.local"}, {local / "share", "~/.local/share"}});
    } else {
        return no_folder(FolderReason::no_data_home, std::string("HOME is not set; ") + kWayOut);
    }
    return choice;
}

}  // namespace

WorkingFolder choose_working_folder(const FolderFacts& facts) {
    WorkingFolder choice = choose(facts);
    // Set for every outcome, errors included, so that the description can still name the shipped
    // tables.
    choice.shipped = facts.shipped;
    return choice;
}

WorkingFolder find_working_folder(bool here) {
    FolderFacts facts;
    facts.here = here;
    facts.current_holds_cfg = holds_configuration(".");
    facts.shipped = shipped_folder(MIV_SHIPPED_FROM_PROGRAM);
    facts.environment = {variable("MIV_HOME"), variable("XDG_DATA_HOME"), variable("HOME")};
    return choose_working_folder(facts);
}

int folder_exit_status(const WorkingFolder& choice) {
    switch (choice.reason) {
        case FolderReason::miv_home_missing:
            return 2;
        case FolderReason::no_data_home:
            return 1;
        default:
            return 0;
    }
}

std::string describe_working_folder(const WorkingFolder& choice) {
    std::string why;
    // The two reasons without a folder leave why empty; they carry an error and return before it
    // is used.
    switch (choice.reason) {
        case FolderReason::here:
            why = "the current folder, as --here asks";
            break;
        case FolderReason::current_holds_cfg:
            why = "the current folder, as it holds miv.cfg";
            break;
        case FolderReason::not_installed:
            why = "the current folder, as this miv is not installed";
            break;
        case FolderReason::miv_home:
            why = "$MIV_HOME";
            break;
        case FolderReason::xdg_data_home:
            why = "$XDG_DATA_HOME/miv, as the current folder holds no miv.cfg";
            break;
        case FolderReason::home:
            why = "~/.local/share/miv, as the current folder holds no miv.cfg";
            break;
        case FolderReason::miv_home_missing:
        case FolderReason::no_data_home:
            break;
    }
    const std::string shipped =
        choice.shipped.empty() ? ""
                               : "  Shipped tables, read-only: " + choice.shipped.string() + "\n";
    if (!choice.error.empty()) {
        std::string error = choice.error;
        // Only the first "; " is broken: "HOME is not set; start miv" continues on a second,
        // indented line after the semicolon.
        if (auto cut = error.find("; "); cut != std::string::npos) error.replace(cut, 2, ";\n    ");
        return "  Now: none, as\n    " + error + ".\n" + shipped;
    }
    std::error_code ec;
    // absolute does not need the folder to exist, which matters because MIV's own folder may not
    // have been made yet.
    fs::path where = choice.folder.empty() ? fs::current_path(ec) : fs::absolute(choice.folder, ec);
    if (ec) where = choice.folder;
    where = where.lexically_normal();
    // MIV_HOME=. in /a/b becomes /a/b/. and normalizes to /a/b/, so the trailing slash is dropped
    // here.
    if (where.has_parent_path() && !where.has_filename()) where = where.parent_path();
    return "  Now: " + where.string() + "\n    (" + why + ").\n" + shipped;
}

std::string enter_working_folder(const WorkingFolder& choice) {
    if (!choice.error.empty()) return choice.error;
    if (choice.folder.empty()) return {};
    // Only these two reasons permit making folders; a MIV_HOME must already exist.
    const bool own_folder =
        choice.reason == FolderReason::xdg_data_home || choice.reason == FolderReason::home;
    std::error_code ec;
    if (own_folder) {
        // The data folders the choice names (the first one's parent was checked to exist), then
        // MIV's own folder.
        for (const fs::path& folder : choice.data_folders_to_make) {
            // Outermost first, as each folder holds the next. A failure stops here and leaves the
            // folders already made.
            if (std::error_code made = make_private_folder(folder)) {
                return "cannot make " + folder.string() + ": " + made.message();
            }
        }
        // A folder that already exists is no error, so later starts pass through here as well.
        fs::create_directory(choice.folder, ec);
        if (ec) return "cannot make " + choice.folder.string() + ": " + ec.message();
    }
    fs::current_path(choice.folder, ec);
    if (ec) return "cannot work in " + choice.folder.string() + ": " + ec.message();
    // Must follow the change of folder, because "." now means MIV's own folder and not the one the
    // user started in.
    if (own_folder) drop_seeded_copies(choice.shipped, ".");
    return {};
}

std::string working_folder_for_people() {
    std::error_code ec;
    const fs::path folder = fs::current_path(ec);
    if (ec) return {};
    return folder_for_people(folder, variable("HOME"));
}

}  // namespace miv
