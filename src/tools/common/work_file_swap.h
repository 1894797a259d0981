// How a utility puts a rewritten file in the place of its input: the work file is written whole
// first, the input takes the backup name, the work file takes the input's name, and the backup
// goes. At every step a failure leaves the input whole under its own name (or, when even that
// cannot be done, under the backup name, and says so), and the work file gone.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "tools/common/file_failure.h"
#include "tools/common/work_file_names.h"

namespace miv {

struct SwapFiles {
    std::filesystem::path input;   // the file that is rewritten: a link's target, not the link
    std::filesystem::path work;    // beside it, so that the renames stay on its file system
    std::filesystem::path backup;  // beside it too
    std::string input_name;        // the console forms of the three
    std::string work_name;
    std::string backup_name;
};

// The files for rewriting the input that names.typed finds (the exact name first, else one
// that matches ignoring case); nothing when there is no such file.
std::optional<SwapFiles> swap_files(const WorkFileNames& names);

// The backup name belongs to a file that is not ours to replace (the only copy that an
// interrupted run left, perhaps): writes the error lines and gives true.
bool refuse_taken_backup(const std::filesystem::path& backup, std::string_view backup_name,
                         std::string_view input_name, std::string_view spacer, std::ostream& out);
// The same for the files of an index generator; without files (the input is missing) the backup
// of the given name is looked for.
bool refuse_taken_backup(const WorkFileNames& names, const std::optional<SwapFiles>& files,
                         std::string_view spacer, std::ostream& out);

enum class SwapStep {
    done,
    backup,      // the input could not take the backup name: it is unchanged
    final_name,  // the work file could not take the input's name: the input is put back
    cleanup,     // the rewritten file is in place, but the backup could not be removed
};

struct SwapResult {
    SwapStep failed = SwapStep::done;
    std::optional<FileFailure> cause;
    bool input_left_as_backup = false;  // after final_name: putting the input back failed too

    bool ok() const { return failed == SwapStep::done; }
};

// The swap itself, for a work file written and closed. The rewritten file keeps the input's
// permissions.
SwapResult swap_into_place(const SwapFiles& files);

// After an error line for a swap that failed past its first step: where the input is now.
void report_swap_outcome(std::ostream& out, const SwapFiles& files, const SwapResult& swap);

// Removes the work file of a run that ends without a swap.
void discard_work_file(const SwapFiles& files);

}  // namespace miv
