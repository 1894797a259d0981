// The run that mivdat and topgen share: open the input, rewrite it a piece at a time into a work
// file, build the index, swap both into place. The two programs supply only their record format:
// how a line becomes its record, what the console reports, and the index bytes. Every failure is
// handled here, and each leaves the folder as it was: the input and its old index untouched, no
// work file behind, a file of the user's never written over.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/text/console_charset.h"
#include "tools/common/record_chunks.h"
#include "tools/common/utility_start.h"
#include "tools/common/work_file_names.h"

namespace miv {

// Where the console lines go: the report to out, every error line to err.
struct Console {
    std::ostream& out;
    std::ostream& err;
    ConsoleCharset charset = ConsoleCharset::cp437;
};

struct IndexerTexts {
    UtilityTexts utility;
    std::string_view spacer;        // the line ahead of an error line: " " or empty
    std::string_view backup_error;  // when the input cannot take the backup name; empty for
                                    // "Error > file not found: " and the given name
};

// The program's part of a run: how a line becomes its record (LineLayout, on several threads)
// and, on the run's own thread, what the console reports and the index holds.
class RecordFormat : public LineLayout {
public:
    // The next line whose key differs from that of the record line before it (or that begins a
    // piece of the file), in code page 437 and cut at the columns: reports on the console; false
    // refuses the run, its error lines written.
    virtual bool take_line(std::string_view line) = 0;
    // Lines with the key of the line taken last, which follow it.
    virtual void take_more(long count) = 0;
    // After the last line: the end of the report, up to the totals.
    virtual void end_of_scan() = 0;
    // The scan stops before its end (a refused line, an interrupt, memory run out): a report
    // line left open on the console gets its line end before the error lines come.
    virtual void break_off() {}
    // The totals; false refuses the run, its error lines written.
    virtual bool totals() = 0;
    // The finished index, as its file holds it.
    virtual std::string index_bytes() const = 0;
};

// How runs cut their input: the bytes of a piece and the threads that lay pieces out (with none,
// the run's own thread does it).
struct ChunkShape {
    std::size_t bytes = 0;
    unsigned workers = 0;
};

// What a run takes besides its command tail.
struct IndexerOptions {
    // Asked every few thousand lines and before the swap: when it says so the run clears its
    // files away and ends with status 1.
    std::function<bool()> interrupted = {};
    // Nothing: by the file's size and the machine's cores (a small file takes no threads).
    // Pieces of a few bytes make every way a line can meet the end of one happen in a small file.
    std::optional<ChunkShape> shape = {};
};

// A run for a command tail; makes the format for the names the tail gives (after the options, the
// title lines and the name checks). Returns the exit status: 0 done (or help, version), 1 an
// error (memory that runs out included: one line, the folder as it was), 2 a bad option.
int run_indexer(std::string_view tail, const IndexerTexts& texts, const Console& console,
                const std::function<std::unique_ptr<RecordFormat>(const WorkFileNames&)>& format,
                const IndexerOptions& options = {});

// The main of an indexer: the console's character set, the command tail, the process around the
// run (utility_process), and INT, TERM and HUP, which stop the run at its next look with the
// folder as it was and then end the process by the same signal (status 128 + its number).
using IndexerProgram = int (*)(std::string_view tail, std::ostream& out, std::ostream& err,
                               ConsoleCharset charset, const IndexerOptions& options);
int indexer_main(int argc, char** argv, std::string_view program, IndexerProgram run);

}  // namespace miv
