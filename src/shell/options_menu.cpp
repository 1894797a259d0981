#include "shell/options_menu.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/printer_tape.h"
#include "platform/files/dos_files.h"
#include "platform/text/letter_case.h"
#include "screen/list_window.h"
#include "screen/window_stack.h"
#include "screen/window_text.h"
#include "shell/configuration.h"

namespace miv {
namespace {

// Two "»" (code 175) and a blank take the place of the record's three leading blanks.
constexpr std::string_view kMark = "\xAF\xAF ";

std::string record(std::string_view text, bool current) {
    std::string out(text);
    if (current) out.replace(0, kMark.size(), kMark);
    return out;
}

// Runs the list over the records in window win, one page, arrows left and right ignored.
int choose(Toolkit& tk, const Window& win, const std::vector<std::string>& records) {
    return list_window(tk, win, records, {.mode = {.left_right_disabled = true}}).selection;
}

template <class Value>
struct Choice {
    std::string_view text;
    Value value;
};

constexpr std::array<Choice<Decimals>, 6> kDecimals{{
    {"   Number Of Decimals = All", Decimals::all},
    {"   Number Of Decimals = 6", Decimals::six},
    {"   Number Of Decimals = 3", Decimals::three},
    {"   Number Of Decimals = 2", Decimals::two},
    {"   Number Of Decimals = 1", Decimals::one},
    {"   Number Of Decimals = 0", Decimals::zero},
}};

constexpr std::array<Choice<std::string_view>, 4> kPorts{{
    {"   LPT1:", "LPT1:"},
    {"   LPT2:", "LPT2:"},
    {"   COM1:", "COM1:"},
    {"   COM2:", "COM2:"},
}};

template <class Value, std::size_t N>
std::vector<std::string> choice_records(const std::array<Choice<Value>, N>& choices,
                                        const Value& current) {
    std::vector<std::string> records;
    for (const auto& c : choices) records.push_back(record(c.text, c.value == current));
    return records;
}

// The rows of the options list, in their order.
enum class Option {
    none,  // Esc
    decimals,
    exponential_on,
    exponential_off,
    num_lock_on,
    num_lock_ignore,
    auto_index_on,
    auto_index_off,
    printer_on,
    printer_off,
    printer_port,
    text_color,
    background_color,
    save,
};

// A row that turns one switch on or off; it is marked while the switch is so.
struct TokenRow {
    Option option;
    std::string_view text;
    bool& (*setting)(Settings&);
    bool value;
};

bool& exponential(Settings& s) {
    return s.display.exponential;
}
bool& num_lock(Settings& s) {
    return s.num_lock;
}
bool& auto_index(Settings& s) {
    return s.auto_index;
}
bool& printer(Settings& s) {
    return s.display.printer;
}

constexpr std::array<TokenRow, 8> kTokenRows{{
    {Option::exponential_on, "   Exponential Display On", exponential, true},
    {Option::exponential_off, "   Exponential Display Off", exponential, false},
    {Option::num_lock_on, "   Num Lock On", num_lock, true},
    {Option::num_lock_ignore, "   Num Lock Ignore", num_lock, false},
    {Option::auto_index_on, "   Auto Index On", auto_index, true},
    {Option::auto_index_off, "   Auto Index Off", auto_index, false},
    {Option::printer_on, "   Printer On", printer, true},
    {Option::printer_off, "   Printer Off", printer, false},
}};

const TokenRow* token_row(Option option) {
    for (const TokenRow& row : kTokenRows) {
        if (row.option == option) return &row;
    }
    return nullptr;
}

std::vector<std::string> option_records(Settings& s) {
    std::vector<std::string> records = {"   Number Of Decimals"};
    for (const TokenRow& row : kTokenRows) {
        records.push_back(record(row.text, row.setting(s) == row.value));
    }
    for (const char* text :
         {"   Printer Port", "   Text Color", "   Background Color", "   Save Options"}) {
        records.emplace_back(text);
    }
    return records;
}

// Stays open until Esc, showing each chosen token marked; rows 4 to 25 are blank afterwards.
void decimals_menu(Toolkit& tk, Settings& s) {
    for (;;) {
        // Closed on Esc too, so going back and forth never fills the stack.
        const Window win = open_window(tk, At{33, 4}, Size{28, 6});
        const int chosen = choose(tk, win, choice_records(kDecimals, s.display.decimals));
        if (chosen == 0) break;
        s.display.decimals = kDecimals[static_cast<std::size_t>(chosen - 1)].value;
        s.display.hand_edited_decimals.clear();
    }
    clear_rows(tk, {.first_row = 4, .columns = 80});
}

// Drawn over the lower part of the options window, which draws itself again afterwards.
void printer_port_menu(Toolkit& tk, Settings& s) {
    Window win = open_window(tk, At{33, 17}, Size{18, 4}, SaveUnder::none, Clear::yes);
    const std::string current = text::upper(s.display.printer_port);
    const int chosen = choose(tk, win, choice_records(kPorts, std::string_view(current)));
    if (chosen > 0) {
        s.display.printer_port = std::string(kPorts[static_cast<std::size_t>(chosen - 1)].value);
    }
    win.close();
    clear_rows(tk, {.first_row = 15, .columns = 80});
}

// Steps one color with + and - (wrapping within 0..last) and shows the result at once; Esc
// closes the editor (and the caller then the options window).
void color_editor(Toolkit& tk, Settings& s, int& color, int last) {
    const Window win = open_window(tk, At{33, 13}, Size{18, 4}, SaveUnder::none, Clear::yes);
    for (;;) {
        apply_colors(tk, s);
        clear_window(tk, win);
        window_print(tk, win, 1, 2, " To change color");
        window_print(tk, win, 1, 3, " press + or -");
        const Key key = read_key(tk);
        if (key.is('+')) {
            color = color == last ? 0 : color + 1;
        } else if (key.is('-')) {
            color = color == 0 ? last : color - 1;
        } else if (key.is(keys::kEscape)) {
            break;
        } else {
            tk.screen.bell();
        }
    }
}

// The check that the printer answers, as the printer key makes it; a port that does not
// answer leaves the printer off.
void switch_printer_on(Toolkit& tk, Settings& s) {
    s.display.printer = false;
    toggle_printer(tk, s.display);
}

}  // namespace

void options_menu(Application& app) {
    Toolkit& tk = app.tk;
    Settings& s = app.settings;
    for (;;) {
        // Each pass draws the menu again over itself, with the marks where they now belong.
        Window win = open_window(tk, At{33, 4}, Size{28, 13});
        const auto chosen = static_cast<Option>(choose(tk, win, option_records(s)));
        switch (chosen) {
            case Option::none:
                return;
            case Option::decimals:
                win.close();
                clear_rows(tk, {.first_row = 4, .columns = 80});
                decimals_menu(tk, s);
                continue;
            case Option::printer_on:
                switch_printer_on(tk, s);
                break;
            case Option::printer_port:
                printer_port_menu(tk, s);
                break;
            case Option::text_color:
                color_editor(tk, s, s.text_color, 16);
                return;
            case Option::background_color:
                color_editor(tk, s, s.background_color, 7);
                return;
            case Option::save:
                save_configuration(tk, s);
                return;
            default:
                if (const TokenRow* row = token_row(chosen)) row->setting(s) = row->value;
                break;
        }
    }
}

}  // namespace miv
