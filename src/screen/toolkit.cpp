#include "screen/toolkit.h"

namespace miv {

std::string Key::text() const {
    if (kind == KeyKind::extended) return extended_key(code);
    return std::string(1, character());
}

Key Key::from_text(const std::string& key_text) {
    if (key_text.empty()) return Key{};
    const bool extended = key_text[0] == '\0' && key_text.size() > 1;
    const auto byte = static_cast<unsigned char>(extended ? key_text[1] : key_text[0]);
    return Key{extended ? KeyKind::extended : KeyKind::ordinary, byte};
}

KeyResult KeyResult::of(const Key& key) {
    if (key.is(keys::kEnter)) return enter();
    if (key.is(keys::kEscape)) return escape();
    if (key.kind == KeyKind::extended) return extended(key.code);
    return plain(key.character());
}

}  // namespace miv
