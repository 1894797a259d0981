#include "shell/options_menu.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/printer_switch.h"
#include "platform/dos_files.h"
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
int choose(Toolkit& tk, int win, const std::vector<std::string>& records) {
    ListState state;
    state.page = 1;
    state.mode = "disable left/right arrows";
    list_window(tk, win, records, state);
    return state.selection;
}

void close_top_window(Toolkit& tk) {
    int win = 0;
    close_window(tk, win, "");
}

struct Choice {
    std::string_view text;
    std::string_view value;
};

constexpr std::array<Choice, 6> kDecimals{{
    {"   Number Of Decimals = All", "DECALL"},
    {"   Number Of Decimals = 6", "DEC6  "},
    {"   Number Of Decimals = 3", "DEC3  "},
    {"   Number Of Decimals = 2", "DEC2  "},
    {"   Number Of Decimals = 1", "DEC1  "},
    {"   Number Of Decimals = 0", "DEC0  "},
}};

constexpr std::array<Choice, 4> kPorts{{
    {"   LPT1:", "LPT1:"},
    {"   LPT2:", "LPT2:"},
    {"   COM1:", "COM1:"},
    {"   COM2:", "COM2:"},
}};

template <std::size_t N>
std::vector<std::string> choice_records(const std::array<Choice, N>& choices,
                                        std::string_view current) {
    std::vector<std::string> records;
    for (const Choice& c : choices) records.push_back(record(c.text, c.value == current));
    return records;
}

std::vector<std::string> option_records(const Settings& s) {
    const std::string& exp = s.display.exponential;
    const std::string& printer = s.display.printer;
    return {
        "   Number Of Decimals",
        record("   Exponential Display On", exp == "EXPON "),
        record("   Exponential Display Off", exp == "EXPOFF"),
        record("   Num Lock On", s.num_lock == "ON"),
        record("   Num Lock Ignore", s.num_lock == "OFF"),
        record("   Auto Index On", s.auto_index == "NDXON "),
        record("   Auto Index Off", s.auto_index == "NDXOFF"),
        record("   Printer On", printer == "PRTON "),
        record("   Printer Off", printer == "PRTOFF"),
        "   Printer Port",
        "   Text Color",
        "   Background Color",
        "   Save Options",
    };
}

// Stays open until Esc, showing each chosen token marked; rows 4 to 25 are blank afterwards.
void decimals_menu(Toolkit& tk, Settings& s) {
    for (;;) {
        int win = 0;
        open_window(tk, win, 33, 4, 28, 6, "", "");
        const int chosen = choose(tk, win, choice_records(kDecimals, s.display.decimals));
        // The window is closed on Esc too, so going back and forth never fills the stack.
        close_top_window(tk);
        if (chosen == 0) break;
        s.display.decimals = std::string(kDecimals[static_cast<std::size_t>(chosen - 1)].value);
    }
    clear_rows(tk, 4, 80);
    tk.key_cell.clear();
}

// Drawn over the lower part of the options window, which draws itself again afterwards.
void printer_port_menu(Toolkit& tk, Settings& s) {
    int win = 0;
    open_window(tk, win, 33, 17, 18, 4, "", "yes");
    const std::string current = dos::upper(s.display.printer_port);
    const int chosen = choose(tk, win, choice_records(kPorts, current));
    if (chosen > 0) {
        s.display.printer_port = std::string(kPorts[static_cast<std::size_t>(chosen - 1)].value);
    }
    close_top_window(tk);
    clear_rows(tk, 15, 80);
}

// Steps one colour with + and - (wrapping within 0..last) and shows the result at once; Esc
// closes the editor and the options window.
void colour_editor(Toolkit& tk, Settings& s, int& colour, int last) {
    int win = 0;
    open_window(tk, win, 33, 13, 18, 4, "", "yes");
    for (;;) {
        apply_colours(tk, s);
        int w = win;
        clear_window(tk, w);
        window_print(tk, w, 1, 2, " To change color", "");
        window_print(tk, w, 1, 3, " press + or -", "");
        int code = 0;
        std::string kind;
        read_key(tk, tk.key_cell, code, kind);
        const bool ordinary = kind == kOrdinaryKind;
        if (ordinary && code == '+') {
            colour = colour == last ? 0 : colour + 1;
        } else if (ordinary && code == '-') {
            colour = colour == 0 ? last : colour - 1;
        } else if (ordinary && code == keys::kEscape) {
            break;
        } else {
            tk.screen.bell();
        }
    }
    close_top_window(tk);
    close_top_window(tk);
    tk.key_cell.clear();
}

// The check that the printer answers, as the printer key makes it; a port that does not
// answer leaves the printer off.
void switch_printer_on(Toolkit& tk, Settings& s) {
    s.display.printer = "PRTOFF";
    toggle_printer(tk, s.display);
}

}  // namespace

void options_menu(Application& app) {
    Toolkit& tk = app.tk;
    Settings& s = app.settings;
    for (;;) {
        int win = 0;
        open_window(tk, win, 33, 4, 28, 13, "", "");
        const int chosen = choose(tk, win, option_records(s));
        switch (chosen) {
            case 0:
                tk.key_cell.clear();
                return;
            case 1:
                close_top_window(tk);
                clear_rows(tk, 4, 80);
                decimals_menu(tk, s);
                continue;
            case 2:
                s.display.exponential = "EXPON ";
                break;
            case 3:
                s.display.exponential = "EXPOFF";
                break;
            case 4:
                s.num_lock = "ON";
                break;
            case 5:
                s.num_lock = "OFF";
                break;
            case 6:
                s.auto_index = "NDXON ";
                break;
            case 7:
                s.auto_index = "NDXOFF";
                break;
            case 8:
                switch_printer_on(tk, s);
                break;
            case 9:
                s.display.printer = "PRTOFF";
                break;
            case 10:
                printer_port_menu(tk, s);
                break;
            case 11:
                colour_editor(tk, s, s.text_color, 16);
                return;
            case 12:
                colour_editor(tk, s, s.background_color, 7);
                return;
            case 13:
                save_configuration(tk, s);
                return;
            default:
                break;
        }
        // The menu is drawn again over itself, with the marks where they now belong.
        close_top_window(tk);
    }
}

}  // namespace miv
