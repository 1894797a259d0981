/*
 * Opens an input and its work file as a pair, gathers laid-out records in one block in memory, and
 * closes the pair with a verdict. A caller gets the pair from open_rewrite, fills the room lay_out
 * gives it, and must end with close_rewrite, because the last block reaches the work file only
 * there.
 */
#include "tools/common/rewrite_files.h"

#include <cerrno>
#include <string>

namespace miv {

namespace {

// One write of this size costs little next to laying out its records.
constexpr std::size_t kBlockSize = 1 << 18;

}  // namespace

// The pointer holds only until the next call, which may write the block out or grow it. With
// 262,100 bytes gathered, a request for 108 would pass the 262,144 of kBlockSize, so the block
// goes out first and the new record starts at its beginning.
char* RewriteFiles::lay_out(std::size_t n) {
    if (block.size() + n > kBlockSize && !block.empty()) {
        work->write(block);  // a failure is kept for close
        block.clear();
    }
    std::size_t at = block.size();
    block.resize(at + n);
    return block.data() + at;
}

std::optional<RewriteFiles> open_rewrite(const SwapFiles& files, std::string_view given,
                                         std::string_view spacer, std::ostream& out) {
    const std::string not_found = "Error > file not found: " + std::string(given);
    auto input = dos::LineReader::open(files.input);
    if (!input) {
        report_error(out, spacer, not_found,
                     unless_missing(failure_now(FileAction::read, files.input_name)));
        return std::nullopt;
    }
    auto work = std::make_unique<dos::FileWriter>(files.work, dos::FileWriter::Start::replace);
    if (work->error() != 0) {
        // The cause is built before the work file is discarded, since the removal could change
        // errno.
        errno = work->error();
        auto cause = failure_now(FileAction::write, files.work_name);
        discard_work_file(files);
        report_error(out, spacer, not_found, cause);
        return std::nullopt;
    }
    RewriteFiles rewrite{std::move(*input), std::move(work), {}};
    rewrite.block.reserve(kBlockSize);
    return rewrite;
}

bool close_rewrite(RewriteFiles& rewrite, const SwapFiles& files, std::string_view spacer,
                   std::ostream& out) {
    std::optional<FileFailure> cause;
    if (rewrite.input.failed()) {
        errno = rewrite.input.error();
        cause = failure_now(FileAction::read, files.input_name);
    }
    bool written = rewrite.work->write(rewrite.block);
    // close stands before && so that it runs even when the last write failed. A read failure found
    // above keeps its place as the reported cause.
    written = rewrite.work->close() && written;
    if (!written && !cause) {
        errno = rewrite.work->error();
        cause = failure_now(FileAction::write, files.work_name);
    }
    if (!cause) return true;
    discard_work_file(files);
    report_error(out, spacer, "Error > file not generated: " + files.work_name, cause);
    return false;
}

}  // namespace miv
