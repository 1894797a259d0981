#include "convert/conversion_screen.h"

#include <array>
#include <optional>
#include <string>

#include "convert/record_conversion.h"
#include "convert/temperature_conversion.h"
#include "numbers/enter_number.h"
#include "numbers/memory_cell_windows.h"
#include "numbers/number_display.h"
#include "numbers/overflow_message.h"
#include "numbers/printer_tape.h"
#include "numbers/show_number.h"
#include "screen/window_stack.h"
#include "screen/window_text.h"

namespace miv {
namespace {

constexpr int kValueColumn = 7;  // inner column of the numbers in the From and To boxes
constexpr int kValueWidth = 22;
constexpr int kFactorColumn = 14;
constexpr int kFactorWidth = 18;
constexpr std::array<std::string_view, 5> kKeyLabels = {"ENTER", "SM", "RM", "CLRMEM", " "};
constexpr std::array<int, 6> kPlainEndingKeys = {'S', 's', 'R', 'r', 'K', 'k'};
constexpr std::array<int, 5> kExtendedEndingKeys = {keys::kF1, keys::kF1 + 1, keys::kF1 + 2,
                                                    keys::kF1 + 3, keys::kF1 + 4};

class ConversionScreen {
public:
    ConversionScreen(ConvertContext& c, const data_record& record, ConversionValues& values)
        : c_(c),
          tk_(c.tk),
          tape_(c.tk, c.display),
          record_(record),
          values_(values),
          formula_(is_formula(record)),
          conversion_(record) {}

    ScreenMode run() {
        // Num Lock: a terminal has no keyboard state a program may switch, and its keypad
        // sends digits either way, so there is nothing to switch on here or off at the exit.
        open_screen();
        std::optional<ScreenMode> leave;
        while (!leave) {
            show_frame_values();
            leave = entry_loop();
        }
        close_screen();
        return *leave;
    }

private:
    void open_screen() {
        open_window(tk_, title_, 1, 1, 10, 1, SaveUnder::saved);
        window_print(tk_, title_, 1, 1, " MIV " + c_.program_version);
        open_window(tk_, body_, 1, 4, 78, 19, SaveUnder::erasable);
        if (formula_) formula_text_ = temperature_conversion({}, record_).formula_text;

        open_window(tk_, category_, 2, 6, 43, 2);
        window_print(tk_, category_, 1, 1, "Category      " + record_.category);
        window_print(tk_, category_, 1, 2, "Conv factor  ");
        divider(category_, 13);
        open_window(tk_, from_, 2, 10, 43, 2);
        window_print(tk_, from_, 1, 1, "From   " + record_.from_unit);
        divider(from_, 6);
        open_window(tk_, to_, 2, 14, 43, 2);
        window_print(tk_, to_, 1, 1, "To     " + record_.to_unit);
        divider(to_, 6);
        open_window(tk_, input_, 2, 18, 31, 1);
        window_print(tk_, input_, 1, 1, "Input");
        divider(input_, 6);
        first_cell_ = open_memory_cells(tk_, c_.memory, c_.display, 48, 6);
    }

    void close_screen() {
        close_memory_cells(tk_, first_cell_);
        close_window(tk_, input_);
        close_window(tk_, to_);
        close_window(tk_, from_);
        close_window(tk_, category_);
        close_window(tk_, body_, Erase::yes);
        close_window(tk_, title_, Erase::yes);
    }

    void divider(int win, int column) { draw_divider(tk_, win, column); }

    void show_footer() {
        const DisplaySettings& d = c_.display;
        window_print(
            tk_, body_, 1, 18,
            "(S)tore Memory    (F2)CLRMEM    (F4)" + exponential_screen_token(d) + "    (ESC)Exit");
        window_print(tk_, body_, 1, 19,
                     "(R)ecall Memory   (F3)" + decimals_screen_token(d) + "    (F5)" +
                         printer_screen_token(d) + "    (K)MOLK");
    }

    // The labels in a row, the current one highlighted.
    void show_key_labels(std::string_view current) {
        int column = 35;
        for (std::string_view label : kKeyLabels) {
            const std::string text = " " + std::string(label) + " ";
            window_print(tk_, body_, column, 15, text,
                         label == current ? Highlight::yes : Highlight::no);
            column += static_cast<int>(text.size());
        }
    }

    // Screen loop steps 1 to 3: the footer, the factor, the last conversion in the new format.
    void show_frame_values() {
        show_footer();
        window_print(tk_, category_, kFactorColumn, 2, std::string(kFactorWidth, ' '));
        if (formula_) {
            window_print(tk_, category_, kFactorColumn, 2, formula_text_);
        } else {
            window_locate(tk_, category_, kFactorColumn, 2);
            show_number(tk_.screen, c_.display, record_.factor);
        }
        input_value_ = values_.last_input;
        result_ = values_.last_result;
        display(Echo::off);
    }

