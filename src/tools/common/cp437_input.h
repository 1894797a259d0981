// The lines of a utility's input in code page 437, whether the file was written in it or in
// UTF-8: a UTF-8 line is turned into code page 437 before its columns are laid out.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace miv {

class Cp437Input {
public:
    // The next line of the input in code page 437, valid until the next call; nothing when it
    // holds a character that code page 437 has no form for: the error lines are written then.
    std::optional<std::string_view> take(std::string_view line, std::string_view given,
                                         std::string_view spacer, std::ostream& out);
    // Says how many lines were turned from UTF-8, when any were.
    void report_conversion(std::ostream& out) const;

private:
    long line_number_ = 0;
    long converted_ = 0;
    std::string converted_line_;
};

}  // namespace miv
