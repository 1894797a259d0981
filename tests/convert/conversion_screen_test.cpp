/*
 * Plays typed keys to the conversion screen and reads back what it drew, without a terminal. Keys
 * and snapshot marks wait in one queue of the fake keyboard, so they have to be queued before the
 * screen starts; a snapshot then holds the picture at its place among the keys. The tests compare
 * that picture by row and column, along with the values and memory cells left behind and the text
 * in lpt1.prn. Settings, memory, values and the printer file live as long as the fixture, so a
 * second run in a test starts from what the first one left.
 */
#include "convert/conversion_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/cp437.h"
#include "screen/window_stack.h"
#include "support/fake_keyboard.h"
#include "support/memory_cell_values.h"
#include "support/temp_dir.h"
#include "support/tool_files.h"

namespace miv {
namespace {

// The record as the table reader makes it, with the double it shows as given (.3333 for a
// factor the reader would carry to all its digits).
data_record make_record(std::string from, std::string to, std::string factor_text, double factor,
                        std::string category = "length") {
    // The result is dereferenced unchecked, so the factor text must be one that data_record_of
    // accepts.
    data_record record = *data_record_of(std::move(from), std::move(to), std::move(factor_text),
                                         std::move(category));
    // Replaces just the double that is shown; conversions go by the decimal factor. For kThirds
    // the factor field reads .3333 while 1 foot gives .3333333333333333 yards.
    record.factor = factor;
    return record;
}

const data_record kInches = make_record("inches", "centimetres", "2.54", 2.54);
const data_record kMetres = make_record("metres", "centimetres", "1.000E+02", 100);
const data_record kThirds = make_record("feet", "yards", "3.333E-01", .3333);
// The factor of 0 takes no part in the result: INTERNAL selects a formula by the two unit names.
const data_record kCelsius = make_record("Celsius", "Fahrenheit", "INTERNAL", 0, "temperature");

// The order of the members matters, since the keyboard is built on the screen, the toolkit on
// both, and the context on the toolkit, display and memory. A test changes display or memory
// directly and the screen sees it.
struct ConversionFixture : ::testing::Test {
    TempDir dir;
    ScreenModel screen;
    FakeKeyboard keyboard{screen};
    Toolkit tk{screen, keyboard};
    DisplaySettings display;
    MemoryCells memory;
    ConvertContext context{tk, display, memory};
    ConversionValues values;

    ConversionFixture() { context.program_version = "1.4"; }

