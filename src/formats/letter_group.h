// Where the group of one letter starts in a table whose records ascend by letter, found by
// walking from a record near it (the one an index entry names, which may be stale): back while
// the records before belong to the letter or a later one, forward past those of earlier
// letters.
#pragma once

#include <functional>
#include <optional>

namespace miv {

// The letter number (1-26) of record n; nothing for a record past the end or one that cannot
// be read, which ends a walk as a letter outside the group would.
using LetterAt = std::function<std::optional<int>(long record)>;

struct GroupStart {
    long record = 0;     // where the walk stopped: the group's first record when found
    bool found = false;  // a record of the letter was met
};

// The walk from record from for letter wanted; nothing when from itself has no letter, so that
// there is nothing to walk from.
std::optional<GroupStart> find_group_start(long from, int wanted, const LetterAt& letter_at);

}  // namespace miv
