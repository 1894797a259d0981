#include "platform/terminal/terminal.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/terminal/terminal_glyphs.h"
#include "platform/text/console_charset.h"
#include "platform/text/cp437.h"

namespace miv {
namespace {

// A signal handler can reach nothing but static storage, so the little that the handlers need
// lives here: flags for the key wait, the self-pipe that wakes it, and what an async-signal-safe
// restore writes. Only one Terminal exists at a time.
struct SignalState {
    volatile std::sig_atomic_t termination = 0;  // the signal number asked to end the program
    volatile std::sig_atomic_t signalled = 0;    // a termination signal has come
    volatile std::sig_atomic_t resized = 0;
    volatile std::sig_atomic_t active = 0;  // full-screen mode is on: a crash must undo it
    int wake[2] = {-1, -1};
    char restore_bytes[256] = {};
    std::size_t restore_length = 0;
    struct termios shell_modes {};
    bool have_shell_modes = false;
    bool exit_hook = false;
};
SignalState g_signals;

// QUIT ends the program like TERM, so a value just stored is kept: whoever sends it wants the
// program ended, not a core file of a calculator.
constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr std::size_t kTerminations = std::size(kTerminationSignals);
constexpr std::size_t kCrashes = std::size(kCrashSignals);
constexpr int kEscDelayMs = 25;

struct SavedActions {
    struct sigaction termination[kTerminations];
    struct sigaction winch;
    struct sigaction crash[kCrashes];
};
SavedActions g_saved;

void wake_up() {
    if (g_signals.wake[1] >= 0) {
        char byte = 1;
        [[maybe_unused]] auto ignored = ::write(g_signals.wake[1], &byte, 1);
    }
}

// Only async-signal-safe calls: write(2) and tcsetattr(3).
void restore_from_signal() {
    if (!g_signals.active) return;
    g_signals.active = 0;
    std::size_t done = 0;
    while (done < g_signals.restore_length) {
        auto n =
            ::write(STDOUT_FILENO, g_signals.restore_bytes + done, g_signals.restore_length - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (g_signals.have_shell_modes) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_signals.shell_modes);
}

void die_by_signal(int signal_number) {
    restore_from_signal();
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
    ::_exit(128 + signal_number);
}

// Asked twice: stop now. A hangup never counts as asking again: closing a window hangs the
// program up from the kernel and from the shell, and the read on the gone terminal fails too,
// all at once, and the memory cells must still be saved.
void on_termination(int signal_number) {
    if (g_signals.signalled != 0 && signal_number != SIGHUP) die_by_signal(signal_number);
    g_signals.signalled = 1;
    if (g_signals.termination == 0) g_signals.termination = signal_number;
    wake_up();
}

void on_resize(int) {
    g_signals.resized = 1;
    wake_up();
}

void on_crash(int signal_number) {
    die_by_signal(signal_number);
}

void restore_at_exit() {
    restore_from_signal();
}

void install(int signal_number, void (*handler)(int), int flags, struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;  // no SA_RESTART: the key wait must see EINTR
    ::sigaction(signal_number, &action, previous);
}

void install_handlers() {
    for (std::size_t i = 0; i < kTerminations; ++i) {
        install(kTerminationSignals[i], on_termination, 0, &g_saved.termination[i]);
    }
    install(SIGWINCH, on_resize, 0, &g_saved.winch);
    for (std::size_t i = 0; i < kCrashes; ++i) {
        install(kCrashSignals[i], on_crash, SA_RESETHAND | SA_NODEFER, &g_saved.crash[i]);
    }
}

void remove_handlers() {
    for (std::size_t i = 0; i < kTerminations; ++i) {
        ::sigaction(kTerminationSignals[i], &g_saved.termination[i], nullptr);
    }
    ::sigaction(SIGWINCH, &g_saved.winch, nullptr);
    for (std::size_t i = 0; i < kCrashes; ++i) {
        ::sigaction(kCrashSignals[i], &g_saved.crash[i], nullptr);
    }
}

void add_capability(const char* name) {
    char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
    std::size_t length = std::strlen(value);
    if (g_signals.restore_length + length > sizeof g_signals.restore_bytes) return;
    std::memcpy(g_signals.restore_bytes + g_signals.restore_length, value, length);
    g_signals.restore_length += length;
}

void drain_wake_pipe() {
    char buffer[64];
    while (::read(g_signals.wake[0], buffer, sizeof buffer) > 0) {
    }
}

// The descriptor MIV_SCREEN_LOG_FD names, when it is open for writing; -1 otherwise.
int screen_log_descriptor() {
    const char* text = std::getenv("MIV_SCREEN_LOG_FD");
    if (text == nullptr || *text == '\0') return -1;
    char* end = nullptr;
    long fd = std::strtol(text, &end, 10);
    if (*end != '\0' || fd < 0 || fd > 1000) return -1;
    int flags = ::fcntl(static_cast<int>(fd), F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return -1;
    return static_cast<int>(fd);
}

// A time of the steady clock in nanoseconds, the clock the benchmark reads as CLOCK_MONOTONIC.
std::string clock_text(std::chrono::steady_clock::time_point at) {
    return std::to_string(
        std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count());
}

std::string capability(const char* name) {
    const char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    return value;
}

// The bytes ncurses writes for a capability, where it has no padding (the emulators' entries).
std::size_t put_length(const char* name) {
    return without_padding(capability(name)).size();
}

// What the loaded terminfo entry says the terminal can do.
TerminalAbilities learn_abilities(bool utf8, int colors) {
    TerminalAbilities abilities;
    abilities.utf8 = utf8;
    abilities.colors = colors;
    abilities.cursor_address = capability("cup");
    abilities.column_address = capability("hpa");
    abilities.clear_screen = capability("clear");
    abilities.enter_line_drawing = capability("smacs");
    abilities.exit_line_drawing = capability("rmacs");
    if (!abilities.enter_line_drawing.empty()) {
        for (int letter = 32; letter < 127; ++letter) {
            chtype shown = NCURSES_ACS(letter);
            if ((shown & A_ALTCHARSET) != 0) {
                abilities.line_drawing[letter] = static_cast<char>(shown & A_CHARTEXT);
            }
        }
    }
    // Only the ECMA-48 form is used, so it can follow a character already written.
    if (std::string rep = capability("rep"); !rep.empty()) {
        const char* sample = tiparm(rep.c_str(), 'x', 5);
        abilities.repeat_glyph = sample != nullptr && std::string(sample) == "x\x1b[4b";
    }
    abilities.back_color_erase = tigetflag(const_cast<char*>("bce")) > 0;
    abilities.clear_to_end_of_line = capability("el");
    abilities.last_cell_scrolls =
        tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
    // The user's wish for no color (no-color.org): any value but an empty one.
    const char* no_color = std::getenv("NO_COLOR");
    abilities.no_color = no_color != nullptr && *no_color != '\0';
    return abilities;
}

}  // namespace

std::string needs_full_screen_text(const char* term) {
    std::string name;
    for (const char* c = term; c != nullptr && *c != '\0' && name.size() < 40; ++c) {
        if (*c > ' ' && *c < 127) name += *c;
    }
    return "MIV needs a full-screen terminal; TERM=" + name +
           " cannot place the cursor (miv -c converts without one)";
}

Terminal::Terminal(ScreenModel& screen) : screen_(screen) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        throw std::runtime_error("standard input and output must be a terminal");
    }
    if (g_signals.wake[0] >= 0) throw std::logic_error("only one Terminal at a time");
    if (::pipe2(g_signals.wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        throw std::runtime_error("cannot set up the terminal");
    }
    g_signals.have_shell_modes = ::tcgetattr(STDIN_FILENO, &g_signals.shell_modes) == 0;
    g_signals.termination = 0;
    g_signals.signalled = 0;
    g_signals.resized = 0;
    utf8_ = console_charset() == ConsoleCharset::utf8;
    screen_log_ = screen_log_descriptor();

    // Our handlers go in first, so ncurses leaves INT, TERM and WINCH to us.
    install_handlers();
    // An unknown TERM must not stop the program: the decoder needs no terminfo, and any of the
    // fallbacks describes a modern terminal well enough. But a terminal whose own entry says it
    // cannot place the cursor (dumb: an Emacs shell buffer, a CI log) would show our escape
    // sequences as text: it is told so instead.
    SCREEN* curses = nullptr;
    bool cannot_place_cursor = false;
    for (const char* name :
         {static_cast<const char*>(nullptr), "xterm-256color", "xterm", "vt100"}) {
        curses = newterm(name, stdout, stdin);
        if (curses == nullptr) continue;
        const char* cup = tigetstr("cup");
        if (cup != nullptr && cup != reinterpret_cast<const char*>(-1)) break;
        endwin();
        delscreen(curses);
        curses = nullptr;
        if (name == nullptr) {
            cannot_place_cursor = true;
            break;
        }
    }
    if (curses == nullptr) {
        remove_handlers();
        ::close(g_signals.wake[0]);
        ::close(g_signals.wake[1]);
        g_signals.wake[0] = g_signals.wake[1] = -1;
        if (cannot_place_cursor)
            throw std::runtime_error(needs_full_screen_text(std::getenv("TERM")));
        throw std::runtime_error("cannot use this terminal (check TERM)");
    }
    ncurses_screen_ = curses;
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    // Raw enough for keys (no flow control, no CR/LF translation), but Ctrl+C stays a signal.
    struct termios modes {};
    if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
        modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP);
        modes.c_cc[VMIN] = 1;
        modes.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
        def_prog_mode();
    }

