#include "tools/topgen/topgen.h"

#include <string>

#include "formats/console_number.h"
#include "formats/index_entry.h"
#include "formats/reference_record.h"
#include "tools/common/file_failure.h"
#include "tools/common/indexer_run.h"

namespace miv::topgen {

namespace {

// The viewer lists at most this many topics and shows at most this many lines of one.
constexpr long kTopicLimit = 250;
constexpr long kBodyLimit = 250;
constexpr std::size_t kTitleReportWidth = 40;

constexpr IndexerTexts kTexts{
    {"TOPGEN", " (NDX(index) generator for TXT files)",
     "usage: topgen [--cut] filename.ext\n"
     "Brings a reference text into its fixed form (78 columns and \"<\") and writes\n"
     "its index of topic lines, filename.ndx.\n"
     "Lines written in UTF-8 are turned into code page 437 first. A line that has\n"
     "more than 78 columns stops the run, and nothing is changed.\n"
     "  --cut          cut such lines at 78 columns instead: each one is named on\n"
     "                 standard error, and the file as it was is kept as filename.old\n"
     "  -h, --help     this text\n"
     "  -V, --version  the version\n"
     "  --             ends the options: a file name may begin with \"-\"\n",
     true},
    "",
    ""};

// The topics of a reference text: a topic line starts with "*", and the lines up to the next
// one are its body.
class ReferenceFormat final : public RecordFormat {
public:
    explicit ReferenceFormat(const Console& console) : console_(console) {}

    std::size_t record_length() const override { return kReferenceRecordLength; }
    std::size_t columns() const override { return kReferenceWidth; }

    // Every topic line is taken; a body line only counts.
    int lay_out(char* out, std::string_view line) const override {
        lay_out_reference_line(out, line);
        return is_topic_line(line) ? kAlone : 0;
    }

    bool take_line(std::string_view line) override {
        if (!is_topic_line(line)) {
            take_more(1);
            return true;
        }
        ++line_count_;
        if (topics_ == 0 && outside_ > 0) {
            write_line(console_.out, "..lines outside any topic: " + console_number(outside_));
        } else if (topics_ > 0) {
            body_report();
        }
        body_ = 0;
        console_.out << console_text(line.substr(0, kTitleReportWidth), console_.charset) << " - ";
        line_open_ = true;
        ++topics_;
        if (topics_ <= kTopicLimit) index_ += encode_reference_entry(line_count_);
        return true;
    }

    void take_more(long count) override {
        line_count_ += count;
        if (topics_ == 0) outside_ += count;
        body_ += count;
    }

    void end_of_scan() override {
        if (topics_ > 0) {
            body_report();
        } else if (outside_ > 0) {
            write_line(console_.out, "..lines outside any topic: " + console_number(outside_));
        }
        if (topics_ > kTopicLimit) {
            // The viewer would refuse the whole index: keep the text and its old index instead.
            console_.out << std::flush;
            write_line(console_.err, " ");
            write_line(console_.err, "Error > max number of indexes exceeded.");
            write_line(console_.err, "        250 indexes is the max.");
        }
        write_line(console_.out, "");
    }

    bool totals() override {
        write_line(console_.out, "..total records: " + console_number(line_count_));
        write_line(console_.out, "..total indexes: " + console_number(topics_));
        return topics_ <= kTopicLimit;
    }

    std::string index_bytes() const override { return index_; }

    void break_off() override {
        if (line_open_) console_.out << '\n' << std::flush;
        line_open_ = false;
    }

private:
    // Ends the report line of a topic with the count of its body lines.
    void body_report() {
        console_.out << console_number(body_) << "records";
        if (body_ > kBodyLimit) console_.out << "\a\a *** 250 max exceeded ***";
        console_.out << '\n';
        line_open_ = false;
    }

    const Console& console_;
    std::string index_;  // one entry per topic line
    long line_count_ = 0;
    long topics_ = 0;
    long body_ = -1;
    long outside_ = 0;        // lines ahead of the first topic: in the text, but in no topic
    bool line_open_ = false;  // a topic's report line waits for its count
};

}  // namespace

int run_topgen(std::string_view tail, std::ostream& out, std::ostream& err, ConsoleCharset charset,
               const IndexerOptions& options) {
    const Console console{out, err, charset};
    return run_indexer(
        tail, kTexts, console,
        [&](const WorkFileNames&) { return std::make_unique<ReferenceFormat>(console); }, options);
}

}  // namespace miv::topgen
