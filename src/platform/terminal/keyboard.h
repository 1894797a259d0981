// Where keys come from. A key text is one character, or NUL followed by the PC scan code.
#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace miv {

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Blocks until a key is pressed and returns its key text. A terminal presents the screen
    // before it waits.
    virtual std::string wait_key() = 0;
    // A key if one is waiting, else nothing.
    virtual std::optional<std::string> poll_key() = 0;
};

// Thrown by the scripted keyboard when a test's script has run out: the screen under test asked
// for a key that the test did not plan, and waiting would hang the test.
class KeyScriptExhausted : public std::runtime_error {
public:
    KeyScriptExhausted() : std::runtime_error("key script exhausted") {}
};

// Plays a list of key texts, for tests and headless runs.
class ScriptedKeyboard : public Keyboard {
public:
    ScriptedKeyboard() = default;
    explicit ScriptedKeyboard(std::vector<std::string> keys) : keys_(keys.begin(), keys.end()) {}

    void push(std::string key) { keys_.push_back(std::move(key)); }
    // Adds every character of text as one ordinary key each.
    void type(const std::string& text) {
        for (char c : text) keys_.emplace_back(1, c);
    }
    std::size_t remaining() const { return keys_.size(); }

    std::string wait_key() override {
        if (keys_.empty()) throw KeyScriptExhausted();
        std::string key = std::move(keys_.front());
        keys_.pop_front();
        return key;
    }
    std::optional<std::string> poll_key() override {
        if (keys_.empty()) return std::nullopt;
        return wait_key();
    }

private:
    std::deque<std::string> keys_;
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
