/*
 * Holds an index file's bytes in memory and later returns the file to that state.
 */
#include "tools/common/index_before.h"

#include "platform/files/dos_files.h"
#include "tools/common/work_file_names.h"

namespace miv {

IndexBefore keep_index(const std::string& name) {
    return {name, dos::read_bytes(name)};
}

std::optional<FileFailure> restore_index(const IndexBefore& before) {
    // Kept bytes of length zero still count as an index and are written back, not removed.
    if (before.bytes) {
        if (dos::write_bytes(before.name, *before.bytes)) return std::nullopt;
        return failure_now(FileAction::write, console_name(before.name));
    }
    // An index that is already gone counts as restored.
    if (!dos::exists(before.name) || dos::remove_file(before.name)) return std::nullopt;
    return failure_now(FileAction::remove, console_name(before.name));
}

}  // namespace miv
