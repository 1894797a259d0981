#include "platform/line_editor/line_editor.h"

#include <dlfcn.h>
#include <histedit.h>
#include <stdlib.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <system_error>
#include <type_traits>

namespace miv {
namespace {

// libedit's functions, from the library loaded when the prompt first opens: a conversion from
// the command line or the screens never map it (nor libbsd and libmd, which it brings), and
// mapping and binding the three was most of what starting one miv -c cost.
struct Libedit {
    decltype(&::history_init) history_init = nullptr;
    decltype(&::history) history = nullptr;
    decltype(&::history_end) history_end = nullptr;
    decltype(&::el_init) el_init = nullptr;
    decltype(&::el_end) el_end = nullptr;
    decltype(&::el_set) el_set = nullptr;
    decltype(&::el_wset) el_wset = nullptr;
    decltype(&::el_get) el_get = nullptr;
    decltype(&::el_line) el_line = nullptr;
    decltype(&::el_deletestr) el_deletestr = nullptr;
    decltype(&::el_insertstr) el_insertstr = nullptr;
    decltype(&::el_source) el_source = nullptr;
    decltype(&::el_gets) el_gets = nullptr;
    std::string error;  // why the library or one of its functions was not found; else empty
};

// The library's soname, as the package depends on it.
constexpr const char* kLibedit = "libedit.so.2";

Libedit load_libedit() {
    Libedit edit;
    void* library = ::dlopen(kLibedit, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        edit.error = why ? why : kLibedit;
        return edit;
    }
    auto take = [&](auto& function, const char* name) {
        void* symbol = ::dlsym(library, name);
        if (!symbol && edit.error.empty()) edit.error = std::string(kLibedit) + " has no " + name;
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol);
    };
    take(edit.history_init, "history_init");
    take(edit.history, "history");
    take(edit.history_end, "history_end");
    take(edit.el_init, "el_init");
    take(edit.el_end, "el_end");
    take(edit.el_set, "el_set");
    take(edit.el_wset, "el_wset");
    take(edit.el_get, "el_get");
    take(edit.el_line, "el_line");
    take(edit.el_deletestr, "el_deletestr");
    take(edit.el_insertstr, "el_insertstr");
    take(edit.el_source, "el_source");
    take(edit.el_gets, "el_gets");
    return edit;
}

// Loaded once, on first use, and kept to the end of the run.
const Libedit& libedit() {
    static const Libedit loaded = load_libedit();
    return loaded;
}

}  // namespace

struct LineEditor::State {
    std::string prompt;
    std::filesystem::path history_file;
    Completer completer;
    EditLine* editor = nullptr;
    History* history = nullptr;
    HistEvent event{};

    // Written beside the file and renamed over it, so a history is never left half written.
    void save_history() const {
        if (history_file.empty()) return;
        std::string temporary = history_file.string() + ".XXXXXX";
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0) return;
        std::FILE* file = ::fdopen(fd, "w");
        if (!file) {
            ::close(fd);
            ::unlink(temporary.c_str());
            return;
        }
        HistEvent saved{};
        const bool written = libedit().history(history, &saved, H_SAVE_FP, file) >= 0;
        if (std::fclose(file) != 0 || !written ||
            std::rename(temporary.c_str(), history_file.c_str()) != 0)
            ::unlink(temporary.c_str());
    }
};

