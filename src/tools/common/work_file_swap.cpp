/*
 * Works out the paths a rewrite needs and exchanges the finished work files for the input and its
 * index by renames. swap_files fills the paths and their console names, and swap_into_place moves
 * the input to the backup name before the work file takes its place. A later rename that fails
 * puts the input back from the backup. The SwapResult carries the failed step and its cause to
 * report_swap_outcome.
 */
#include "tools/common/work_file_swap.h"

#include <system_error>

#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"

namespace fs = std::filesystem;

namespace miv {

namespace {

// The base of a file name: up to its first ".".
std::string base_of(const fs::path& path) {
    // "Real.v2.dat" gives "Real"; a name without a dot is kept whole, since find then gives npos.
    std::string name = path.filename().string();
    return name.substr(0, name.find('.'));
}

// An error code that tests true means the rename failed. An existing file at to is replaced, which
// the way back in swap_into_place relies on.
std::error_code renamed(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec;
}

}  // namespace

std::optional<SwapFiles> swap_files(const WorkFileNames& names) {
    auto found = dos::resolve(names.typed);
    if (!found) return std::nullopt;
    SwapFiles files;
    // Set before the link is looked at: the index names follow the name as typed, even when the
    // input turns out to be a link's target.
    files.index = dos::path_for_writing(names.index);
    files.index_work = dos::path_for_writing(names.index_work);
    files.index_name = console_name(names.index);
    files.index_work_name = console_name(names.index_work);
    std::error_code ec;
    if (fs::is_symlink(*found, ec)) {
        // The link stays; the file it leads to is rewritten, with its work file and backup in its
        // own folder and named after it.
        fs::path target = fs::canonical(*found, ec);
        // A link that leads nowhere, or round in a circle, has no canonical path and counts as no
        // input.
        if (ec) return std::nullopt;
        files.input = target;
        files.input_name = target.string();
        // A link to /data/Real.v2.dat gives /data/real.tmp and /data/real.old.
        files.work = target.parent_path() / (text::lower(base_of(target)) + ".tmp");
        files.backup = target.parent_path() / (text::lower(base_of(target)) + ".old");
        files.work_name = files.work.string();
        files.backup_name = files.backup.string();
        return files;
    }
    files.input = *found;
    files.input_name = names.given;
    files.work = dos::path_for_writing(names.work);
    files.backup = dos::path_for_writing(names.backup);
    files.work_name = console_name(names.work);
    files.backup_name = console_name(names.backup);
    return files;
}

bool refuse_taken_backup(const fs::path& backup, std::string_view backup_name,
                         std::string_view input_name, std::string_view spacer, std::ostream& out) {
    if (!dos::name_taken(backup.string())) return false;
    report_error(out, spacer, "Error > backup file exists: " + std::string(backup_name));
    report_detail(out, "it may be the only copy of " + std::string(input_name) +
                           ": rename or remove it first");
    return true;
}

SwapResult swap_into_place(const SwapFiles& files, Backup backup) {
    SwapResult result;
    std::error_code ec;
    if (auto mode = fs::status(files.input, ec); !ec) {
        fs::permissions(files.work, mode.permissions(), ec);  // only the mode is lost if it fails
    }
    // Every failure up to the index rename ends here. At the backup step the input has not moved,
    // so there is nothing to put back. At the index step the rewritten file already has the
    // input's name, and renaming the backup over it restores the old contents.
    auto fail = [&](SwapStep step, FileFailure cause) {
        result.failed = step;
        result.cause = std::move(cause);
        if (step != SwapStep::backup) {
            result.input_left_as_backup = static_cast<bool>(renamed(files.backup, files.input));
        }
        discard_work_files(files);
        return result;
    };
    // Checked at the start of the run too; a file that came since is not replaced either.
    const std::error_code backup_error =
        dos::rename_to_free_name(files.input, files.backup).error();
    if (backup_error) {
        return fail(SwapStep::backup,
                    {FileAction::rename, files.input_name, backup_error, files.backup_name});
    }
    // From the rename above until this one succeeds, no file has the input's name and the backup
    // is its only copy.
    if (auto error = renamed(files.work, files.input)) {
        return fail(SwapStep::final_name,
                    {FileAction::rename, files.work_name, error, files.input_name});
    }
    if (!files.index.empty()) {
        if (auto error = renamed(files.index_work, files.index)) {
            return fail(SwapStep::index,
                        {FileAction::rename, files.index_work_name, error, files.index_name});
        }
    }
    // The backup is touched only after both renames have succeeded, since until then it is what a
    // failure restores.
    if (backup == Backup::keep) return result;
    std::error_code error;
    // remove gives false without an error when the file is not there, so io_error stands in to
    // give the failure a cause.
    if (!fs::remove(files.backup, error) || error) {
        result.failed = SwapStep::cleanup;
        result.cause = FileFailure{FileAction::remove, files.backup_name,
                                   error ? error : std::make_error_code(std::errc::io_error)};
    }
    return result;
}

void report_swap_outcome(std::ostream& out, const SwapFiles& files, const SwapResult& swap) {
    // The backup step gets no line here, nor does a swap that succeeded.
    if (swap.failed == SwapStep::final_name || swap.failed == SwapStep::index) {
        report_detail(out, swap.input_left_as_backup ? files.input_name + " is kept as " +
                                                           files.backup_name + ": rename it back"
                                                     : files.input_name + " is unchanged");
    } else if (swap.failed == SwapStep::cleanup) {
        report_detail(out, files.input_name + " is rewritten; " + files.backup_name +
                               " still holds the old one");
    }
}

void discard_work_files(const SwapFiles& files) {
    dos::discard_file(files.work);
    if (!files.index_work.empty()) dos::discard_file(files.index_work);
}

}  // namespace miv
