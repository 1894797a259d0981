// The lines of a utility's input in code page 437, whether the file was written in it or in
// UTF-8: a UTF-8 line is turned into code page 437 before its columns are laid out.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace miv {

// One for each thread that takes lines.
class Cp437Input {
public:
    // The line in code page 437, valid until the next call; nothing when it holds a character
    // that code page 437 has no form for, which missing() then gives.
    std::optional<std::string_view> take(std::string_view line);
    char32_t missing() const { return missing_; }
    // Lines turned from UTF-8 so far.
    long converted() const { return converted_; }

private:
    long converted_ = 0;
    char32_t missing_ = 0;
    std::string converted_line_;
};

// The error lines for line number line_number of the file given, which holds missing.
void report_no_form(std::ostream& out, std::string_view spacer, long line_number,
                    std::string_view given, char32_t missing);
// Says how many lines were turned from UTF-8, when any were.
void report_conversion(std::ostream& out, long converted);

}  // namespace miv
