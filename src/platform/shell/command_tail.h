// The command tail of a utility, the DOS way: what follows the program name on its command line.
#pragma once

#include <string>
#include <string_view>

namespace miv {

// The arguments after the program name joined with single blanks.
std::string command_tail(int argc, const char* const* argv);

// The file name a utility takes from its tail: leading blanks removed, a to z upper-cased.
std::string tail_file_name(std::string_view tail);

// The tail asks for usage or the version instead of naming a file.
bool asks_for_help(std::string_view tail);
bool asks_for_version(std::string_view tail);

}  // namespace miv
