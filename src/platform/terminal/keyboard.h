// Where keys come from: one Key per key press, an ordinary key's character code or an extended
// key's PC scan code; the key decoder gives them and screens work on them. Key texts (one
// character, or NUL followed by the scan code) are only for tests and logs: scripted keyboards
// take them, and a test shows a key by its text.
#pragma once

#include <optional>
#include <string>

namespace miv {

enum class KeyKind { ordinary, extended };

// One key: an ordinary key's character code (0-255), or an extended key's scan code.
//   key.is('q'), key.is(keys::kEnter), key.is_extended(keys::kUp).
struct Key {
    KeyKind kind = KeyKind::ordinary;
    int code = 0;

    static Key ordinary(char c) { return Key{KeyKind::ordinary, static_cast<unsigned char>(c)}; }
    static Key extended(int scan_code) { return Key{KeyKind::extended, scan_code}; }

    bool is(char c) const {
        return kind == KeyKind::ordinary && code == static_cast<unsigned char>(c);
    }
    bool is_extended(int scan_code) const { return kind == KeyKind::extended && code == scan_code; }
    char character() const { return static_cast<char>(code); }
    // The key text: one character, or NUL and the scan code.
    std::string text() const {
        if (kind == KeyKind::extended) return std::string(1, '\0') + static_cast<char>(code);
        return std::string(1, character());
    }
    // The key of a key text (a scripted keyboard's); an empty text gives nothing.
    static std::optional<Key> from_text(const std::string& key_text) {
        if (key_text.empty()) return std::nullopt;
        const bool is_extended = key_text[0] == '\0' && key_text.size() > 1;
        const auto byte = static_cast<unsigned char>(is_extended ? key_text[1] : key_text[0]);
        return Key{is_extended ? KeyKind::extended : KeyKind::ordinary, byte};
    }
    bool operator==(const Key&) const = default;
};

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Blocks until a key is pressed and returns it. A terminal presents the screen before it
    // waits.
    virtual Key wait_key() = 0;
    // A key if one is waiting, else nothing.
    virtual std::optional<Key> poll_key() = 0;
};

// Key texts of the extended keys, by PC scan code.
inline std::string extended_key(int scan_code) {
    return std::string(1, '\0') + static_cast<char>(scan_code);
}

namespace keys {
constexpr char kEnter = 13;
constexpr char kEscape = 27;
constexpr char kBackspace = 8;
constexpr char kTab = 9;
constexpr int kF1 = 59;       // F1..F10 = 59..68
constexpr int kShiftF1 = 84;  // 84..93
constexpr int kCtrlF1 = 94;   // 94..103
constexpr int kAltF1 = 104;   // 104..113
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPageUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPageDown = 81;
constexpr int kInsert = 82;
constexpr int kDelete = 83;
}  // namespace keys

}  // namespace miv
