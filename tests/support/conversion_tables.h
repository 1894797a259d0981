// Conversion tables for tests, made the way users make them: text lines in the four columns,
// put into their fixed layout and indexed by our own mivdat.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "formats/fixed_record_file.h"
#include "formats/index_entry.h"
#include "platform/files/dos_files.h"
#include "support/table_line.h"
#include "support/tool_files.h"
#include "tools/mivdat/mivdat.h"

namespace miv {

// Writes name (a .dat) from sorted lines and runs mivdat on it; false when mivdat refused.
inline bool make_table(const std::string& name, const std::vector<std::string>& lines) {
    if (!dos::write_bytes(name, text_lines(lines))) return false;
    std::ostringstream console;
    return mivdat::run_mivdat(name, console) == 0;
}

// Replaces one entry of an index, as a stale or hand-edited index would hold it; false when it
// could not be written.
[[nodiscard]] inline bool set_index_entry(const std::string& index, int letter_number,
                                          long first_record) {
    auto file = FixedRecordFile::open(index, kIndexWidth);
    return file &&
           file->write_record(letter_number, encode_index_entry(letter_number, first_record));
}

}  // namespace miv