    if (has_colors() && start_color() == OK) {
        for (int count : {16, 8}) {
            if (COLORS < count) continue;
            colors_ = count;
            break;
        }
    }
    output_ = TerminalOutput(learn_abilities(utf8_, colors_));
    if (const char* sgr0 = tigetstr(const_cast<char*>("sgr0"));
        sgr0 != nullptr && sgr0 != reinterpret_cast<char*>(-1)) {
        normal_attributes_ = without_padding(sgr0);
    }

    // The bell goes out with the update that rang it; a bell with padding is left to ncurses.
    if (std::string bell = capability("bel"); bell.find("$<") == std::string::npos) bell_ = bell;
    if (screen_log_ >= 0) {
        hide_length_ = put_length("civis");
        show_length_ = put_length("cnorm");
        beep_length_ = put_length("bel");
        if (beep_length_ == 0) beep_length_ = put_length("flash");
    }

    add_capability("sgr0");
    add_capability("cnorm");
    add_capability("rmcup");
    if (!g_signals.exit_hook) {
        std::atexit(restore_at_exit);
        g_signals.exit_hook = true;
    }
    active_ = true;
    g_signals.active = 1;
    handle_resize();
}

Terminal::~Terminal() {
    restore();
}

void Terminal::send(const std::string& bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Someone made the terminal non-blocking: wait until it takes more.
            struct pollfd out = {STDOUT_FILENO, POLLOUT, 0};
            if (::poll(&out, 1, 1000) > 0) continue;
            return;
        }
        if (n <= 0) return;  // the terminal is gone; the key wait notices
        done += static_cast<std::size_t>(n);
    }
}

