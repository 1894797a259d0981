#include "tools/topgen/topgen.h"

#include <optional>
#include <string>
#include <vector>

#include "formats/console_number.h"
#include "formats/fixed_record_file.h"
#include "formats/index_entry.h"
#include "formats/reference_record.h"
#include "platform/files/dos_files.h"
#include "platform/text/console_charset.h"
#include "tools/common/cp437_input.h"
#include "tools/common/file_failure.h"
#include "tools/common/index_before.h"
#include "tools/common/rewrite_files.h"
#include "tools/common/utility_start.h"
#include "tools/common/work_file_swap.h"

namespace miv::topgen {

namespace {

// Records of the index as it is prepared, before the topics are known.
constexpr long kPreparedEntries = 254;
// The viewer lists at most this many topics and shows at most this many lines of one.
constexpr long kTopicLimit = 250;
constexpr long kBodyLimit = 250;
constexpr std::size_t kTitleReportWidth = 40;

constexpr UtilityTexts kTexts{
    "TOPGEN", " (NDX(index) generator for TXT files)",
    "usage: topgen filename.ext\n"
    "Brings a reference text into its fixed form (78 columns and \"<\") and writes\n"
    "its index of topic lines, filename.ndx.\n"
    "Lines written in UTF-8 are turned into code page 437 first.\n",
    ""};

// Ends the report line of a topic with the count of its body lines.
void body_report(std::ostream& out, long body) {
    out << console_number(body) << "records";
    if (body > kBodyLimit) out << "\a\a *** 250 max exceeded ***";
    out << '\n';
}

// The failure when the index could not be reset whole.
std::optional<FileFailure> prepare_index(const std::string& name) {
    auto failed = [&] { return failure_now(FileAction::write, console_name(name)); };
    if (!dos::write_lines(name, {"init"})) return failed();
    auto index = FixedRecordFile::open(name, kIndexWidth);
    if (!index) return failed();
    for (long n = 1; n <= kPreparedEntries; ++n) {
        if (!index->write_record(n, encode_reference_entry(-1))) return failed();
    }
    return std::nullopt;
}

// The index without its prepared records that no topic filled, through the index work file.
std::optional<FileFailure> shorten_index(const WorkFileNames& names) {
    const std::string index_name = console_name(names.index);
    auto index_path = dos::resolve(names.index);
    auto lines = dos::read_lines(names.index);
    if (!index_path || !lines) return failure_now(FileAction::read, index_name);
    std::vector<std::string> entries;
    for (const std::string& line : *lines) {
        if (line.size() >= 3 && line.compare(1, 2, "-1") == 0) break;
        entries.push_back(line);
    }
    const std::string index_work = names.base + "nd2";
    if (!dos::write_lines(index_work, entries)) {
        auto cause = failure_now(FileAction::write, console_name(index_work));
        dos::discard_file(dos::path_for_writing(index_work));
        return cause;
    }
    if (!dos::remove_file(names.index)) {
        auto cause = failure_now(FileAction::remove, index_name);
        dos::discard_file(dos::path_for_writing(index_work));
        return cause;
    }
    if (!dos::rename_file_exact(index_work, *index_path)) {
        return failure_now(FileAction::rename, console_name(index_work), index_name);
    }
    return std::nullopt;
}

}  // namespace

int run_topgen(std::string_view tail, std::ostream& out, ConsoleCharset console) {
    IndexerStart started = start_indexer(tail, kTexts, out);
    if (!started.names) return started.status;
    const WorkFileNames& names = *started.names;
    const std::string& given = names.given;
    const std::string index_name = console_name(names.index);
    auto files = swap_files(names);
    if (refuse_taken_backup(names, files, "", out)) return 1;
    const IndexBefore index_before = keep_index(names.index);
    // The run goes on when the index cannot be written, but must not end as if it had one.
    std::optional<FileFailure> index_failure = prepare_index(names.index);
    if (!files) {
        report_error(out, "", "Error > file not found: " + given,
                     unless_missing(failure_now(FileAction::read, given)));
        return 1;
    }
    auto index = FixedRecordFile::open(names.index, kIndexWidth);
    if (!index) {
        report_error(out, "", "Error > file not found: " + given,
                     index_failure ? index_failure : failure_now(FileAction::read, index_name));
        return 1;
    }
    auto rewrite = open_rewrite(*files, given, "", out);
    if (!rewrite) return 1;
    write_line(out, "..scanning file ");
    write_line(out, "");

    long line_count = 0;
    long topics = 0;
    long body = -1;
    long outside = 0;  // lines ahead of the first topic: in the text, but in no topic
    Cp437Input cp437;
    for (std::string_view read; rewrite->input.next(read);) {
        auto taken = cp437.take(read, given, "", out);
        if (!taken) {
            discard_work_file(*files);
            if (auto failure = restore_index(index_before)) {
                report_error(out, "", "Error > file not generated: " + index_name, failure);
            }
            return 1;
        }
        std::string_view line = *taken;
        ++line_count;
        lay_out_reference_line(rewrite->lay_out(kReferenceRecordLength), line);
        if (is_topic_line(line)) {
            if (topics == 0 && outside > 0) {
                write_line(out, "..lines outside any topic: " + console_number(outside));
            } else if (topics > 0) {
                body_report(out, body);
            }
            body = -1;
            out << console_text(line.substr(0, kTitleReportWidth), console) << " - ";
            ++topics;
            if (topics <= kTopicLimit &&
                !index->write_record(topics, encode_reference_entry(line_count)) &&
                !index_failure) {
                index_failure = failure_now(FileAction::write, index_name);
            }
        } else if (topics == 0) {
            ++outside;
        }
        ++body;
    }

    if (topics > 0) {
        body_report(out, body);
    } else if (outside > 0) {
        write_line(out, "..lines outside any topic: " + console_number(outside));
    }
    if (topics > kTopicLimit) {
        // The viewer would refuse the whole index: keep the text and its old index instead.
        write_line(out, " ");
        write_line(out, "Error > max number of indexes exceeded.");
        write_line(out, "        250 indexes is the max.");
    }
    write_line(out, "");
    cp437.report_conversion(out);
    write_line(out, "..total records: " + console_number(line_count));
    write_line(out, "..total indexes: " + console_number(topics));
    if (topics > kTopicLimit) {
        discard_work_file(*files);
        if (auto failure = restore_index(index_before)) {
            report_error(out, "", "Error > file not generated: " + index_name, failure);
        }
        return 1;
    }
    if (!close_rewrite(*rewrite, *files, "", out)) return 1;
    // An old or broken index beside the new text would open the wrong lines as topics.
    if (index_failure) {
        discard_work_file(*files);
        report_error(out, "", "Error > file not generated: " + index_name, index_failure);
        return 1;
    }

    SwapResult swap = swap_into_place(*files);
    if (swap.failed == SwapStep::backup) {
        report_error(out, "", "Error > file not found: " + given, swap.cause);
        return 1;
    }
    if (!swap.ok()) {
        report_error(out, "", "Error > file not generated: " + files->work_name, swap.cause);
        report_swap_outcome(out, *files, swap);
        return 1;
    }
    if (auto failure = shorten_index(names)) {
        report_error(out, "", "Error > file not generated: " + files->work_name, failure);
        return 1;
    }
    write_line(out, "..completed");
    return 0;
}

}  // namespace miv::topgen
