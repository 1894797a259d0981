/*
 * Brings input lines into code page 437 and words the messages about it. Cp437Input::take handles
 * one line at a time, counting the lines it converts and keeping the character that had no form;
 * the two report functions take such values as plain arguments.
 */
#include "tools/common/cp437_input.h"

#include <cstdio>

#include "formats/console_number.h"
#include "platform/text/cp437.h"
#include "tools/common/file_failure.h"

namespace miv {

namespace {

// "U+00B0", "U+1F600".
std::string code_point(char32_t ch) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(ch));
    return text;
}

}  // namespace

// The result views either the caller's line or converted_line_, which the next call reuses, so it
// must be used or copied before then.
std::optional<std::string_view> Cp437Input::take(std::string_view line) {
    Cp437Line result = utf8_line_to_cp437(line, converted_line_);
    switch (result.kind) {
        case Cp437Line::Kind::cp437:
            return line;
        case Cp437Line::Kind::converted:
            ++converted_;
            return converted_line_;
        case Cp437Line::Kind::no_form:
            break;
    }
    missing_ = result.missing;
    return std::nullopt;
}

void report_no_form(std::ostream& out, std::string_view spacer, long line_number,
                    std::string_view given, char32_t missing) {
    report_error(out, spacer,
                 "Error > line " + std::to_string(line_number) + " of " + std::string(given) +
                     ": " + code_point(missing) + " has no form in code page 437");
}

void report_conversion(std::ostream& out, long converted) {
    // Input that needed no conversion gets no message.
    if (converted == 0) return;
    write_line(out,
               "..turned from UTF-8 into code page 437:" + console_number(converted) + "lines");
}

}  // namespace miv