    // The mode to leave with, or nothing to redraw the screen in new settings (F3, F4).
    std::optional<ScreenMode> entry_loop() {
        for (;;) {
            show_memory_cells(tk_, c_.memory, c_.display, first_cell_);
            show_key_labels("ENTER");
            NumberEntry entry;
            entry.window = input_;
            entry.column = kValueColumn;
            entry.row = 1;
            entry.field_length = kValueWidth;
            entry.first_sign = true;  // temperatures below zero
            entry.plain_ending_keys.assign(kPlainEndingKeys.begin(), kPlainEndingKeys.end());
            entry.extended_ending_keys.assign(kExtendedEndingKeys.begin(),
                                              kExtendedEndingKeys.end());
            enter_number(tk_, c_.display, entry);
            const KeyResult key = tk_.key_cell;
            entry_value_ = typed_number(entry);
            input_value_ = entry_value_;

            if (key == KeyResult::escape()) return ScreenMode::none;
            if (key == KeyResult::overflow()) {
                overflow(Overflow::entry);
            } else if (key == KeyResult::plain('S') || key == KeyResult::plain('s')) {
                store();
            } else if (key == KeyResult::plain('R') || key == KeyResult::plain('r')) {
                recall();
            } else if (key == KeyResult::extended(keys::kF1 + 1)) {
                show_key_labels("CLRMEM");
                // The cells only: the next pick still starts on the cell chosen last.
                c_.memory.values.fill(DecimalNumber{});
                show_memory_cells(tk_, c_.memory, c_.display, first_cell_);
                show_key_labels("ENTER");
            } else if (key == KeyResult::extended(keys::kF1 + 2)) {
                cycle_decimals(c_.display);
                show_memory_cells(tk_, c_.memory, c_.display, first_cell_);
                return std::nullopt;
            } else if (key == KeyResult::extended(keys::kF1 + 3)) {
                toggle_exponential(c_.display);
                show_memory_cells(tk_, c_.memory, c_.display, first_cell_);
                return std::nullopt;
            } else if (key == KeyResult::extended(keys::kF1 + 4)) {
                toggle_printer(tk_, c_.display);
                show_footer();
            } else if (key == KeyResult::plain('K') || key == KeyResult::plain('k')) {
                return ScreenMode::calculator;
            } else {  // Enter, F1
                convert();
            }
        }
    }

    // The entry's number with the decimal value of the text it was read from.
    static DecimalNumber typed_number(const NumberEntry& entry) {
        DecimalNumber number = decimal_from_text(entry.text);
        if (number.value() != entry.value) number = decimal_from_double(entry.value);
        return number;
    }

    // The memory cell the user picks; nothing after Esc.
    bool pick_memory_cell() {
        int prompt = memory_cell_prompt(tk_, 48, 18);
        select_memory_cell(tk_, c_.memory, first_cell_);
        const bool picked = tk_.key_cell != KeyResult::escape();
        close_window(tk_, prompt);
        return picked;
    }

    void store() {
        show_key_labels("SM");
        if (pick_memory_cell()) {
            c_.memory.cell(c_.memory.selected) = result_;
            show_memory_cells(tk_, c_.memory, c_.display, first_cell_);
        }
        show_key_labels("ENTER");
    }

    void recall() {
        show_key_labels("RM");
        // The prompt is closed before the conversion: its overflow or printer message needs a
        // window of its own, and from INDEX the prompt is already the 15th.
        if (!pick_memory_cell()) return;
        entry_value_ = c_.memory.cell(c_.memory.selected);
        input_value_ = entry_value_;
        convert();
    }

    void convert() {
        const std::optional<DecimalNumber> result = conversion_(entry_value_);
        if (!result) {
            overflow(Overflow::computation);
            return;
        }
        result_ = *result;
        values_.last_result = result_;
        values_.last_input = input_value_;
        display(Echo::on);
    }

    enum class Overflow { entry, computation };

    // The To box shows 0; the From box 0 after an entry beyond the range, the typed value after
    // a product beyond it. The last conversion is what is shown, so it comes back the same.
    void overflow(Overflow kind) {
        message_box(tk_, 10, 18, kOverflow);
        if (kind == Overflow::entry) input_value_ = {};
        entry_value_ = {};
        result_ = {};
        values_.last_result = result_;
        values_.last_input = input_value_;
        display(Echo::on);
    }

    enum class Echo { off, on };

    // A redraw in new settings (F3, F4) shows the last conversion without echoing it again.
    void display(Echo echo) {
        if (echo == Echo::on && tape_.on()) print_echo();
        show_value(to_, result_.value());
        show_value(from_, input_value_.value());
    }

    void show_value(int win, double value) {
        window_print(tk_, win, kValueColumn, 2, std::string(kValueWidth, ' '));
        window_locate(tk_, win, kValueColumn, 2);
        show_number(tk_.screen, c_.display, value);
    }

    // The From and To lines. A printer that stops answering turns the echo off with a message;
    // the conversion is shown and kept all the same.
    void print_echo() {
        const bool printed = tape_.print_line(" ") && tape_.print("From:  ") &&
                             tape_.print_number(input_value_.value(), false) &&
                             tape_.print_line(" " + record_.from_unit) && tape_.print("To:    ") &&
                             tape_.print_number(result_.value(), false) &&
                             tape_.print_line(" " + record_.to_unit);
        if (printed) return;
        tape_.stopped(25, 11);
        show_footer();
    }

    ConvertContext& c_;
    Toolkit& tk_;
    PrinterTape tape_;
    const data_record& record_;
    ConversionValues& values_;
    const bool formula_;  // "INTERNAL" in any case
    const RecordConversion conversion_;
    std::string formula_text_;
    DecimalNumber input_value_;
    DecimalNumber entry_value_;
    DecimalNumber result_;
    int title_ = 0, body_ = 0, category_ = 0, from_ = 0, to_ = 0, input_ = 0, first_cell_ = 0;
};

}  // namespace

ScreenMode conversion_screen(ConvertContext& context, const data_record& record,
                             ConversionValues& values) {
    return ConversionScreen(context, record, values).run();
}

void run_mode_loop(ConvertContext& context, const data_record& record) {
    ConversionValues values;
    ScreenMode mode = ScreenMode::conversion;
    while (mode != ScreenMode::none) {
        if (mode == ScreenMode::conversion) mode = conversion_screen(context, record, values);
        if (mode == ScreenMode::calculator) {
            mode = context.calculator ? context.calculator(values.last_result)
                                      : ScreenMode::conversion;
        }
    }
}

}  // namespace miv
