// A scripted keyboard for screen tests that also keeps a copy of the screen wherever the script
// says so, so a test reads the screen as the user saw it at that key (a message box that is
// waiting, a screen that closes again).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/keyboard.h"
#include "platform/terminal/screen_model.h"

namespace miv {

class SnapshotKeyboard : public Keyboard {
public:
    explicit SnapshotKeyboard(const ScreenModel& screen) : screen_(screen) {}
    void push(std::string key) { keys_.push_back(std::move(key)); }
    void type(const std::string& text) {
        for (char c : text) keys_.emplace_back(1, c);
    }
    void snap() { keys_.push_back(kSnap); }
    std::size_t remaining() const { return keys_.size(); }
    std::string wait_key() override {
        for (;;) {
            if (keys_.empty()) throw KeyScriptExhausted();
            std::string key = std::move(keys_.front());
            keys_.pop_front();
            if (key != kSnap) return key;
            snaps.push_back(screen_);
        }
    }
    std::optional<std::string> poll_key() override {
        if (keys_.empty()) return std::nullopt;
        return wait_key();
    }
    std::vector<ScreenModel> snaps;

private:
    static constexpr const char* kSnap = "snap";
    const ScreenModel& screen_;
    std::deque<std::string> keys_;
};

}  // namespace miv