// Our drawing leaves its colors set; the shell after us must get the terminal's own.
void Terminal::leave_full_screen() {
    send(normal_attributes_);
    output_.forget();
    cursor_shown_ = -1;
    endwin();
}

void Terminal::restore() {
    if (restored_) return;
    restored_ = true;
    flush_report();
    if (active_) {
        leave_full_screen();
        active_ = false;
    }
    g_signals.active = 0;
    std::fflush(stdout);
    delscreen(static_cast<SCREEN*>(ncurses_screen_));
    ncurses_screen_ = nullptr;
    remove_handlers();
    ::close(g_signals.wake[0]);
    ::close(g_signals.wake[1]);
    g_signals.wake[0] = g_signals.wake[1] = -1;
    g_signals.restore_length = 0;
}

void Terminal::suspend() {
    if (!active_ || restored_) return;
    leave_full_screen();
    std::fflush(stdout);
    active_ = false;
    g_signals.active = 0;
}

void Terminal::resume() {
    if (active_ || restored_) return;
    reset_prog_mode();
    refresh();
    active_ = true;
    g_signals.active = 1;
    decoder_ = KeyDecoder{};  // bytes typed into the shell meanwhile are not ours
    keys_.clear();
    key_times_.clear();
    handle_resize();
}

std::string Terminal::for_terminal(std::string_view cp437) const {
    return cp437_for_terminal(cp437, utf8_);
}

// Written by us, like the screen, so that the whole terminal is cleared whatever ncurses
// believes it shows: none of the screen's frames may stay beside the notice.
void Terminal::draw_notice() {
    const std::string size =
        "This one is " + std::to_string(columns_) + " x " + std::to_string(rows_) + ".";
    set_cursor(0);
    send(output_.notice({kTooSmallNotice, size}));
}

void Terminal::handle_resize() {
    g_signals.resized = 0;
    struct winsize size {};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resizeterm(size.ws_row, size.ws_col);
    }
    rows_ = LINES;
    columns_ = COLS;
    too_small_ = rows_ < kScreenRows || columns_ < kScreenColumns;
    output_.set_size(rows_, columns_);
    clearok(curscr, TRUE);
    erase();
    repaint_ = true;
    refresh();  // the first time, this sends what ncurses keeps for it (the alternate screen)
    if (too_small_) draw_notice();
    cursor_shown_ = -1;
}