namespace {

LineEditor::State& state_of(EditLine* editor) {
    void* data = nullptr;
    libedit().el_get(editor, EL_CLIENTDATA, &data);
    return *static_cast<LineEditor::State*>(data);
}

char* prompt_of(EditLine* editor) {
    return state_of(editor).prompt.data();
}

// The characters (not bytes) of a UTF-8 text.
int characters(std::string_view text) {
    int count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

unsigned char complete(EditLine* editor, int) {
    LineEditor::State& state = state_of(editor);
    const LineInfo* line = libedit().el_line(editor);
    const std::string_view before(line->buffer,
                                  static_cast<std::size_t>(line->cursor - line->buffer));
    const Completion found = state.completer(before);
    if (found.words.empty() || found.start > before.size()) return CC_ERROR;
    const std::string_view typed = before.substr(found.start);
    std::string put =
        found.words.size() == 1 ? found.words.front() + " " : shared_start(found.words);
    if (put.size() > typed.size() || put != typed) {
        if (put.size() < typed.size()) return CC_ERROR;  // never takes away what was typed
        libedit().el_deletestr(editor, characters(typed));
        libedit().el_insertstr(editor, put.c_str());
        return CC_REFRESH;
    }
    // Nothing to add: the words that fit, one a line under the line typed.
    std::fputc('\n', stdout);
    for (const std::string& word : found.words) std::printf("  %s\n", word.c_str());
    std::fflush(stdout);
    return CC_REDISPLAY;
}

}  // namespace

std::string shared_start(const std::vector<std::string>& words) {
    if (words.empty()) return {};
    std::string start = words.front();
    for (const std::string& word : words) {
        std::size_t same = 0;
        while (same < start.size() && same < word.size() && start[same] == word[same]) ++same;
        start.resize(same);
    }
    // Never half a UTF-8 character.
    while (!start.empty() && (static_cast<unsigned char>(start.back()) & 0x80) != 0 &&
           (static_cast<unsigned char>(start.back()) & 0xC0) != 0x80)
        start.pop_back();
    return start;
}

LineEditor::LineEditor(std::string prompt, std::filesystem::path history, std::size_t history_lines,
                       Completer completer)
    : state_(std::make_unique<State>()) {
    const Libedit& edit = libedit();
    // The editor counts the typed characters in the terminal's own encoding.
    std::setlocale(LC_CTYPE, "");
    state_->prompt = std::move(prompt);
    state_->history_file = std::move(history);
    state_->completer = std::move(completer);
    state_->history = edit.history_init();
    edit.history(state_->history, &state_->event, H_SETSIZE, static_cast<int>(history_lines));
    edit.history(state_->history, &state_->event, H_SETUNIQUE, 1);
    if (!state_->history_file.empty())
        edit.history(state_->history, &state_->event, H_LOAD, state_->history_file.c_str());
    EditLine* editor = edit.el_init("miv", stdin, stdout, stderr);
    state_->editor = editor;
    edit.el_set(editor, EL_CLIENTDATA, state_.get());
    edit.el_set(editor, EL_EDITOR, "emacs");
    edit.el_set(editor, EL_SIGNAL, 1);
    edit.el_set(editor, EL_PROMPT, prompt_of);
    edit.el_set(editor, EL_HIST, edit.history, state_->history);
    // The wide form keeps the two names as given; the narrow one copies them and never frees.
    edit.el_wset(editor, EL_ADDFN, L"miv-complete", L"Complete a unit name or symbol", complete);
    edit.el_set(editor, EL_BIND, "^I", "miv-complete", nullptr);
    edit.el_source(editor, nullptr);  // the user's ~/.editrc, when there is one
}

LineEditor::~LineEditor() {
    libedit().el_end(state_->editor);
    libedit().history_end(state_->history);
}

std::optional<std::string> LineEditor::next() {
    int count = 0;
    const char* text = libedit().el_gets(state_->editor, &count);
    if (!text || count <= 0) {
        // The shell's prompt after Ctrl+D starts on a line of its own.
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return std::nullopt;
    }
    std::string line(text, static_cast<std::size_t>(count));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.find_first_not_of(" \t") != std::string::npos) {
        libedit().history(state_->history, &state_->event, H_ENTER, line.c_str());
        state_->save_history();
    }
    return line;
}

std::optional<std::string> LineEditor::unavailable() {
    const Libedit& edit = libedit();
    if (edit.error.empty()) return std::nullopt;
    return edit.error;
}

bool LineEditor::on_terminal() {
    return ::isatty(0) == 1 && ::isatty(1) == 1;
}

}  // namespace miv
