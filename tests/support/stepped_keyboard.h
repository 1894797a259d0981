// Keys with checks between them, for screen tests: a check runs when the screen under test asks
// for the next key, so it sees the screen as the user would at that moment.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "platform/terminal/keyboard.h"

namespace miv {

class SteppedKeyboard : public Keyboard {
public:
    void push(std::string key) { steps_.emplace_back(std::move(key)); }
    void check(std::function<void()> f) { steps_.emplace_back(std::move(f)); }
    std::string wait_key() override {
        while (!steps_.empty() && std::holds_alternative<std::function<void()>>(steps_.front())) {
            auto f = std::get<std::function<void()>>(std::move(steps_.front()));
            steps_.pop_front();
            f();
        }
        if (steps_.empty()) throw KeyScriptExhausted();
        std::string key = std::get<std::string>(std::move(steps_.front()));
        steps_.pop_front();
        return key;
    }
    std::optional<std::string> poll_key() override {
        if (steps_.empty()) return std::nullopt;
        return wait_key();
    }
    bool done() const { return steps_.empty(); }

private:
    std::deque<std::variant<std::string, std::function<void()>>> steps_;
};

}  // namespace miv