void Terminal::present() {
    if (!active_) return;
    if (g_signals.resized) handle_resize();
    if (too_small_) return;
    const bool repaint = repaint_;
    const int visible = screen_.cursor_visible() ? 1 : 0;
    std::size_t written = 0;
    // Hidden before drawing and shown after it, so the cursor never flickers across the screen.
    if (visible == 0 && cursor_shown_ != 0) written += set_cursor(0);
    std::string update = output_.update(screen_, repaint_);
    repaint_ = false;
    const bool show_after = visible == 1 && cursor_shown_ != 1;
    // After the update, so the ring comes with what caused it, and in the same write unless the
    // cursor is shown between the two; beep() flashes the screen where the terminal has no bell.
    const int bells = output_.last_count().bells;
    std::string rings;
    for (int ring = 0; ring < bells && !bell_.empty(); ++ring) rings += bell_;
    if (!show_after) update += std::exchange(rings, {});
    send(update);
    written += update.size();
    if (show_after) written += set_cursor(1);
    cursor_shown_ = visible;
    if (!rings.empty()) {
        send(rings);
        written += rings.size();
    } else if (bell_.empty()) {
        for (int ring = 0; ring < bells; ++ring) written += beep() == OK ? beep_length_ : 0;
    }
    if (screen_log_ >= 0) {
        updated_ = std::chrono::steady_clock::now();
        const UpdateCount& count = output_.last_count();
        report("present " + std::to_string(count.cells) + " " + std::to_string(count.rows) + " " +
               (repaint ? "1" : "0") + " " + std::to_string(written) + "\n");
    }
}

std::size_t Terminal::set_cursor(int visibility) {
    // ncurses writes only when the visibility differs from the one it was last given.
    const bool writes = visibility != curses_cursor_;
    curs_set(visibility);
    curses_cursor_ = visibility;
    if (!writes) return 0;
    return visibility == 0 ? hide_length_ : show_length_;
}

void Terminal::report(const std::string& line) {
    if (screen_log_ < 0) return;
    pending_log_ += line;
    // Presents without a key wait between them (poll_key) must not pile up.
    if (pending_log_.size() > 4096) flush_report();
}

void Terminal::flush_report() {
    if (screen_log_ < 0 || pending_log_.empty()) return;
    [[maybe_unused]] auto ignored = ::write(screen_log_, pending_log_.data(), pending_log_.size());
    pending_log_.clear();
}

void Terminal::check_termination() {
    if (g_signals.termination != 0) {
        int signal_number = g_signals.termination;
        throw TerminationRequested{signal_number};
    }
}

// Waits up to timeout_ms (-1: for ever) for bytes, a resize or a termination signal.
void Terminal::read_input(int timeout_ms) {
    struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_signals.wake[0], POLLIN, 0}};
    int ready = ::poll(fds, 2, timeout_ms);
    if (ready < 0) return;  // EINTR: the caller looks at the flags
    if (fds[1].revents & POLLIN) drain_wake_pipe();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
        char buffer[256];
        ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0) {
            decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
            last_byte_ = std::chrono::steady_clock::now();
        } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
            g_signals.termination = SIGHUP;  // the terminal is gone
        }
    }
}

void Terminal::take_keys() {
    while (auto key = decoder_.next_key()) {
        if (!too_small_) queue_key(*key, last_byte_);
    }
    if (decoder_.pending()) {
        const auto now = std::chrono::steady_clock::now();
        if (now - last_byte_ >= std::chrono::milliseconds(kEscDelayMs)) {
            // A lone Esc is a key only once the silence has told it from a sequence.
            while (auto key = decoder_.flush()) {
                if (!too_small_) queue_key(*key, now);
            }
        }
    }
}

void Terminal::queue_key(Key key, Clock::time_point decoded) {
    keys_.push_back(key);
    key_times_.push_back(decoded);
}

Key Terminal::next_key() {
    const Key key = keys_.front();
    keys_.pop_front();
    answering_ = key_times_.front();
    key_times_.pop_front();
    return key;
}

Key Terminal::wait_key() {
    for (;;) {
        check_termination();
        if (g_signals.resized) present();
        if (!keys_.empty()) break;
        present();
        int timeout = -1;
        if (decoder_.pending()) {
            auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - last_byte_);
            timeout = std::max(0, kEscDelayMs - static_cast<int>(quiet.count()));
        }
        if (timeout < 0 && screen_log_ >= 0) {
            // The key just answered: from its bytes read to the update's last byte written.
            if (answering_) {
                const auto taken =
                    std::chrono::duration_cast<std::chrono::nanoseconds>(updated_ - *answering_);
                report("latency " + std::to_string(taken.count()) + " " + clock_text(*answering_) +
                       " " + clock_text(updated_) + "\n");
                answering_.reset();
            }
            // One write for the key's lines, so the benchmark is woken once, not for each.
            report("wait\n");
            flush_report();
        }
        read_input(timeout);
        check_termination();
        take_keys();
    }
    return next_key();
}

std::optional<Key> Terminal::poll_key() {
    check_termination();
    present();
    if (keys_.empty()) {
        read_input(0);
        check_termination();
        take_keys();
    }
    if (keys_.empty()) return std::nullopt;
    return next_key();
}

}  // namespace miv
