#include "shell/working_folder.h"

#include <system_error>

#include "platform/files/miv_folder.h"

namespace fs = std::filesystem;

namespace miv {

WorkingFolder choose_working_folder(bool current_holds_files, const fs::path& shipped,
                                    const FolderEnvironment& environment) {
    WorkingFolder choice;
    choice.shipped = shipped;
    if (current_holds_files) {
        choice.reason = FolderReason::current_holds_files;
    } else if (shipped.empty()) {
        choice.reason = FolderReason::not_installed;
    } else if (!environment.miv_home.empty()) {
        choice.reason = FolderReason::miv_home;
        choice.folder = environment.miv_home;
    } else if (fs::path xdg = environment.xdg_data_home; xdg.is_absolute()) {
        choice.reason = FolderReason::xdg_data_home;
        choice.folder = xdg / "miv";
    } else if (!environment.home.empty()) {
        choice.reason = FolderReason::home;
        choice.folder = fs::path(environment.home) / ".local" / "share" / "miv";
    } else {
        choice.reason = FolderReason::no_home;
    }
    return choice;
}

std::string describe_working_folder(const WorkingFolder& choice) {
    constexpr const char* kNoFiles = "neither miv.cfg nor a table (*.dat)";
    std::string named;
    switch (choice.reason) {
        case FolderReason::current_holds_files:
            return "  Now: the current folder, as it holds miv.cfg or a table (*.dat).\n";
        case FolderReason::not_installed:
            return "  Now: the current folder, as this miv is not installed with the shipped "
                   "files.\n";
        case FolderReason::no_home:
            return std::string("  Now: the current folder; it holds ") + kNoFiles +
                   ",\n  but MIV_HOME, XDG_DATA_HOME and HOME are all unset.\n";
        case FolderReason::miv_home:
            named = "$MIV_HOME";
            break;
        case FolderReason::xdg_data_home:
            named = "$XDG_DATA_HOME/miv";
            break;
        case FolderReason::home:
            named = "~/.local/share/miv";
            break;
    }
    std::error_code ec;
    fs::path where = fs::absolute(choice.folder, ec);
    if (ec) where = choice.folder;
    std::string text = "  Now: " + where.string() + " (" + named +
                       "),\n  as the current folder holds " + kNoFiles + ".\n";
    if (!holds_miv_files(choice.folder)) {
        text += "  The first start makes it, with the shipped files of " + choice.shipped.string() +
                ".\n";
    }
    return text;
}

std::string enter_working_folder(const WorkingFolder& choice) {
    if (choice.folder.empty()) return {};
    if (!holds_miv_files(choice.folder)) {
        std::string error = seed_folder(choice.shipped, choice.folder);
        if (!error.empty()) return error;
    }
    std::error_code ec;
    fs::current_path(choice.folder, ec);
    if (ec) return "cannot work in " + choice.folder.string() + ": " + ec.message();
    return {};
}

}  // namespace miv
