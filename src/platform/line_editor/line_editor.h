// Lines typed at a terminal, with the system's line editing (libedit): the keys of Emacs and of
// the user's ~/.editrc, a history of earlier lines kept in a file, and Tab completion from the
// words a caller gives for the text before the cursor.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace miv {

// What Tab may put in place of the end of the text before the cursor: the bytes from start on
// are replaced by one of the words.
struct Completion {
    std::size_t start = 0;
    std::vector<std::string> words;
};
using Completer = std::function<Completion(std::string_view before_cursor)>;

class LineEditor {
public:
    // history: the file of earlier lines, read now and written after each line (at most
    // history_lines of them); empty for none.
    LineEditor(std::string prompt, std::filesystem::path history, std::size_t history_lines,
               Completer completer);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // The next line, without its line end; nothing at the end of input (Ctrl+D on an empty
    // line) or when reading failed.
    std::optional<std::string> next();

    // Standard input and output are both terminals.
    static bool on_terminal();
    // Why no editor can be made (the system's libedit, loaded on first use, is not there or
    // lacks a function), or nothing; a LineEditor is made only where this is nothing.
    static std::optional<std::string> unavailable();

    struct State;

private:
    std::unique_ptr<State> state_;
};

// The longest start that all words share (the text Tab adds when several fit).
std::string shared_start(const std::vector<std::string>& words);

}  // namespace miv
