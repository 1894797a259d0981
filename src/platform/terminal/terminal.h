// The real terminal: shows the screen model with ncursesw and reads keys as raw bytes through
// our own key decoder (ncurses never reads input, so the decoder is the only key path).
#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "platform/terminal/full_screen.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/keyboard.h"
#include "platform/terminal/screen_model.h"
#include "platform/terminal/terminal_output.h"

namespace miv {

// Thrown out of wait_key/poll_key after SIGTERM, SIGHUP, SIGINT or SIGQUIT (or when the terminal
// has gone away), so main can save the memory cells and restore the terminal. The handler only sets
// a flag. A second such signal while the first is still unanswered ends the program at once, after
// restoring the terminal, so a stuck program can still be stopped.
struct TerminationRequested {
    int signal_number;
};

// The notice shown instead of the screen while the terminal is smaller than 80 x 25; its second
// line is "This one is <columns> x <rows>." Keys typed meanwhile are dropped: the user cannot
// see what they would do.
inline constexpr const char* kTooSmallNotice = "MIV needs a window of 80 x 25.";

// Why a terminal that cannot place the cursor (TERM=dumb, say) gets no screen: "MIV needs a
// full-screen terminal", the TERM it has (printable ASCII of it only) and what works instead.
std::string needs_full_screen_text(const char* term);

class Terminal : public Keyboard, public FullScreen {
public:
    // Enters full-screen mode and installs the signal handlers. Main must have called
    // setlocale(LC_ALL, "") before: a locale that is not UTF-8 gets frames from the terminal's
    // line-drawing set and ASCII look-alikes for other glyphs. Throws std::runtime_error when
    // standard input or output is not a terminal, no terminal description can be loaded, or
    // TERM names one that cannot place the cursor (needs_full_screen_text), before anything is
    // written to the terminal.
    explicit Terminal(ScreenModel& screen);
    ~Terminal() override;  // restores the terminal (idempotent with restore())
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Shows the cells of the model that changed since the last call, and the cursor, in one
    // write, then sounds the terminal's bell once for every ring of the model's bell since.
    // A terminal larger than 80 x 25 shows the screen in its middle. With NO_COLOR set (not
    // empty) the terminal's own colors are used, highlights in reverse video and bold.
    void present();
    // Presents, then waits for one key. A lone Esc is delivered after about 25 ms of silence.
    Key wait_key() override;
    // Presents, then returns a key if one is waiting.
    std::optional<Key> poll_key() override;

    // Leaves full-screen mode: the normal terminal with its own modes (SYSTEM, PLAX, fatal
    // lines). Keys are not read meanwhile.
    void suspend() override;
    // Back to full-screen mode; repaints everything.
    void resume() override;
    std::string for_terminal(std::string_view cp437) const override;
    const ScreenModel& shown() const override { return screen_; }
    // Final restore: leaves full-screen mode for good and puts the signal handlers back.
    void restore();

    bool full_screen() const { return active_; }
    bool utf8() const { return utf8_; }
    ScreenModel& screen() { return screen_; }

private:
    void check_termination();
    void read_input(int timeout_ms);
    void take_keys();
    using Clock = std::chrono::steady_clock;
    void queue_key(Key key, Clock::time_point decoded);
    Key next_key();
    void handle_resize();
    void draw_notice();
    std::size_t set_cursor(int visibility);
    void report(const std::string& line);
    void flush_report();
    void send(const std::string& bytes) const;
    void leave_full_screen();

    ScreenModel& screen_;
    void* ncurses_screen_ = nullptr;  // SCREEN*, kept opaque so this header needs no curses.h
    KeyDecoder decoder_;
    std::deque<Key> keys_;
    std::deque<Clock::time_point> key_times_;  // when each key of keys_ was read
    Clock::time_point last_byte_{};
    TerminalOutput output_{TerminalAbilities{}};
    std::string normal_attributes_;  // sgr0, sent before the terminal is handed back
    int cursor_shown_ = -1;          // the visibility last set: 1, 0, or -1 unknown
    bool repaint_ = true;
    bool active_ = false;
    bool restored_ = false;
    bool utf8_ = true;
    bool too_small_ = false;
    int rows_ = 0;
    int columns_ = 0;
    int colors_ = 0;          // 16, 8 or 0 (monochrome)
    std::string bell_;        // the terminal's bell; empty: ncurses' beep (a flash, say)
    int curses_cursor_ = -1;  // the visibility ncurses was last given; -1 none yet
    // MIV_SCREEN_LOG_FD names a descriptor that gets, for the screen benchmark, one line per
    // present ("present", the cells and rows it changed, 1 for a repaint, and the bytes it wrote
    // to the terminal), and one per key wait ("wait"), after the time the key answered took
    // ("latency", the nanoseconds from its bytes read to the update's last byte written, then
    // both times on the steady clock); a key's lines go out in one write at its wait. -1 when
    // unset, and then nothing is timed.
    int screen_log_ = -1;
    std::string pending_log_;
    std::size_t hide_length_ = 0, show_length_ = 0, beep_length_ = 0;  // bytes ncurses writes
    std::optional<Clock::time_point> answering_;  // when the key being answered was read
    Clock::time_point updated_{};                 // when the last update was written
};

}  // namespace miv
