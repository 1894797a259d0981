// The index of a file as it was before a run. A refused run puts it back, so the text or table it
// belongs to, which the run leaves unchanged, keeps an index that matches it.
#pragma once

#include <optional>
#include <string>

#include "tools/common/file_failure.h"

namespace miv {

struct IndexBefore {
    std::string name;                  // as the program opens it
    std::optional<std::string> bytes;  // nothing when there was no index
};

IndexBefore keep_index(const std::string& name);

// Writes the kept bytes back, or removes an index the run made; the failure when it could not.
[[nodiscard]] std::optional<FileFailure> restore_index(const IndexBefore& before);

}  // namespace miv
