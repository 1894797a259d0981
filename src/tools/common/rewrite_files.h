// The input and the work file of a utility that rewrites a file line by line, open together.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/files/file_writer.h"
#include "platform/files/line_reader.h"
#include "tools/common/work_file_swap.h"

namespace miv {

struct RewriteFiles {
    dos::LineReader input;
    std::unique_ptr<dos::FileWriter> work;
    std::string block;  // what is laid out for the work file: written a block at a time

    // Room for n bytes at the end of what the work file gets, kept once laid out.
    char* lay_out(std::size_t n);
};

// Opens the input for reading and creates the work file; when either fails, writes the spacer,
// "Error > file not found: " with the given name, and the reason (the work file is removed).
std::optional<RewriteFiles> open_rewrite(const SwapFiles& files, std::string_view given,
                                         std::string_view spacer, std::ostream& out);

// Closes both after the last line. When the input could not be read to its end or the work file
// not written whole, writes the spacer, "Error > file not generated: " with the work file's name,
// and the reason, removes the work file and gives false: an incomplete work file must never take
// the place of the input.
bool close_rewrite(RewriteFiles& rewrite, const SwapFiles& files, std::string_view spacer,
                   std::ostream& out);

}  // namespace miv
