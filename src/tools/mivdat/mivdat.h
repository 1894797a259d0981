// MIVDAT: rewrites a conversion table in the fixed data file layout, in place, and writes its
// data index.
#pragma once

#include <ostream>
#include <string_view>

#include "platform/text/console_charset.h"
#include "tools/common/indexer_run.h"

namespace miv::mivdat {

// One run in the current directory on a command tail; the report goes to out and the error lines
// to err, in the console's character set. Returns the exit status: 0 when the file was indexed
// (or usage or the version was asked for), 1 on error, 2 for an unknown option. The options'
// interrupted is asked as the run goes: when it says so, the run ends with the folder as it was.
int run_mivdat(std::string_view tail, std::ostream& out, std::ostream& err,
               ConsoleCharset charset = ConsoleCharset::cp437, const IndexerOptions& options = {});

// The same with every line on out.
inline int run_mivdat(std::string_view tail, std::ostream& out,
                      ConsoleCharset console = ConsoleCharset::cp437) {
    return run_mivdat(tail, out, out, console);
}

}  // namespace miv::mivdat
