// Framed windows opened on top of each other and closed in reverse order, with the screen
// under them saved and restored. Rows and columns count from 1. Operations on one window take
// its guard.
//
//   Window box = open_window(tk, At{12, 4}, Size{56, 13}, SaveUnder::saved);  // restored when
//   window_print(tk, box, 1, 1, "text");                                      // box goes
//   box.close();  // early, where a screen must close it before its scope ends
#pragma once

#include "screen/toolkit.h"

namespace miv {

enum class Clear { no, yes };
enum class Erase { no, yes };

// One open window, closed when the guard goes out of scope (or by close()) as it was opened to
// close: a saving window restores the screen under it, an erasable one is blanked, any other
// stays standing. Windows opened on top of it that are still open are closed first. A window
// already closed otherwise (close_all_windows) is left alone. While an exception unwinds (a
// fatal stop, the end of the program), the guard leaves the screen as it stands.
class [[nodiscard]] Window {
public:
    Window() = default;  // holds no window
    Window(Window&& other) noexcept { take(other); }
    Window& operator=(Window&& other) noexcept {
        if (this != &other) {
            close();
            take(other);
        }
        return *this;
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // The window's number, for the operations that take one.
    int number() const { return number_; }
    bool is_open() const;
    void close();

private:
    friend Window open_window(Toolkit&, At, Size, SaveUnder, Clear);
    Window(Toolkit& tk, int number, unsigned opening);
    void take(Window& other) {
        tk_ = other.tk_;
        number_ = other.number_;
        opening_ = other.opening_;
        exceptions_ = other.exceptions_;
        other.tk_ = nullptr;
    }

    Toolkit* tk_ = nullptr;
    int number_ = 0;
    unsigned opening_ = 0;
    int exceptions_ = 0;  // exceptions in flight when the window was opened
};

// Opens a new topmost window with its frame's top-left corner at corner and an inner area of
// the size inner. The inner area is blanked with Clear::yes, and always for a saving window.
Window open_window(Toolkit& tk, At corner, Size inner, SaveUnder save_under = SaveUnder::none,
                   Clear clear = Clear::no);

// A single-line box with its top-left corner at corner; its size includes the frame.
void draw_frame(Toolkit& tk, At corner, Size outer);

// Fills the inner area of the window with blanks.
void clear_window(Toolkit& tk, const Window& win);

// Cursor to the window-relative cell of the window.
void window_locate(Toolkit& tk, const Window& win, At cell);

// Closes the topmost window, whichever guard holds it: restores the rows saved under it, or
// blanks it when erase is Erase::yes and it was opened SaveUnder::erasable.
void close_window(Toolkit& tk, Erase erase = Erase::no);

// Closes every open window, topmost first, without erasing: the main menu's fresh start
// between its screens.
void close_all_windows(Toolkit& tk);

// A vertical line through the window at window-relative column, frame edge to frame edge;
// returns the screen column.
int draw_divider(Toolkit& tk, const Window& win, int column);

// The screen rows from first_row to 25, columns wide from column 1.
struct RowsToBottom {
    int first_row = 1;
    int columns = kScreenColumns;
};
// Blanks them.
void clear_rows(Toolkit& tk, RowsToBottom rows);

}  // namespace miv
