#include "calc/calculator_visit.h"

#include <optional>

#include "calc/calc_functions.h"
#include "calc/calc_keys.h"
#include "calc/evaluation.h"
#include "formats/angle_unit.h"
#include "formats/number_text.h"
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

constexpr std::string_view kKeyHeadings =
    "F1     F2     F3     F4     F5     F6     F7     F8     F9     F10";
// Inner rows of the frame that hold panel lines 1 to 6.
constexpr int kPanelRows[6] = {3, 4, 5, 6, 9, 10};
constexpr int kResultColumn = 9;  // inner column of the value in the Result and Input boxes

// The number as the tape prints an item: its standard text and one blank.
std::string plain_print(double value) {
    return number_text(value) + " ";
}

class Visit {
public:
    explicit Visit(CalculatorContext& c) : c_(c), tk_(c.tk), tape_(c.tk, c.display) {}

    CalculatorExit run() {
        // Num Lock is not switched: a terminal's keypad state is not a program's to change.
        open_screen();
        s_.result = c_.start_value;
        show_result();
        show_memory_cells(tk_, c_.memory, c_.display, cells_);
        const CalculatorExit exit = key_loop();
        c_.start_value = s_.result;
        close_screen();
        return exit;
    }

private:
    void open_screen() {
        title_ = open_window(tk_, At{1, 1}, Size{10, 1}, SaveUnder::saved, Clear::yes);
        window_print(tk_, title_, 1, 1, " MOLK " + std::string(c_.version));
        frame_ = open_window(tk_, At{1, 4}, Size{78, 20}, SaveUnder::erasable);
        window_print(tk_, frame_, 5, 19, "(S)tore Memory     (ESC)Exit");
        window_print(tk_, frame_, 5, 20, "(R)ecall Memory    (U)MIV");
        keys_box_ = open_window(tk_, At{6, 6}, Size{69, 3});
        result_box_ = open_window(tk_, At{6, 16}, Size{33, 1});
        draw_divider(tk_, result_box_, 7);
        window_print(tk_, result_box_, 1, 1, "Result");
        input_box_ = open_window(tk_, At{6, 19}, Size{33, 1});
        draw_divider(tk_, input_box_, 7);
        window_print(tk_, input_box_, 1, 1, "Input");
        operator_box_ = open_window(tk_, At{13, 12}, Size{26, 2});
        cells_ = open_memory_cells(tk_, c_.memory, c_.display, 46, 12);
    }

    // Topmost first: the boxes stay, the frame blanks rows 4 to 25, the title brings the screen
    // under it back.
    void close_screen() {
        close_memory_cells(cells_);
        operator_box_.close();
        input_box_.close();
        result_box_.close();
        keys_box_.close();
        frame_.close();
        title_.close();
    }

    // The labels of the pending key (or of the key being handled) and of the hyperbolic
    // marker are highlighted.
    void draw_panel(std::optional<CalcKey> showing = std::nullopt) {
        const CalcKey lit = showing.value_or(s_.pending);
        window_print(tk_, frame_, 7, 1, kKeyHeadings);
        for (int line = 1; line <= 6; ++line) {
            const int row = kPanelRows[line - 1];
            if (line == 2) window_print(tk_, frame_, 2, row, "SHF");
            if (line == 3) window_print(tk_, frame_, 2, row, "ALT");
            for (int label = 1; label <= 10; ++label) {
                const auto key = panel_key(line, label);
                if (!key) continue;
                const bool on = *key == lit || (marker_ && *key == *marker_);
                window_print(tk_, frame_, 7 * label - 1, row,
                             " " + key_label(*key, c_.display, c_.angle_unit) + " ",
                             on ? Highlight::yes : Highlight::no);
            }
        }
    }

    // What ended one number in the Input field.
    enum class Input { key, overflow, escape };

    Input read_input(CalcKey& key, bool& typed) {
        refused_ = false;
        NumberEntry entry;
        entry.window = &input_box_;
        entry.column = kResultColumn;
        entry.row = 1;
        entry.first_sign = sign_starts_number_;
        entry.decimal_comma = c_.decimal_comma;
        entry.plain_ending_keys.assign(plain_ending_keys().begin(), plain_ending_keys().end());
        entry.extended_ending_keys.assign(extended_ending_keys().begin(),
                                          extended_ending_keys().end());
        const EnteredNumber number = enter_number(tk_, c_.display, entry);
        window_print(tk_, input_box_, kResultColumn, 1, std::string(22, ' '));
        if (number.key == KeyResult::escape()) return Input::escape;
        if (number.key == KeyResult::overflow()) return Input::overflow;
        typed = !number.text.empty();
        s_.entry = number.number;
        key = calc_key(number.last_key.code, number.last_key.kind == KeyKind::extended);
        return Input::key;
    }

