// The fatal stops (maintenance messages, the 250 limits, the window check) end the program at
// once. They unwind to main as this exception, which restores the terminal, prints the lines
// on the normal terminal output so they stay visible, and exits with status 1.
#pragma once

#include <stdexcept>
#include <string>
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

}  // namespace miv
