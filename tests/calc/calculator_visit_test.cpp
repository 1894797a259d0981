#include "calc/calculator_visit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "calculator_screen.h"
#include "screen/window_stack.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

struct ScriptCase {
    const char* script;  // from a result of 0, in degrees
    const char* result;  // the Result box afterwards
    const char* message = nullptr;
};

// Each script runs in a fresh visit; the result is what the Result box shows, the message
// what a message box said on the way.
TEST(CalculatorVisit, KeyScripts) {
    const ScriptCase cases[] = {
        // chaining, left to right without precedence
        {"2 + 3 =", " 5"},
        {"2,5 x 2 =", " 5"},      // a decimal comma
        {"1,000 / 8 =", " 125"},  // a thousands separator; "/" still divides
        {"2 + 3 x 4 =", " 20"},
        {"2 + x 3 =", " 6"},           // a second operator replaces the first
        {"5 x -3 =", "-15"},           // after an operator "-" starts the number
        {"10 Enter - 3 Enter", " 7"},  // with nothing pending "-" is the operator
        {"- 3 Enter", "-3"},
        {"5 Enter Enter", " 0"},  // Enter on an empty field: the entry value 0
        {"5 Enter =", " 5"},      // "=" on an empty field only waits
        {"5 + F1", " 0"},
        {"5 + 7 F1", " 7"},
        {"2 Home 3 =", " 5"},
        {"7 PgUp 3 =", " 4"},
        {"6 PgDn 7 =", " 42"},
        {"8 End 2 =", " 4"},
        {"6 * 7 =", " 42"},
        {"6 X 7 _", " 42"},
        {"2 S-F8 10 =", " 1024"},
        {"7 / 0 =", " 7", "Error > divide by zero"},
        {"1E300 x 1E300 =", " 0", "Overflow.."},
        {"1E999 Enter", " 0", "Overflow.."},
        {"A-F5", " 3.141592653589793"},
        {"2 x A-F5", " 6.283185307179586"},
        // numbers computed on their decimals
        {"0.1 + 0.2 - 0.3 =", " 0"},
        {"1 / 3 x 3 =", " 1"},
        {"4.35 x 100 =", " 435"},
        {"1 / 3 =", " .3333333333333333"},
        // x-th root of y
        {"8 F8 3 =", " 2"},
        {"8 Enter A-F9 F8 3 =", "-2"},
        {"4 Enter A-F9 F8 2 =", " 0", "Error, bad sign(s) & x combinations"},
        {"900 F8 2 =", " 30"},
        {"10000 F8 4 =", " 10"},
        {"27 F8 .5 =", " 729"},
        {".5 F8 .5 =", " .25"},
        {"2 Enter F7", " 1.25992104989487"},
        {"5 F8 0 =", " 5", "Error > x root y with x = 0 has no root"},
        {"8 Enter A-F9 F8 2.5 =", " 0", "Overflow.."},
        // functions act on the result; a number typed before them is dropped
        {"4 Enter 9 F6", " 2"},
        {"4 Enter A-F9 F6", "-4", "Error > Negative input"},
        {"3.375 Enter F7", " 1.5"},
        {"2 Enter F7", " 1.25992104989487"},
        {"2 Enter A-F9 F9", "-2", "Error, input less than 1"},
        {"F9", " 0", "Overflow.."},
        {"1000 Enter F10", " 3"},
        {"F10", " 0", "Error, input cannot be < or = zero"},
        {"1.1 Enter S-F6", " 1.21"},
        {"3 Enter S-F7", " 27"},
        {"1 Enter S-F9", " 2.718281828459045"},
        {"1 Enter A-F9 S-F9", " .3678794411714423"},  // e^x of a negative x
        {"3 Enter S-F10", " 1000"},
        {"4 Enter A-F6", " .25"},
        {"A-F6", " 0", "Error, divide by zero"},
        {"2.5 Enter A-F7", " 2"},
        {"3.5 Enter A-F7", " 24"},
        {"A-F7", " 1"},
        {"1 Enter A-F9 A-F7", "-1", "Error, input less than zero"},
        {"171 Enter A-F7", " 0", "Overflow.."},
        {"50 Enter A-F8", " .5"},
        {"7 Enter A-F9", "-7"},
        // angles
        {"30 Enter S-F2", " .5"},
        {"45 Enter S-F4", " 1"},
        {"90 Enter S-F3", " 0"},
        {"90 Enter S-F4", " 0", "Overflow.."},
        {".5 Enter A-F2", " 30"},
        {".5 Enter A-F9 A-F2", "-30"},
        {"A-F3", " 90"},
        {"1 Enter A-F2", " 90"},  // the arc sine and cosine of 1 and -1
        {"1 Enter A-F9 A-F2", "-90"},
        {"1 Enter A-F3", " 0"},
        {"1 Enter A-F9 A-F3", " 180"},
        {"2 Enter A-F2", " 2", "Error"},
        {"1 Enter A-F4", " 45"},
        {"S-F5 1 Enter A-F4", " .7853981633974483"},
        {"S-F5 S-F5 1 Enter A-F4", " 50"},
        {"S-F5 A-F5 S-F2", " 0"},  // the sine of pi
        {"S-F5 A-F5 S-F3", "-1"},
        {"S-F5 S-F5 100 Enter S-F2", " 1"},
        {"S-F5 S-F5 300 Enter S-F4", " 0", "Overflow.."},
        {"S-F5 S-F5 S-F5 90 Enter S-F2", " 1"},
        // HYP and ARCHYP
        {"S-F1 S-F2", " 0"},
        {"S-F1 S-F3", " 1"},
        {"1E-10 Enter S-F1 S-F2", " .0000000001"},
        {"1000 Enter S-F1 S-F4", " 1"},
        {"1000 Enter S-F1 S-F2", " 0", "Overflow.."},
        {"A-F1 S-F2", " 0"},
        {"1 Enter A-F1 S-F3", " 0"},
        {".5 Enter A-F1 S-F3", " .5", "Error, input cannot be <= 1"},
        {"1 Enter A-F1 S-F4", " 1", "Error, input cannot be <-1 or >+1"},
        {"5 Enter S-F1 A-F4", " 5", "Error, HYP & ARCHYP only operate with SIN, COS, & TAN"},
        {"5 Enter S-F1 A-F4 F6", " 2.23606797749979", "HYP & ARCHYP"},  // the next key works
        {"5 Enter S-F1 7 Enter", " 5"},  // a number typed after the prefix is dropped
        // memory cells
        {"2.5 Enter S Enter 5 + R Enter", " 7.5"},
        {"2.5 Enter S Enter 9 Enter R Enter", " 2.5"},
        {"5 + F2 3 =", " 8"},
        {"5 + 3 Enter F2 2 Enter", " 2"},
        // display settings
        {"2 / 3 = F3", " .666666"},
        {"1234 Enter F4", " 1.234000E+03"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.script);
        Calculator calc;
        calc.run(c.script);
        EXPECT_EQ(calc.result(), c.result);
        if (c.message) {
            EXPECT_TRUE(calc.keyboard.showed(c.message));
        } else {
            EXPECT_TRUE(calc.keyboard.messages.empty()) << calc.keyboard.messages.front();
        }
    }
}

