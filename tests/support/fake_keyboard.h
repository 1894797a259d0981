// The one keyboard of the tests: plays a script of keys (key texts, or names such as "F1",
// "S-F5", "PgDn" in play()), with checks and screen snapshots between them that run when the
// screen under test asks for its next key, so they see the screen as the user would then.
//
//   FakeKeyboard keyboard{screen};
//   keyboard.type("12");  keyboard.press(keys::kF1);  keyboard.snap();  keyboard.type("\x1b");
//   keyboard.check([&] { EXPECT_EQ(...); });
//
// A script that runs out throws KeyScriptExhausted: the screen asked for a key the test did not
// plan, and waiting would hang the test. Two options for whole-screen scripts:
//   answer_messages(): a "..press any key" box on the screen is answered with a blank and the
//                      screen kept in messages, without using a key of the script;
//   escape_at_end():   when the script has run out, the screen is kept in last_screen and one
//                      Esc is delivered before the script counts as exhausted.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/terminal/keyboard.h"
#include "platform/terminal/screen_model.h"

namespace miv {

class KeyScriptExhausted : public std::runtime_error {
public:
    KeyScriptExhausted() : std::runtime_error("key script exhausted") {}
};

// Key texts of a script: names (F1..F10, S-F1.., A-F1.., Home, PgUp, PgDn, End, Up, Down, Left,
// Right, Enter, Esc, Space) or characters typed one by one.
inline std::vector<std::string> script_keys(const std::string& script) {
    static const std::map<std::string, std::string> named = [] {
        std::map<std::string, std::string> m;
        for (int i = 1; i <= 10; ++i) {
            m["F" + std::to_string(i)] = extended_key(keys::kF1 + i - 1);
            m["S-F" + std::to_string(i)] = extended_key(keys::kShiftF1 + i - 1);
            m["A-F" + std::to_string(i)] = extended_key(keys::kAltF1 + i - 1);
        }
        m["Home"] = extended_key(keys::kHome);
        m["PgUp"] = extended_key(keys::kPageUp);
        m["PgDn"] = extended_key(keys::kPageDown);
        m["End"] = extended_key(keys::kEnd);
        m["Up"] = extended_key(keys::kUp);
        m["Down"] = extended_key(keys::kDown);
        m["Left"] = extended_key(keys::kLeft);
        m["Right"] = extended_key(keys::kRight);
        m["Enter"] = "\r";
        m["Esc"] = "\x1b";
        m["Space"] = " ";
        return m;
    }();
    std::vector<std::string> out;
    std::istringstream words(script);
    for (std::string word; words >> word;) {
        auto it = named.find(word);
        if (it != named.end()) {
            out.push_back(it->second);
        } else {
            for (char c : word) out.emplace_back(1, c);
        }
    }
    return out;
}

inline std::string screen_text(const ScreenModel& screen) {
    std::string all;
    for (int r = 1; r <= kScreenRows; ++r) all += screen.row_text(r) + "\n";
    return all;
}

class FakeKeyboard : public Keyboard {
public:
    FakeKeyboard() = default;
    // The screen that snapshots and answered messages are taken of.
    explicit FakeKeyboard(const ScreenModel& screen) : screen_(&screen) {}

    // One key by its key text (an empty text is no key).
    void push(const std::string& key_text) {
        if (const auto key = Key::from_text(key_text)) steps_.emplace_back(*key);
    }
    void push(Key key) { steps_.emplace_back(key); }
    void press(int scan_code) { steps_.emplace_back(Key::extended(scan_code)); }
    // Every character of text as one ordinary key.
    void type(const std::string& text) {
        for (char c : text) steps_.emplace_back(Key::ordinary(c));
    }
    // A script of named keys and typed words, as script_keys reads it.
    void play(const std::string& script) {
        for (const auto& key : script_keys(script)) push(key);
    }
    void check(std::function<void()> f) { steps_.emplace_back(std::move(f)); }
    // Keeps a copy of the screen, in snaps, when the key after it is asked for.
    void snap() {
        check([this] {
            if (screen_ != nullptr) snaps.push_back(*screen_);
        });
    }

    void answer_messages() { answer_messages_ = true; }
    void escape_at_end() { escape_at_end_ = true; }

    // Keys, checks and snapshots not yet reached.
    std::size_t remaining() const { return steps_.size(); }
    bool done() const { return steps_.empty(); }
    bool showed(const std::string& message) const {
        for (const auto& m : messages) {
            if (m.find(message) != std::string::npos) return true;
        }
        return false;
    }

    Key wait_key() override {
        for (;;) {
            if (answer_messages_ && screen_ != nullptr) {
                const std::string now = screen_text(*screen_);
                if (now.find("..press any key") != std::string::npos) {
                    messages.push_back(now);
                    return Key::ordinary(' ');
                }
            }
            if (steps_.empty()) break;
            auto step = std::move(steps_.front());
            steps_.pop_front();
            if (auto* key = std::get_if<Key>(&step)) return *key;
            std::get<std::function<void()>>(step)();
        }
        if (escape_at_end_ && !ended_) {
            ended_ = true;
            if (screen_ != nullptr) last_screen = *screen_;
            return Key::ordinary(keys::kEscape);
        }
        throw KeyScriptExhausted();
    }
    std::optional<Key> poll_key() override {
        if (steps_.empty() && !answer_messages_ && !escape_at_end_) return std::nullopt;
        return wait_key();
    }

    std::vector<ScreenModel> snaps;     // the screens snap() kept
    std::vector<std::string> messages;  // with answer_messages(): the screens with a message up
    ScreenModel last_screen;            // with escape_at_end(): as it was when the script ran out

private:
    const ScreenModel* screen_ = nullptr;
    std::deque<std::variant<Key, std::function<void()>>> steps_;
    bool answer_messages_ = false;
    bool escape_at_end_ = false;
    bool ended_ = false;
};

}  // namespace miv