    // Runs the screen on the keys typed, a snapshot, and Esc; the snapshot is the screen to read.
    void run(const data_record& record) {
        // Queued behind the keys of the test, so this is the last snapshot of the run: number 0 if
        // the test took none itself, number 1 after one of its own.
        keyboard.snap();
        keyboard.type("\x1b");
        // Drops the pictures of an earlier run only; the marks just queued are still to come.
        // Numbering therefore starts at 0 in each run.
        keyboard.snaps.clear();
        EXPECT_EQ(conversion_screen(context, record, values), ScreenMode::none);
        // An empty queue shows that the final Esc was the key that ended the screen, neither
        // swallowed by a box nor left over.
        EXPECT_EQ(keyboard.remaining(), 0u);
        EXPECT_EQ(tk.windows.level, 0);
    }
    void type(const std::string& keys) { keyboard.type(keys); }
    // Function keys are counted from F1, so kF1 + 1 is F2 and kF1 + 4 is F5.
    void press(int scan_code) { keyboard.push(extended_key(scan_code)); }
    // at() throws if the snapshot was never taken, which fails the test instead of reading past
    // the end.
    const ScreenModel& shown(std::size_t snap = 0) { return keyboard.snaps.at(snap); }
    std::string text(int row, int first = 1, int last = kScreenColumns, std::size_t snap = 0) {
        std::string bytes;
        for (int c = first; c <= last; ++c) bytes += static_cast<char>(shown(snap).char_at(row, c));
        // Columns count cells of one byte each, from 1 and with both ends included. Conversion to
        // UTF-8 comes last, because a frame character then takes several bytes and positions no
        // longer match columns.
        return cp437_to_utf8(trimmed(bytes));
    }
    // A number begins with a blank or a minus sign, hence the leading blank in expected texts such
    // as " 3" beside "-40".
    std::string from_box(std::size_t snap = 0) { return text(12, 9, 30, snap); }
    std::string to_box(std::size_t snap = 0) { return text(16, 9, 30, snap); }
    std::string factor_field() { return text(8, 16, 33); }
    // The four cells stand three rows apart, on rows 7, 10, 13 and 16.
    std::string memory_box(int cell) { return text(7 + 3 * (cell - 1), 55, 76); }
    static std::string trimmed(std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
};

bool highlighted(const ScreenModel& screen, const Toolkit& tk, int row, int column) {
    const Cell& cell = screen.cell(row, column);
    return cell.text == tk.highlight().text && cell.background == tk.highlight().background;
}

TEST_F(ConversionFixture, ShowsTheRecordAndConverts) {
    type("3\r");
    run(kInches);
    EXPECT_EQ(text(2, 1, 12), "│ MIV 1.4  │");
    EXPECT_EQ(text(7, 3, 30), "Category    │ length");
    EXPECT_EQ(factor_field(), " 2.54");
    EXPECT_EQ(text(11, 3, 20), "From │ inches");
    EXPECT_EQ(text(15, 3, 25), "To   │ centimetres");
    EXPECT_EQ(from_box(), " 3");
    EXPECT_EQ(to_box(), " 7.62");
    EXPECT_EQ(text(19, 3, 8), "Input│");
    EXPECT_EQ(text(19, 36, 62), " ENTER  SM  RM  CLRMEM");
    // Column 37 is the E of ENTER and column 44 the S of SM, so this tells which of the two is
    // lit.
    EXPECT_TRUE(highlighted(shown(), tk, 19, 37));
    EXPECT_FALSE(highlighted(shown(), tk, 19, 44));
    EXPECT_EQ(text(22, 2, 60), "(S)tore Memory    (F2)CLRMEM    (F4)EXPOFF    (ESC)Exit");
    EXPECT_EQ(text(23, 2, 60), "(R)ecall Memory   (F3)DECALL    (F5)PRTOFF    (K)MOLK");
    EXPECT_EQ(values.last_result.value(), 7.62);
    EXPECT_EQ(values.last_input.value(), 3);
    // Leaving erases the body and gives back what was under the title box.
    EXPECT_EQ(screen.row_text(12), std::string(80, ' '));
}

TEST_F(ConversionFixture, DecimalsCutTheResult) {
    for (auto [decimals, result] :
         {std::pair{Decimals::two, " 7.62"}, std::pair{Decimals::zero, " 7."}}) {
        display.decimals = decimals;
        type("3\r");
        run(kInches);
        // The digits are cut, not rounded: 7.62 without decimals is " 7.", not 8, and the point
        // stays.
        EXPECT_EQ(to_box(), result) << result;
    }
}

TEST_F(ConversionFixture, DecimalAnswersShowWithoutNoise) {
    type("4.35\r");
    run(kMetres);
    EXPECT_EQ(to_box(), " 435");
    // 4.35 x 100 in doubles gives 434.99999999999994, so the kept decimal value is compared as
    // well as the text.
    EXPECT_EQ(values.last_result.exact(), Decimal(435));
}

TEST_F(ConversionFixture, StoreRightAfterTypingStoresThePreviousResult) {
    // The 5 has not been entered when S comes, so it is dropped: 7.62 is stored and the From box
    // keeps 3. Down moves the pick from M1 to M2.
    type("3\r5S");
    press(keys::kDown);
    type("\r");
    run(kInches);
    EXPECT_EQ(memory.cell(2).value(), 7.62);
    EXPECT_EQ(memory_box(2), " 7.62");
    EXPECT_EQ(to_box(), " 7.62");
    EXPECT_EQ(from_box(), " 3");
    // Esc in the picker leaves the cells as they were.
    type("8\rS\x1b");
    // The Esc typed here closes only the picker, and the one from run() leaves the screen. The new
    // result, 20.32, reaches neither cell.
    run(kInches);
    EXPECT_EQ(memory.cell(2).value(), 7.62);
    EXPECT_EQ(memory.cell(1).value(), 0);
}

TEST_F(ConversionFixture, AStoredResultKeepsItsDecimalValue) {
    type("1\rS\r");
    run(kThirds);
    EXPECT_EQ(memory.cell(1).exact(), values.last_result.exact());
    // One foot is a third of a yard, and only the repeating decimal gives exactly 1 again when
    // multiplied by 3.
    EXPECT_EQ(multiply(memory.cell(1), decimal_from_text("3"))->value(), 1);
}

TEST_F(ConversionFixture, RecallConvertsTheCellValue) {
    memory.cell(3) = decimal_from_double(10);
    type("r");
    press(keys::kDown);
    press(keys::kDown);
    // Enter in the picker converts at once, with no second Enter: 10 x 2.54 = 25.4.
    type("\r");
    run(kInches);
    EXPECT_EQ(from_box(), " 10");
    EXPECT_EQ(to_box(), " 25.4");
    EXPECT_EQ(values.last_input.value(), 10);
}

TEST_F(ConversionFixture, ClearMemoryEmptiesTheFourCellsAndKeepsTheSelection) {
    set_cell_values(memory, {1, 2, 3, 4});
    memory.selected = 3;
    press(keys::kF1 + 1);
    type("3\rS\r");  // the pick starts on M3, as before F2
    run(kInches);
    // F2 emptied all four cells first; then 3 x 2.54 went into M3, the cell still selected.
    EXPECT_EQ(cell_values(memory), (std::array<double, 4>{0, 0, 7.62, 0}));
    EXPECT_EQ(memory_box(4), " 0");
    EXPECT_EQ(memory.selected, 3);
}

TEST_F(ConversionFixture, SettingKeysRedrawWithoutPrintingAndF5OnlyTheFooter) {
    display.printer = true;
    type("3\r");
    press(keys::kF1 + 2);  // F3: DECALL -> DEC6
    press(keys::kF1 + 3);  // F4: exponential on
    run(kInches);
    const std::string echo = " \r\nFrom:   3 inches\r\nTo:     7.62 centimetres\r\n";
    // One conversion is one entry on the tape, although F3 and F4 each changed how the same result
    // is shown.
    EXPECT_EQ(contents("lpt1.prn"), echo);
    EXPECT_EQ(to_box(), " 7.620000E+00");
    EXPECT_EQ(from_box(), " 3.000000E+00");
    EXPECT_EQ(factor_field(), " 2.540000E+00");
    EXPECT_EQ(text(22, 2, 60), "(S)tore Memory    (F2)CLRMEM    (F4)EXPON     (ESC)Exit");
    EXPECT_EQ(text(23, 2, 60), "(R)ecall Memory   (F3)DEC6      (F5)PRTON     (K)MOLK");

    display = {};
    display.printer = true;
    type("3\r");
    keyboard.snap();
    press(keys::kF1 + 4);  // F5: printer off
    run(kInches);
    EXPECT_EQ(text(23, 2, 60, 1), "(R)ecall Memory   (F3)DECALL    (F5)PRTOFF    (K)MOLK");
    for (int row = 1; row <= 21; ++row) {
        // Rows 1 to 21 must match before and after F5, so nothing above the footer may change with
        // the printer setting.
        EXPECT_EQ(shown(0).row_text(row), shown(1).row_text(row)) << "row " << row;
    }
    // The printer file is appended to, so it now holds the entry of the first run and that of this
    // one.
    EXPECT_EQ(contents("lpt1.prn"), echo + echo);
}

TEST_F(ConversionFixture, F1ConvertsLikeEnter) {
    type("3");
    press(keys::kF1);
    run(kInches);
    EXPECT_EQ(to_box(), " 7.62");
}

TEST_F(ConversionFixture, OverflowShowsZeroInTheToBox) {
    const data_record huge = make_record("parsecs", "angstroms", "1E300", 1e300);
    // 1E10 x 1E300 is 1E310, beyond the largest double of about 1.8E308. The input itself is in
    // range, so it stays in the From box and in last_input.
    type("1E10\r");
    keyboard.snap();  // the message box waits
    type("x");
    run(huge);
    EXPECT_EQ(text(19, 10, 21), "│Overflow..") << text(19);
    EXPECT_EQ(to_box(1), " 0");
    EXPECT_EQ(from_box(1), " 10000000000");
    EXPECT_EQ(values.last_result.value(), 0);
    EXPECT_EQ(values.last_input.value(), 1e10);

    type("3\r1E999\r");  // beyond the range as typed
    keyboard.snap();
    type("x");
    run(kInches);
    EXPECT_NE(text(19).find("Overflow.."), std::string::npos) << text(19);
    // Here the typed number is already out of range, so both boxes go to 0 and the earlier 3 and
    // 7.62 are gone.
    EXPECT_EQ(to_box(1), " 0");
    EXPECT_EQ(from_box(1), " 0");
}

// From INDEX four windows stay open under the screen: a message while a recalled value is
// converted must still find room below the limit of 15.
TEST_F(ConversionFixture, RecalledValueBeyondTheRangeUnderTheIndexWindows) {
    std::vector<Window> index_windows;
    for (int i = 0; i < 4; ++i)
        index_windows.push_back(open_window(tk, At{1, 1 + 3 * i}, Size{10, 1}));
    const data_record huge = make_record("parsecs", "angstroms", "1E300", 1e300);
    memory.selected = 1;
    memory.cell(1) = decimal_from_double(1e10);
    type("r\r");
    keyboard.snap();  // the message box waits
    type("x\x1b");
    // Called directly because run() expects no window to be open at the end, whereas the four
    // opened here must still be there.
    EXPECT_EQ(conversion_screen(context, huge, values), ScreenMode::none);
    EXPECT_NE(text(19).find("Overflow.."), std::string::npos) << text(19);
    EXPECT_EQ(values.last_result.value(), 0);
    EXPECT_EQ(tk.windows.level, 4);
}

TEST_F(ConversionFixture, TemperatureRecordShowsItsFormula) {
    type("100\r");
    run(kCelsius);
    // The formula takes the place of the factor: 100 x 1.8 + 32 = 212.
    EXPECT_EQ(factor_field(), "(t*1.8) + 32");
    EXPECT_EQ(to_box(), " 212");
    // Written in lower case it is still a formula, shown and computed.
    data_record lower = kCelsius;
    lower.factor_text = "internal";
    type("-40\r");
    run(lower);
    EXPECT_EQ(factor_field(), "(t*1.8) + 32");
    EXPECT_EQ(to_box(), "-40");
    // Both names mean the same scale, so there is no formula to choose: the field says so and the
    // result is 0.
    const data_record same = make_record("celsius", "degrees celsius", "INTERNAL", 0);
    type("25\r");
    run(same);
    EXPECT_EQ(factor_field(), "not available");
    EXPECT_EQ(to_box(), " 0");
}

TEST_F(ConversionFixture, APrinterThatStopsAnsweringTurnsTheEchoOff) {
    display.printer = true;
    // A directory of that name makes opening the file for appending fail, which stands for a
    // printer that does not answer. The conversion is kept all the same.
    std::filesystem::create_directory("lpt1.prn");  // nothing can be appended to it
    type("3\r");
    keyboard.snap();  // the message box waits
    type("x");
    run(kInches);
    EXPECT_NE(text(12).find("Printer not responding"), std::string::npos) << text(12);
    EXPECT_EQ(printer_screen_token(display), "PRTOFF");
    EXPECT_EQ(text(23, 2, 60, 1), "(R)ecall Memory   (F3)DECALL    (F5)PRTOFF    (K)MOLK");
    EXPECT_EQ(to_box(1), " 7.62");
    EXPECT_EQ(from_box(1), " 3");
    EXPECT_EQ(values.last_result.value(), 7.62);
}

TEST_F(ConversionFixture, KLeavesForTheCalculator) {
    // K ends the screen itself, so neither a snapshot nor an Esc is queued.
    type("k");
    EXPECT_EQ(conversion_screen(context, kInches, values), ScreenMode::calculator);
    EXPECT_EQ(keyboard.remaining(), 0u);
    EXPECT_EQ(tk.windows.level, 0);
}

TEST_F(ConversionFixture, TheCalculatorGetsTheExactResultAndTheScreenComesBackAsItWas) {
    std::vector<DecimalNumber> starts;
    context.calculator = [&](const DecimalNumber& start) {
        starts.push_back(start);
        // The size is read after the push, so the first visit sends the loop back to the
        // conversion screen and the second one ends it. No Esc is needed among the keys.
        return starts.size() == 1 ? ScreenMode::conversion : ScreenMode::none;
    };
    type("K");        // nothing converted yet: the calculator starts with 0
    type("4.35\rK");  // back from the first visit: convert, then K again
    run_mode_loop(context, kMetres);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].value(), 0);
    EXPECT_EQ(starts[1].exact(), Decimal(435));
    EXPECT_EQ(keyboard.remaining(), 0u);

