/*
 * Turns one key into an ending, testing Enter and Esc before the extended and plain cases.
 */
#include "screen/toolkit.h"

namespace miv {

KeyResult KeyResult::of(const Key& key) {
    if (key.is(keys::kEnter)) return enter();
    if (key.is(keys::kEscape)) return escape();
    if (key.kind == KeyKind::extended) return extended(key.code);
    return plain(key.character());
}

}  // namespace miv