    CalculatorExit key_loop() {
        for (;;) {
            draw_panel();
            CalcKey key = CalcKey::enter;
            bool typed = false;
            const Input input = read_input(key, typed);
            if (input == Input::escape) return CalculatorExit::escape;
            if (input == Input::overflow) {
                overflow_handling();
                continue;
            }
            sign_starts_number_ = false;
            if (key == CalcKey::leave) return CalculatorExit::conversion;
            handle(key, typed);
        }
    }

    void handle(CalcKey key, bool typed) {
        switch (key) {
            case CalcKey::add:
            case CalcKey::subtract:
            case CalcKey::multiply:
            case CalcKey::divide:
            case CalcKey::root:
            case CalcKey::power:
                // Without a number the new operator replaces the pending one.
                if (typed) apply_step();
                s_.pending = key;
                sign_starts_number_ = true;
                return;
            case CalcKey::equals:
                if (typed) apply_step();
                s_.pending = CalcKey::equals;
                return;
            case CalcKey::clear:
                s_.pending = CalcKey::clear;
                apply_step();
                draw_panel();
                s_.pending = CalcKey::enter;
                return;
            case CalcKey::clear_memory:
                draw_panel(CalcKey::clear_memory);  // the operation in progress survives
                c_.memory.values.fill(DecimalNumber{});
                show_memory_cells(tk_, c_.memory, c_.display, cells_);
                return;
            case CalcKey::store:
                store();
                return;
            case CalcKey::recall:
                recall();
                return;
            case CalcKey::pi:
                draw_panel(CalcKey::pi);
                s_.entry = *rounded(decimal_pi());  // 3.141592653589793
                apply_step();
                s_.pending = CalcKey::enter;
                return;
            case CalcKey::decimals:
            case CalcKey::exponential:
                if (key == CalcKey::decimals) cycle_decimals(c_.display);
                if (key == CalcKey::exponential) toggle_exponential(c_.display);
                s_.pending = key;
                draw_panel();
                result_step();  // in the new form; no tape entry for these keys
                show_memory_cells(tk_, c_.memory, c_.display, cells_);
                s_.pending = CalcKey::enter;
                return;
            case CalcKey::printer:
                toggle_printer(tk_, c_.display);
                s_.pending = key;
                draw_panel();
                s_.pending = CalcKey::enter;
                return;
            case CalcKey::angle_unit:
                c_.angle_unit = next_angle_unit(c_.angle_unit);
                s_.pending = key;
                draw_panel();
                s_.pending = CalcKey::enter;
                return;
            case CalcKey::hyp:
            case CalcKey::archyp:
                s_.pending = key;
                draw_panel();
                // The next tape entry continues this line.
                if (tape_.on() && !tape_.print(key == CalcKey::hyp ? "HYP " : "ARCHYP ")) {
                    printer_stopped();
                }
                return;
            case CalcKey::sin:
            case CalcKey::cos:
            case CalcKey::tan:
                trigonometric(key);
                return;
            case CalcKey::arcsin:
            case CalcKey::arccos:
            case CalcKey::arctan:
                inverse_trigonometric(key);
                return;
            case CalcKey::enter:
            case CalcKey::leave:
                apply_step();
                s_.pending = CalcKey::enter;
                return;
            default:
                one_operand(key);
                return;
        }
    }

    void one_operand(CalcKey key) {
        s_.pending = key;
        draw_panel();
        if (take(calc_function(key, s_.result, c_.angle_unit))) {
            // The cube root's tape entry shows the root as its entry value.
            if (key == CalcKey::cube_root) s_.entry = s_.result;
            result_step();
        }
        s_.pending = CalcKey::enter;
    }

    void trigonometric(CalcKey key) {
        Prefix prefix = Prefix::none;
        if (s_.pending == CalcKey::hyp || s_.pending == CalcKey::archyp) {
            marker_ = s_.pending;
            prefix = s_.pending == CalcKey::hyp ? Prefix::hyp : Prefix::archyp;
        }
        const bool done = take(calc_function(key, s_.result, c_.angle_unit, prefix));
        s_.pending = key;
        draw_panel();
        if (done) result_step();
        marker_.reset();
        s_.pending = CalcKey::enter;
    }