    // Without a calculator K comes straight back, showing the last conversion again.
    context.calculator = {};
    // The loop opens the screen again after K, so the snapshot shows a fresh screen that was
    // filled from values; Esc then ends the loop.
    type("3\rK");
    keyboard.snap();
    type("\x1b");
    run_mode_loop(context, kMetres);
    EXPECT_EQ(from_box(), " 3");
    EXPECT_EQ(to_box(), " 300");
}

TEST_F(ConversionFixture, BelowAbsoluteZeroIsSaidAndNothingConverts) {
    const data_record kelvin = make_record("kelvin", "degrees Fahrenheit", "INTERNAL", 0);
    display.printer = true;
    // 10 kelvin gives 10 x 1.8 - 459.67 = -441.67, while -1 is refused and must leave that
    // conversion in the boxes, in values and on the tape.
    type("10\r-1\r");
    keyboard.snap();  // the message box waits
    type("x");
    keyboard.snap();  // after the key: the last conversion still shown
    run(kelvin);
    EXPECT_EQ(text(19, 10, 36), "│Value below absolute zero│") << text(19);
    EXPECT_EQ(text(21, 10, 36), "│..press any key          │") << text(21);
    EXPECT_EQ(to_box(1), "-441.67");
    EXPECT_EQ(from_box(1), " 10");
    EXPECT_EQ(values.last_input.value(), 10);
    EXPECT_EQ(values.last_result.value(), -441.67);
    // Only the conversion of 10 reached the tape.
    EXPECT_EQ(contents("lpt1.prn"),
              " \r\nFrom:   10 kelvin\r\nTo:    -441.67 degrees Fahrenheit\r\n");
    // Recalled from a memory cell, the same.
    memory.cell(1) = decimal_from_text("-300");
    const data_record celsius = make_record("Celsius", "kelvin", "INTERNAL", 0);
    // -300 degrees Celsius lies below -273.15, so the cell is refused even though the number was
    // not typed.
    type("r\r");
    keyboard.snap();
    type("x");
    run(celsius);
    EXPECT_NE(text(19).find("Value below absolute zero"), std::string::npos) << text(19);
    EXPECT_EQ(to_box(1), "-441.67");  // still the last conversion
}

TEST_F(ConversionFixture, TabSwapsFromAndToWithTheExactInverse) {
    display.printer = true;
    // Tab converts nothing anew: 3 inches to 7.62 centimetres is shown as 7.62 centimetres to 3
    // inches.
    type("3\r\t");
    keyboard.snap();  // swapped: the last conversion read the other way round
    type("2.54\r");
    run(kInches);
    EXPECT_EQ(text(11, 3, 30, 0), "From │ centimetres");
    EXPECT_EQ(text(15, 3, 30, 0), "To   │ inches");
    EXPECT_EQ(text(8, 16, 33, 0), " .3937007874015748");
    EXPECT_EQ(from_box(0), " 7.62");
    EXPECT_EQ(to_box(0), " 3");
    EXPECT_EQ(text(22, 2, 80, 0),
              "(S)tore Memory    (F2)CLRMEM    (F4)EXPOFF    (ESC)Exit    (TAB)Swap          │");
    EXPECT_EQ(to_box(1), " 1");  // 2.54 / 2.54, not 2.54 x .3937007874015748
    // The double could not tell the two ways apart: 2.54 x .3937007874015748 falls short of 1 by
    // about 8E-18 and would round to 1. Only division by the original factor makes the decimal
    // exactly 1.
    EXPECT_EQ(values.last_result.exact(), Decimal(1));
    EXPECT_TRUE(values.swapped);
    // Only what was typed reaches the tape, each in the direction it was converted.
    EXPECT_EQ(contents("lpt1.prn"),
              " \r\nFrom:   3 inches\r\nTo:     7.62 centimetres\r\n"
              " \r\nFrom:   2.54 centimetres\r\nTo:     1 inches\r\n");

    // A repeating factor turns into its exact inverse; Tab again turns back.
    values = {};
    // The reset above also clears the swapped flag, which lives in values and would otherwise
    // carry over into this run.
    type("1\r\t");
    keyboard.snap();
    type("\t");
    run(kThirds);
    // The inverse is taken of the repeating third. Dividing by the .3333 on display would give
    // about 3.0003.
    EXPECT_EQ(text(8, 16, 33, 0), " 3");
    EXPECT_EQ(from_box(0), " .3333333333333333");
    EXPECT_EQ(to_box(0), " 1");
    EXPECT_EQ(text(11, 3, 30, 1), "From │ feet");
    EXPECT_EQ(text(8, 16, 33, 1), " .3333");
    EXPECT_EQ(to_box(1), " .3333333333333333");
    EXPECT_FALSE(values.swapped);
}

TEST_F(ConversionFixture, TabTurnsATemperatureFormulaRound) {
    type("100\r\t");
    keyboard.snap();
    // Absolute zero is -459.67 in Fahrenheit, so -460 is checked on the scale that is now the From
    // side. After the x that closes the box, 32 converts to 0.
    type("-460\r");  // below absolute zero in Fahrenheit
    keyboard.snap();
    type("x32\r");
    run(kCelsius);
    EXPECT_EQ(text(8, 16, 33, 0), "(t - 32)/1.8");
    EXPECT_EQ(text(11, 3, 30, 0), "From │ Fahrenheit");
    EXPECT_EQ(from_box(0), " 212");
    EXPECT_EQ(to_box(0), " 100");
    EXPECT_NE(text(19, 1, 80, 1).find("Value below absolute zero"), std::string::npos);
    EXPECT_EQ(to_box(2), " 0");
}

// The direction stays while the calculator runs, and the calculator gets the swapped result.
TEST_F(ConversionFixture, TheSwapSurvivesAVisitToTheCalculator) {
    std::vector<DecimalNumber> starts;
    context.calculator = [&](const DecimalNumber& start) {
        starts.push_back(start);
        // The visit always returns to the conversion screen, so the loop ends only with the Esc
        // queued below.
        return ScreenMode::conversion;
    };
    type("4.35\r\tK");
    keyboard.snap();
    type("\x1b");
    run_mode_loop(context, kMetres);
    ASSERT_EQ(starts.size(), 1u);
    // After Tab the result is the To side, 4.35 metres, and no longer the 435 centimetres first
    // converted.
    EXPECT_EQ(starts[0].exact(), Decimal("4.35"));
    EXPECT_EQ(text(11, 3, 30), "From │ centimetres");
    EXPECT_EQ(from_box(), " 435");
    EXPECT_EQ(to_box(), " 4.35");
}

TEST_F(ConversionFixture, AMixedNumberEntersItsExactValue) {
    type("3 3/8\r");
    run(kInches);
    EXPECT_EQ(from_box(), " 3.375");
    // 3 3/8 is 3.375, and 3.375 x 2.54 = 8.5725. In the next run the comma is a decimal point: 2.5
    // x 2.54 = 6.35.
    EXPECT_EQ(to_box(), " 8.5725");  // not 338 inches
    type("2,5\r");
    run(kInches);
    EXPECT_EQ(to_box(), " 6.35");
}

}  // namespace
}  // namespace miv
