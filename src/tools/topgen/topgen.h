// TOPGEN: brings a reference text into its fixed form, in place, and writes its reference index
// of topic lines.
#pragma once

#include <ostream>
#include <string_view>

#include "platform/text/console_charset.h"

namespace miv::topgen {

// One run in the current directory on a command tail; the console lines go to out, in the
// console's character set. Returns the exit status: 0 when the text was indexed (or usage or the
// version was asked for), 1 on error.
int run_topgen(std::string_view tail, std::ostream& out,
               ConsoleCharset console = ConsoleCharset::cp437);

}  // namespace miv::topgen