TEST(CalculatorVisit, ScreenAtTheStart) {
    Calculator calc;
    calc.start = decimal_from_text("12.5");
    calc.memory.cell(2) = decimal_from_double(7.62);
    EXPECT_EQ(calc.run(""), CalculatorExit::escape);
    EXPECT_EQ(calc.shown(2), "│ MOLK 1.1 │");
    EXPECT_EQ(calc.shown(5),
              "│      F1     F2     F3     F4     F5     F6     F7     F8     F9     F10      │");
    EXPECT_EQ(calc.shown(7),
              "│    │ CLR    CLRMEM DECALL EXPOFF PRTOFF √      3√     x√y    LN     LOG  │   │");
    EXPECT_EQ(calc.shown(8),
              "│ SHF│ HYP    SIN    COS    TAN    DEG    x^2    x^3    y^x    e^x    10^x │   │");
    EXPECT_EQ(calc.shown(9),
              "│ ALT│ ARCHYP ARCSIN ARCCOS ARCTAN π      1/x    n!     %      +/-         │   │");
    EXPECT_EQ(calc.shown(13),
              "│           │ +      -      x      ÷   │     │ M1 │  0                     │   │");
    EXPECT_EQ(calc.shown(14),
              "│           │ ENTER  =      SM     RM  │     └────┴────────────────────────┘   │");
    EXPECT_EQ(calc.shown(16, 46), "│ M2 │  7.62                  │   │");
    EXPECT_EQ(calc.shown(17, 1, 38), "│    │Result│  12.5");
    EXPECT_EQ(calc.shown(20, 1, 13), "│    │Input │");
    EXPECT_EQ(calc.shown(23),
              "│    (S)tore Memory     (ESC)Exit            └────┴────────────────────────┘   │");
    EXPECT_EQ(calc.shown(24),
              "│    (R)ecall Memory    (U)MIV                                                 │");
    EXPECT_TRUE(calc.lit(14, 15));  // ENTER is pending
    EXPECT_FALSE(calc.lit(13, 15));
}

