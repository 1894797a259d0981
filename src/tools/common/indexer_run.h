// The run that mivdat and topgen share: open the input, rewrite it line by line into a work file,
// build the index, swap both into place. The two programs supply only their record format: how
// a line becomes its record, what the console reports, and the index bytes. Every failure is
// handled here, and each leaves the folder as it was: the input and its old index untouched, no
// work file behind, a file of the user's never written over.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/files/file_writer.h"
#include "platform/text/console_charset.h"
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

// The rewritten file, laid out a block of records at a time and written a block at a time.
class RecordBlock {
public:
    RecordBlock(dos::FileWriter& file, std::size_t record_length);
    // Room for the next record, record_length bytes.
    char* lay_out() {
        if (block_.size() + length_ > block_.capacity()) flush();
        std::size_t at = block_.size();
        block_.resize(at + length_);
        return block_.data() + at;
    }
    // Writes what is laid out; a failed write is the file's error(), reported at its close.
    void flush();

private:
    dos::FileWriter& file_;
    std::size_t length_;
    std::string block_;
};

// The program's part of a run.
class RecordFormat {
public:
    virtual ~RecordFormat() = default;
    // Bytes of one record in the rewritten file, "<" and CR LF included.
    virtual std::size_t record_length() const = 0;
    // Columns a line keeps; past them only blanks and the "<" that ends a record may stand.
    virtual std::size_t columns() const = 0;
    // One line of the input in code page 437: lays out its record through lay_out (or none),
    // reports on the console; false refuses the run, its error lines written.
    virtual bool take_line(std::string_view line, RecordBlock& records) = 0;
    // After the last line: the end of the report, up to the totals.
    virtual void end_of_scan() = 0;
    // The totals; false refuses the run, its error lines written.
    virtual bool totals() = 0;
    // The finished index, as its file holds it.
    virtual std::string index_bytes() const = 0;
};

// A run for a command tail; makes the format for the names the tail gives (after the options, the
// title lines and the name checks). Returns the exit status: 0 done (or help, version), 1 an
// error, 2 a bad option. interrupted is asked between blocks of lines and before the swap: when
// it says so the run clears its files away and ends with status 1.
int run_indexer(std::string_view tail, const IndexerTexts& texts, const Console& console,
                const std::function<std::unique_ptr<RecordFormat>(const WorkFileNames&)>& format,
                const std::function<bool()>& interrupted = {});

// The main of an indexer: the console's character set, the command tail, and INT, TERM and HUP,
// which stop the run at its next look with the folder as it was and then end the process by
// the same signal (status 128 + its number).
using IndexerProgram = int (*)(std::string_view tail, std::ostream& out, std::ostream& err,
                               ConsoleCharset charset, const std::function<bool()>& interrupted);
int indexer_main(int argc, char** argv, IndexerProgram program);

}  // namespace miv
