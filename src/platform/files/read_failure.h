// Why a file cannot be read, for the messages that must say more than "missing": a file that is
// there but may not be read, or a folder where a file belongs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace miv::dos {

// Nothing when the file (found as resolve finds it) opens for reading; otherwise the system's
// reason: no such file, permission denied, is a directory (a folder under the name in any
// letter case), ...
[[nodiscard]] std::optional<std::error_code> read_failure(std::string_view name);

// "cannot read NAME: Permission denied".
std::string cannot_read_text(std::string_view name, std::error_code reason);

}  // namespace miv::dos
