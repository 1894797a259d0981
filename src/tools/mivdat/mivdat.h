// MIVDAT: rewrites a conversion table in the fixed data file layout, in place, and writes its
// data index.
#pragma once

#include <ostream>
#include <string_view>

#include "platform/text/console_charset.h"

namespace miv::mivdat {

// One run in the current directory on a command tail; the console lines go to out, in the
// console's character set. Returns the exit status: 0 when the file was indexed (or usage or the
// version was asked for), 1 on error.
int run_mivdat(std::string_view tail, std::ostream& out,
               ConsoleCharset console = ConsoleCharset::cp437);

}  // namespace miv::mivdat
