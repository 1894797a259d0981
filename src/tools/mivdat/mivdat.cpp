/*
 * Supplies the texts and the record format with which run_indexer rewrites a data file and builds
 * its index. DataFormat lays lines out as fixed records and gives each its letter number as key.
 * Lines taken in order move it from group to group, noting where each starts and reporting a
 * group's count when the next begins. The collected starts become the index bytes.
 */
#include "tools/mivdat/mivdat.h"

#include <string>
#include <vector>

#include "formats/console_number.h"
#include "formats/data_record.h"
#include "formats/index_entry.h"
#include "tools/common/file_failure.h"
#include "tools/common/indexer_run.h"

namespace miv::mivdat {

namespace {

constexpr int kLetterCount = 26;
// A larger group only gets a remark in its summary; the run goes on.
constexpr long kGroupLimit = 250;

constexpr IndexerTexts kTexts{
    {"MIVDAT", " (MIV index generator for DAT files)",
     "usage: mivdat [--cut] filename.ext\n"
     "Rewrites a conversion table in its fixed layout (105 columns and \"<\") and\n"
     "writes its index of letter groups, filename.ndx.\n"
     "Lines written in UTF-8 are turned into code page 437 first. A line that has\n"
     "more than 105 columns stops the run, and nothing is changed.\n"
     "  --cut          cut such lines at 105 columns instead: each one is named on\n"
     "                 standard error, and the file as it was is kept as filename.old\n"
     "  -h, --help     this text\n"
     "  -V, --version  the version\n"
     "  --             ends the options: a file name may begin with \"-\"\n",
     true},
    " ",
    "Error > BRUMTEAL has not completed properly"};

// The letter groups of a table: one record each, in letter order.
class DataFormat final : public RecordFormat {
public:
    DataFormat(const Console& console, const WorkFileNames& names)
        : console_(console), given_(names.given), firsts_(kLetterCount, kNoRecord) {}

    std::size_t record_length() const override { return kDataRecordLength; }
    std::size_t columns() const override { return kDataWidth; }

    // A line's key is its letter number: within a group only the count grows.
    int lay_out(char* out, std::string_view line) const override {
        if (line.empty()) return kSkipped;  // neither counted nor copied
        lay_out_data_line(out, line);
        return letter_number(line);
    }

    // Lines must come in file order with letter numbers that never fall. For A, A, C the first
    // line sets firsts_[0] to 1, the second raises the count to 2, and the third writes A's
    // summary and sets firsts_[2] to 3, while B keeps kNoRecord.
    bool take_line(std::string_view line) override {
        ++total_;
        int letter = letter_number(line);
        if (letter > group_) {
            if (group_ != 0) group_summary();
            group_ = letter;
            count_ = 1;
            // Characters beyond "Z" may leave a gap after the letters: "no records" entries.
            if (static_cast<std::size_t>(group_) > firsts_.size()) {
                // Number 28 grows the table from 26 entries to 28, and entry 27 says "no records"
                // unless a line had already filled it.
                firsts_.resize(static_cast<std::size_t>(group_), kNoRecord);
            }
            firsts_[static_cast<std::size_t>(group_ - 1)] = total_;
        } else if (letter == group_) {
            ++count_;
        } else {
            // One start per group is all the index holds, so a letter that comes back after a
            // later one could not be recorded.
            not_sorted();
            return false;
        }
        return true;
    }

    // Adds lines without looking at them: they must all have the current group's key, and
    // take_line must have opened that group.
    void take_more(long count) override {
        total_ += count;
        count_ += count;
    }

    void end_of_scan() override {
        // No later letter follows to close the last group, so its summary is written here.
        group_summary();
        write_line(console_.out, "  end of file");
        write_line(console_.out, "");
    }

    bool totals() override {
        write_line(console_.out, "..total records: " + console_number(total_));
        write_line(console_.out, "..total indexes:  26");
        return true;
    }

    std::string index_bytes() const override {
        std::string bytes;
        // Entries go out by letter number, groups without records included, so that an entry's
        // place tells its letter; there are at least 26.
        for (std::size_t n = 1; n <= firsts_.size(); ++n) {
            bytes += encode_index_entry(static_cast<int>(n), firsts_[n - 1]);
        }
        return bytes;
    }

private:
    void group_summary() {
        std::string line = "  index ";
        // Turns the number back into its character: 1 + 64 is 65, "A".
        line += console_text(std::string(1, static_cast<char>(group_ + 64)), console_.charset);
        line += " -" + console_number(count_) + "records ";
        // 250 records pass without the remark, 251 get it.
        if (count_ > kGroupLimit) line += "(250 max exceeded)";
        write_line(console_.out, line);
    }

    void not_sorted() {
        std::ostream& err = console_.err;
        write_line(err, " ");
        write_line(err, "Error > data file not sorted correctly: " + given_);
        write_line(err, " ");
        write_line(err, "  The data file must meet the minimum requirement");
        write_line(err, "  of having the 1st character in each record in");
        write_line(err, "  an alphabetical ascending order. The records");
        write_line(err, "  within an alphabetic group such as the A's do not");
        write_line(err, "  have to be sorted.");
    }

    // Held by reference, so the console must outlive the format.
    const Console& console_;
    std::string given_;
    std::vector<long> firsts_;  // the first record of each group, by letter number
    // Lines taken so far, which is also the number of the latest record, counted from 1.
    long total_ = 0;
    // 0 until the first line, so that no summary is written ahead of the first group.
    int group_ = 0;
    long count_ = 0;
};

}  // namespace

int run_mivdat(std::string_view tail, std::ostream& out, std::ostream& err, ConsoleCharset charset,
               const IndexerOptions& options) {
    // Lives in this frame until run_indexer returns, as the format made below keeps a reference to
    // it.
    const Console console{out, err, charset};
    return run_indexer(
        tail, kTexts, console,
        [&](const WorkFileNames& names) { return std::make_unique<DataFormat>(console, names); },
        options);
}

}  // namespace miv::mivdat