    void inverse_trigonometric(CalcKey key) {
        if (s_.pending == CalcKey::hyp || s_.pending == CalcKey::archyp) {
            marker_ = s_.pending;
            s_.pending = key;
            draw_panel();
            marker_.reset();
            s_.pending = CalcKey::enter;
            show_refusal(kPrefixRefused);
            return;
        }
        s_.pending = key;
        draw_panel();
        if (take(calc_function(key, s_.result, c_.angle_unit))) result_step();
        s_.pending = CalcKey::enter;
    }

    // Takes a function's outcome into the result; false when the overflow handling has run and
    // so the result step is done.
    bool take(const FunctionValue& f) {
        switch (f.kind) {
            case FunctionValue::Kind::value:
                s_.result = f.value;
                return true;
            case FunctionValue::Kind::refused:
                show_refusal(f.message);
                return true;
            case FunctionValue::Kind::overflow:
                overflow_handling();
                return false;
        }
        return true;
    }

    void store() {
        s_.pending = CalcKey::store;
        draw_panel();
        if (const int cell = pick_cell()) {
            c_.memory.cell(cell) = s_.result;
            show_memory_cells(tk_, c_.memory, c_.display, cells_);
        }
        s_.pending = CalcKey::enter;
        draw_panel();
    }

    void recall() {
        draw_panel(CalcKey::recall);
        // The prompt is closed before the operand is applied: a message of that step (a
        // division by a recalled 0) needs a window of its own, and from INDEX the prompt would
        // be the 16th.
        if (const int cell = pick_cell()) {
            // The cell keeps only the double: its shortest text is the operand.
            s_.entry = c_.memory.cell(cell);
            apply_step();
        }
        s_.pending = CalcKey::enter;
    }

    // The memory cell the user picks at the prompt; 0 after Esc.
    int pick_cell() { return pick_memory_cell(tk_, c_.memory, cells_, 46, 8).cell; }

    void apply_step() {
        if (s_.pending == CalcKey::root && tape_.on()) {
            if (!tape_.print_line("x=" + plain_print(s_.entry.value())) ||
                !tape_.print_line("y=" + plain_print(s_.result.value()))) {
                printer_stopped();
            }
        }
        const ApplyOutcome outcome = apply_pending(s_);
        if (outcome.kind == ApplyOutcome::Kind::overflow) {
            overflow_handling();
            return;
        }
        if (outcome.kind == ApplyOutcome::Kind::refused) show_refusal(outcome.message);
        result_step();
    }

    // The tape entry, then the Result box.
    void result_step() {
        const bool setting = s_.pending == CalcKey::decimals || s_.pending == CalcKey::exponential;
        if (!refused_ && tape_.on() && !setting) {
            const std::string name = tape_name(s_.pending, c_.display, c_.angle_unit);
            const std::string entry = s_.entry.value() == 0 ? " " : plain_print(s_.entry.value());
            const bool printed = tape_.print_line(name + "   " + entry) && tape_.print("=   ") &&
                                 tape_.print_number(s_.result.value(), true);
            if (!printed) printer_stopped();
        }
        show_result();
        s_.entry = s_.result;
    }

    void show_result() {
        window_print(tk_, result_box_, kResultColumn, 1, std::string(24, ' '));
        window_locate(tk_, result_box_, At{kResultColumn, 1});
        show_number(tk_.screen, c_.display, s_.result.value());
    }

    void overflow_handling() {
        show_message(kOverflow);
        s_.entry = s_.result = DecimalNumber{};
        result_step();
        window_locate(tk_, input_box_, At{kResultColumn, 1});
    }

    // A message that is not a refusal (the overflow) lets the tape entries of this pass print.
    void show_message(std::string_view text) {
        refused_ = false;
        message_box(tk_, 14, 17, text);
    }

    // A refused step: its message, and no tape entry for the rest of this pass.
    void show_refusal(std::string_view text) {
        show_message(text);
        refused_ = true;
    }

    // A printer that stops answering: the user is told, the tape goes off, the result stays.
    void printer_stopped() { tape_.stopped(14, 17); }

    CalculatorContext& c_;
    Toolkit& tk_;
    PrinterTape tape_;
    CalculatorState s_;
    std::optional<CalcKey> marker_;    // HYP or ARCHYP while its SIN, COS or TAN is evaluated
    bool sign_starts_number_ = false;  // right after an operator, "-" may start the number
    bool refused_ = false;             // the last message of this pass was a refusal
    // In the order they open, so that they close the other way round.
    Window title_, frame_, keys_box_, result_box_, input_box_, operator_box_;
    MemoryCellBoxes cells_;
};

}  // namespace

CalculatorExit calculator_visit(CalculatorContext& context) {
    return Visit(context).run();
}

}  // namespace miv
