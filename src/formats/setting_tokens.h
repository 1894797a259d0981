// The texts of one setting: each value with the token the screens show ("DEC6  ", "PRTON ",
// "DEG ") and the token miv.cfg holds after its key ("6  ", "ON ", "DEG "). Every setting has
// one such table, and drawing and the configuration file both read it, so no screen ever
// compares a token.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace miv {

template <class Value>
struct SettingToken {
    Value value;
    std::string_view screen;
    std::string_view file;
};

template <class Value, std::size_t N>
using SettingTokens = std::array<SettingToken<Value>, N>;

// The table of a switch: on and off with their screen tokens; miv.cfg holds the file tokens.
constexpr SettingTokens<bool, 2> switch_tokens(std::string_view on, std::string_view off,
                                               std::string_view on_file = "ON ",
                                               std::string_view off_file = "OFF") {
    return {{{true, on, on_file}, {false, off, off_file}}};
}

// The screen token of value; empty for a value the table does not hold.
template <class Value, std::size_t N>
constexpr std::string_view screen_token(const SettingTokens<Value, N>& table, Value value) {
    for (const auto& t : table) {
        if (t.value == value) return t.screen;
    }
    return {};
}

// The file token of value; empty for a value the table does not hold.
template <class Value, std::size_t N>
constexpr std::string_view file_token(const SettingTokens<Value, N>& table, Value value) {
    for (const auto& t : table) {
        if (t.value == value) return t.file;
    }
    return {};
}

// The value a file's text names: its file token without the trailing blanks ("ON", "6", "DEG"),
// as the text is read with its blanks removed. Nothing for any other text.
template <class Value, std::size_t N>
constexpr std::optional<Value> value_of_file_text(const SettingTokens<Value, N>& table,
                                                  std::string_view text) {
    for (const auto& t : table) {
        std::string_view token = t.file;
        while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
        if (token == text) return t.value;
    }
    return std::nullopt;
}

// The value whose screen token is text exactly, trailing blanks included.
template <class Value, std::size_t N>
constexpr std::optional<Value> value_of_screen_token(const SettingTokens<Value, N>& table,
                                                     std::string_view text) {
    for (const auto& t : table) {
        if (t.screen == text) return t.value;
    }
    return std::nullopt;
}

}  // namespace miv
