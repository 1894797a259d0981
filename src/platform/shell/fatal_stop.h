// The fatal stops (maintenance messages, the 250 limits, the window check) end the program at
// once. They unwind to main as this exception, which restores the terminal, prints the lines
// on the normal terminal output so they stay visible, and exits with status 1.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace miv {

class FatalStop : public std::runtime_error {
public:
    explicit FatalStop(std::vector<std::string> lines)
        : std::runtime_error(lines.empty() ? "fatal stop" : lines.front()),
          lines_(std::move(lines)) {}
    // CP437 bytes, one text per line, as they were shown on the cleared screen.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// The lines of a maintenance stop: the kind of file that needs it ("data", "reference"), the
// utility and file that mend it, and, when known, what went wrong with the file beyond being
// out of date ("cannot read T.NDX: Permission denied").
inline std::vector<std::string> maintenance_lines(std::string_view file_kind,
                                                  std::string_view utility, std::string_view file,
                                                  std::string_view reason = {}) {
    std::vector<std::string> lines = {".." + std::string(file_kind) + " file maintainance required",
                                      "..please run the utility program as shown below:", "",
                                      "     " + std::string(utility) + "  " + std::string(file)};
    if (!reason.empty()) {
        lines.emplace_back();
        lines.push_back("Error > " + std::string(reason));
    }
    return lines;
}

}  // namespace miv
