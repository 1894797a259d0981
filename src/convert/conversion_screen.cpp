#include "convert/conversion_screen.h"

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "convert/conversion_step.h"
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
constexpr int kUnitWidth = 43;  // a From or To box's inner width
constexpr std::array<std::string_view, 5> kKeyLabels = {"ENTER", "SM", "RM", "CLRMEM", " "};
constexpr std::array<int, 7> kPlainEndingKeys = {'S', 's', 'R', 'r', 'K', 'k', keys::kTab};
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
          step_(record, values.swapped) {
        turn(values.swapped);
    }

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
        title_ = open_window(tk_, At{1, 1}, Size{10, 1}, SaveUnder::saved);
        window_print(tk_, title_, 1, 1, " MIV " + c_.program_version);
        body_ = open_window(tk_, At{1, 4}, Size{78, 19}, SaveUnder::erasable);

        category_ = open_window(tk_, At{2, 6}, Size{43, 2});
        window_print(tk_, category_, 1, 1, "Category      " + record_.category);
        window_print(tk_, category_, 1, 2, "Conv factor  ");
        draw_divider(tk_, category_, 13);
        from_ = open_window(tk_, At{2, 10}, Size{43, 2});
        to_ = open_window(tk_, At{2, 14}, Size{43, 2});
        show_units();
        input_ = open_window(tk_, At{2, 18}, Size{31, 1});
        window_print(tk_, input_, 1, 1, "Input");
        draw_divider(tk_, input_, 6);
        cells_ = open_memory_cells(tk_, c_.memory, c_.display, 48, 6);
    }

    // Topmost first; the body is blanked and the title restores what was under it.
    void close_screen() {
        close_memory_cells(cells_);
        input_.close();
        to_.close();
        from_.close();
        category_.close();
        body_.close();
        title_.close();
    }

    // The units of the direction shown, each box's divider drawn after its text.
    void show_units() {
        for (auto [box, label, unit] : {std::tuple{&from_, "From   ", &shown_.from_unit},
                                        std::tuple{&to_, "To     ", &shown_.to_unit}}) {
            window_print(tk_, *box, 1, 1, std::string(kUnitWidth, ' '));
            window_print(tk_, *box, 1, 1, label + *unit);
            draw_divider(tk_, *box, 6);
        }
    }

    void show_footer() {
        const DisplaySettings& d = c_.display;
        window_print(tk_, body_, 1, 18,
                     "(S)tore Memory    (F2)CLRMEM    (F4)" + exponential_screen_token(d) +
                         "    (ESC)Exit    (TAB)Swap");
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
        if (step_.formula()) {
            window_print(tk_, category_, kFactorColumn, 2, step_.formula_text());
        } else if (const std::optional<double> factor = step_.factor()) {
            window_locate(tk_, category_, At{kFactorColumn, 2});
            show_number(tk_.screen, c_.display, *factor);
        } else {
            window_print(tk_, category_, kFactorColumn, 2, kNotAvailable);
        }
        display(Echo::off);
    }

    // The mode to leave with, or nothing to redraw the screen in new settings (F3, F4).
    std::optional<ScreenMode> entry_loop() {
        for (;;) {
            show_memory_cells(tk_, c_.memory, c_.display, cells_);
            show_key_labels("ENTER");
            NumberEntry entry;
            entry.window = &input_;
            entry.column = kValueColumn;
            entry.row = 1;
            entry.field_length = kValueWidth;
            entry.first_sign = true;  // temperatures below zero
            entry.fractions = true;   // 3 3/8 inches
            entry.decimal_comma = c_.decimal_comma;
            entry.plain_ending_keys.assign(kPlainEndingKeys.begin(), kPlainEndingKeys.end());
            entry.extended_ending_keys.assign(kExtendedEndingKeys.begin(),
                                              kExtendedEndingKeys.end());
            const EnteredNumber typed = enter_number(tk_, c_.display, entry);
            const KeyResult key = typed.key;

            if (key == KeyResult::escape()) return ScreenMode::none;
            if (key == KeyResult::overflow()) {
                // A number beyond the range as typed: both boxes show 0.
                show(ConversionOutcome{ConversionOutcome::Kind::overflow, {}, {}});
            } else if (key == KeyResult::plain('S') || key == KeyResult::plain('s')) {
                store();
            } else if (key == KeyResult::plain('R') || key == KeyResult::plain('r')) {
                recall();
            } else if (key == KeyResult::extended(keys::kF1 + 1)) {
                show_key_labels("CLRMEM");
                // The cells only: the next pick still starts on the cell chosen last.
                c_.memory.values.fill(DecimalNumber{});
                show_memory_cells(tk_, c_.memory, c_.display, cells_);
                show_key_labels("ENTER");
            } else if (key == KeyResult::extended(keys::kF1 + 2)) {
                cycle_decimals(c_.display);
                show_memory_cells(tk_, c_.memory, c_.display, cells_);
                return std::nullopt;
            } else if (key == KeyResult::extended(keys::kF1 + 3)) {
                toggle_exponential(c_.display);
                show_memory_cells(tk_, c_.memory, c_.display, cells_);
                return std::nullopt;
            } else if (key == KeyResult::extended(keys::kF1 + 4)) {
                toggle_printer(tk_, c_.display);
                show_footer();
            } else if (key == KeyResult::plain('K') || key == KeyResult::plain('k')) {
                return ScreenMode::calculator;
            } else if (key == KeyResult::plain(keys::kTab)) {
                swap();
                return std::nullopt;
            } else {  // Enter, F1
                show(convert_value(step_, typed.number));
            }
        }
    }

    // The memory cell the user picks at the prompt; 0 after Esc.
    int pick_cell() { return pick_memory_cell(tk_, c_.memory, cells_, 48, 18).cell; }

    void store() {
        show_key_labels("SM");
        if (const int cell = pick_cell()) {
            c_.memory.cell(cell) = values_.last_result;
            show_memory_cells(tk_, c_.memory, c_.display, cells_);
        }
        show_key_labels("ENTER");
    }

    void recall() {
        show_key_labels("RM");
        // The prompt is closed before the conversion: its overflow or printer message needs a
        // window of its own, and from INDEX the prompt is already the 15th.
        const int cell = pick_cell();
        if (cell == 0) return;
        show(convert_value(step_, c_.memory.cell(cell)));
    }

    // Turns the record round, or back: the units change places, a factor is divided by instead
    // of multiplied by, a temperature takes the formula of the other direction.
    void turn(bool swapped) {
        values_.swapped = swapped;
        shown_ = record_;
        if (swapped) std::swap(shown_.from_unit, shown_.to_unit);
        if (swapped != step_.inverse()) step_ = ConversionStep(record_, swapped);
    }

    // Tab: the other direction, starting from the value the To box showed, so 3 inches in
    // centimetres becomes 7.62 centimetres in inches, 3. Nothing new was typed, so nothing is
    // printed; a result that has no way back (0 from a factor of 0) leaves both at 0.
    void swap() {
        turn(!values_.swapped);
        show_units();
        const ConversionOutcome back = convert_value(step_, values_.last_result);
        const bool converted = back.kind == ConversionOutcome::Kind::converted;
        values_.last_input = converted ? back.input : DecimalNumber{};
        values_.last_result = converted ? back.result : DecimalNumber{};
    }

    // A conversion's outcome becomes the screen's last conversion, shown and echoed. After an
    // overflow the To box shows 0 (the From box the value that overflowed, or 0 for one beyond
    // the range as typed); a temperature below absolute zero is said and changes nothing.
    void show(const ConversionOutcome& outcome) {
        using Kind = ConversionOutcome::Kind;
        if (outcome.kind == Kind::below_absolute_zero) {
            message_box(tk_, 10, 18, kBelowAbsoluteZero);
            return;
        }
        if (outcome.kind == Kind::overflow) message_box(tk_, 10, 18, kOverflow);
        values_.last_input = outcome.input;
        values_.last_result = outcome.result;
        display(Echo::on);
    }

    enum class Echo { off, on };

    // A redraw in new settings (F3, F4) shows the last conversion without echoing it again.
    void display(Echo echo) {
        if (echo == Echo::on && tape_.on()) print_echo();
        show_value(to_, values_.last_result.value());
        show_value(from_, values_.last_input.value());
    }

    void show_value(const Window& win, double value) {
        window_print(tk_, win, kValueColumn, 2, std::string(kValueWidth, ' '));
        window_locate(tk_, win, At{kValueColumn, 2});
        show_number(tk_.screen, c_.display, value);
    }

    // The From and To lines. A printer that stops answering turns the echo off with a message;
    // the conversion is shown and kept all the same.
    void print_echo() {
        const bool printed = tape_.print_line(" ") && tape_.print("From:  ") &&
                             tape_.print_number(values_.last_input.value(), false) &&
                             tape_.print_line(" " + shown_.from_unit) && tape_.print("To:    ") &&
                             tape_.print_number(values_.last_result.value(), false) &&
                             tape_.print_line(" " + shown_.to_unit);
        if (printed) return;
        tape_.stopped(25, 11);
        show_footer();
    }

    ConvertContext& c_;
    Toolkit& tk_;
    PrinterTape tape_;
    const data_record& record_;
    ConversionValues& values_;  // the last conversion: what the From and To boxes show
    ConversionStep step_;       // in the direction shown
    data_record shown_;         // the record in the direction shown: its units
    // In the order they open, so that they close the other way round.
    Window title_, body_, category_, from_, to_, input_;
    MemoryCellBoxes cells_;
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