TEST(CalculatorVisit, PendingOperatorAndPrefixStayHighlighted) {
    Calculator plus;
    plus.run("5 +");
    EXPECT_TRUE(plus.lit(13, 15));  // "+"
    EXPECT_FALSE(plus.lit(14, 15));
    Calculator hyp;
    hyp.run("S-F1");
    EXPECT_TRUE(hyp.lit(8, 8));  // HYP
    Calculator settings;
    settings.run("F3 F3 S-F5");
    EXPECT_EQ(settings.shown(7, 21, 27), " DEC3");
    EXPECT_EQ(settings.shown(8, 35, 41), " RAD");
    EXPECT_EQ(decimals_screen_token(settings.display), "DEC3  ");
    EXPECT_EQ(screen_token(kAngleUnitTokens, settings.angle_unit), "RAD ");
    EXPECT_TRUE(settings.lit(14, 15));  // the setting keys leave ENTER pending
}

TEST(CalculatorVisit, AltF10EndsNothing) {
    Calculator calc;
    calc.run("5 A-F10 Enter");
    EXPECT_EQ(calc.screen.bell_count(), 1);
    EXPECT_EQ(calc.result(), " 5");
}

TEST(CalculatorVisit, SettingKeysComeRoundAgain) {
    Calculator calc;
    calc.run("F3 F3 F3 F3 F3 F3 F4 F4 S-F5 S-F5 S-F5");
    EXPECT_EQ(decimals_screen_token(calc.display), "DECALL");
    EXPECT_EQ(exponential_screen_token(calc.display), "EXPOFF");
    EXPECT_EQ(screen_token(kAngleUnitTokens, calc.angle_unit), "DEG ");
}

TEST(CalculatorVisit, MemoryCellsAndTheWayOut) {
    Calculator store;
    store.memory.selected = 1;
    EXPECT_EQ(store.run("6 Enter S Down Enter 7 Enter S Esc"), CalculatorExit::escape);
    EXPECT_EQ(store.memory.cell(2).value(), 6);  // SM and Esc stored nothing
    EXPECT_EQ(store.memory.cell(1).value(), 0);
    EXPECT_EQ(store.memory.selected, 2);
    EXPECT_EQ(store.start.value(), 7);  // the result goes back to the start value

    Calculator recall;
    recall.memory.cell(1) = decimal_from_double(4);
    recall.run("5 + R Esc 1 =");  // RM and Esc recall nothing, and the + is gone as after RM
    EXPECT_EQ(recall.result(), " 1");

    Calculator leave;
    leave.start = decimal_from_text("1");
    EXPECT_EQ(leave.run("/ 3 = u"), CalculatorExit::conversion);
    EXPECT_EQ(leave.start.value(), 1.0 / 3);
    Calculator again;  // the next visit computes on with the result's decimal value
    again.start = leave.start;
    again.run("x 3 =");
    EXPECT_EQ(again.result(), " 1");
}

