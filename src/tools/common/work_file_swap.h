// How a utility puts a rewritten file and its new index in the place of the input and its old
// index: both are written whole first, the input takes the backup name, the work file takes the
// input's name, the new index the index's name, and the backup goes. At every step a failure
// leaves the input whole under its own name with its old index (or, when even that cannot be
// done, under the backup name, and says so), and no work file.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "tools/common/file_failure.h"
#include "tools/common/work_file_names.h"

namespace miv {

struct SwapFiles {
    std::filesystem::path input;       // the file that is rewritten: a link's target, not the link
    std::filesystem::path work;        // beside it, so that the renames stay on its file system
    std::filesystem::path backup;      // beside it too
    std::filesystem::path index;       // the index; empty for a run without one
    std::filesystem::path index_work;  // beside the index
    std::string input_name;            // the console forms of these
    std::string work_name;
    std::string backup_name;
    std::string index_name;
    std::string index_work_name;
};

// The files for rewriting the input that names.typed finds (the exact name first, else one
// that matches ignoring case); the reason when there is no such file to read.
std::optional<SwapFiles> swap_files(const WorkFileNames& names);

// The backup name belongs to a file that is not ours to replace (the only copy that an
// interrupted run left, perhaps): writes the error lines and gives true.
bool refuse_taken_backup(const std::filesystem::path& backup, std::string_view backup_name,
                         std::string_view input_name, std::string_view spacer, std::ostream& out);

enum class SwapStep {
    done,
    backup,      // the input could not take the backup name: it is unchanged
    final_name,  // the work file could not take the input's name: the input is put back
    index,       // the new index could not take the index's name: the input is put back
    cleanup,     // the rewritten file is in place, but the backup could not be removed
};

struct SwapResult {
    SwapStep failed = SwapStep::done;
    std::optional<FileFailure> cause;
    bool input_left_as_backup = false;  // putting the input back failed too

    bool ok() const { return failed == SwapStep::done; }
};

// What becomes of the input once the rewritten file is in place.
enum class Backup {
    remove,
    keep,  // it stays under the backup name: the rewritten file lost some of it
};

// The swap itself, for a work file (and index work file) written and closed. The rewritten file
// keeps the input's permissions.
SwapResult swap_into_place(const SwapFiles& files, Backup backup = Backup::remove);

// After an error line for a swap that failed past its first step: where the input is now.
void report_swap_outcome(std::ostream& out, const SwapFiles& files, const SwapResult& swap);

// Removes the work files of a run that ends without a swap.
void discard_work_files(const SwapFiles& files);

}  // namespace miv
