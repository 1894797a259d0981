/*
 * Finds a letter's first record by stepping one record at a time from a starting guess, the
 * direction chosen by the letter there.
 */
#include "formats/letter_group.h"

namespace miv {

std::optional<GroupStart> find_group_start(long from, int wanted, const LetterAt& letter_at) {
    const std::optional<int> start = letter_at(from);
    if (!start) return std::nullopt;
    GroupStart group{from, *start == wanted};
    if (*start >= wanted) {
        // With letters 1, 1, 3, 3, 4 and 3 wanted from record 5, this stops at record 3.
        while (group.record != 1) {
            const std::optional<int> letter = letter_at(group.record - 1);
            if (!letter || *letter < wanted) break;
            --group.record;
            if (*letter == wanted) group.found = true;
        }
        return group;
    }
    for (;;) {
        const std::optional<int> letter = letter_at(++group.record);
        if (!letter || *letter > wanted) return group;
        if (*letter == wanted) {
            group.found = true;
            return group;
        }
    }
}

}  // namespace miv