// A cell keeps the whole decimal value for the run: one third stored, recalled and times 3 is 1
// (the double alone gives .9999999999999999); the cell shows and saves the double as before.
TEST(CalculatorVisit, MemoryCellsKeepTheDecimalValueForTheRun) {
    Calculator calc;
    calc.memory.selected = 1;
    calc.run("1 / 3 = S Enter 5 Enter R Enter x 3 =");
    EXPECT_EQ(calc.result(), " 1");
    EXPECT_EQ(calc.memory.cell(1).value(), 1.0 / 3);
}

// From INDEX four windows stay open under the calculator: a message after a recall must still
// find room below the limit of 15.
TEST(CalculatorVisit, RecalledZeroDivisorUnderTheIndexWindows) {
    Calculator calc;
    calc.memory.selected = 1;  // M1 holds 0
    std::vector<Window> index_windows;
    for (int i = 0; i < 4; ++i)
        index_windows.push_back(open_window(calc.tk, At{1, 1 + 3 * i}, Size{10, 1}));
    calc.run("5 / R Enter");
    EXPECT_TRUE(calc.keyboard.showed("Error > divide by zero"));
    EXPECT_EQ(calc.result(), " 5");
    EXPECT_EQ(calc.tk.windows.level, 4);
}

TEST(CalculatorVisit, ClosingBlanksTheFrameAndRestoresTheTitle) {
    Calculator calc;
    calc.screen.locate(1, 1);
    calc.screen.print("under the title");
    calc.run("2 Enter");
    EXPECT_EQ(calc.screen.row_text(1).substr(0, 15), "under the title");
    for (int r = 4; r <= kScreenRows; ++r) EXPECT_EQ(calc.screen.row_text(r), std::string(80, ' '));
    EXPECT_EQ(calc.tk.windows.level, 0);
}

std::string spool(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CalculatorVisit, PrinterTape) {
    TempDir dir;
    Calculator calc;
    calc.display.printer = true;
    calc.run("2 + 3 =");
    EXPECT_EQ(spool("lpt1.prn"), "ENTER    2 \r\n=    2 \r\n+    3 \r\n=    5 \r\n");

    Calculator names;
    names.display.printer = true;
    names.display.printer_port = "LPT2:";
    names.run("9 Enter F6 8 / 2 = 27 Enter F7 64 F8 2 = S-F1 S-F2 F3 7 / 0 =");
    EXPECT_EQ(spool("lpt2.prn"),
              "ENTER    9 \r\n=    9 \r\n"
              "square root    \r\n=    3 \r\n"
              "ENTER    8 \r\n=    8 \r\n"
              "/    2 \r\n=    4 \r\n"
              "=    27 \r\n=    27 \r\n"  // Enter after "=": the pending "=" is the name
              "cube root    3 \r\n=    3 \r\n"
              "ENTER    64 \r\n=    64 \r\n"
              "x= 2 \r\ny= 64 \r\n"
              "x root y    8 \r\n=    8 \r\n"
              "HYP SIN    \r\n=    1490.47882578955 \r\n"
              "ENTER    7 \r\n=    7 \r\n");  // F3 and the refused division print nothing
}

TEST(CalculatorVisit, APrinterThatStopsAnsweringIsSwitchedOff) {
    TempDir dir;
    Calculator calc;
    calc.display.printer = true;
    calc.display.printer_port = "LPT3:";  // no such port: nothing can be written
    calc.run("2 + 3 =");
    EXPECT_EQ(calc.result(), " 5");
    EXPECT_TRUE(calc.keyboard.showed("Printer not responding"));
    EXPECT_EQ(printer_screen_token(calc.display), "PRTOFF");
    EXPECT_EQ(calc.shown(7, 35, 41), " PRTOFF");
}

}  // namespace
}  // namespace miv
