#include "tools/mivdat/mivdat.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "formats/console_number.h"
#include "formats/data_record.h"
#include "formats/fixed_record_file.h"
#include "formats/index_entry.h"
#include "platform/files/dos_files.h"
#include "platform/text/console_charset.h"
#include "tools/common/cp437_input.h"
#include "tools/common/file_failure.h"
#include "tools/common/index_before.h"
#include "tools/common/rewrite_files.h"
#include "tools/common/utility_start.h"
#include "tools/common/work_file_swap.h"

namespace miv::mivdat {

namespace {

constexpr int kLetterCount = 26;
constexpr long kGroupLimit = 250;

constexpr UtilityTexts kTexts{
    "MIVDAT", " (MIV index generator for DAT files)",
    "usage: mivdat filename.ext\n"
    "Rewrites a conversion table in its fixed layout (105 columns and \"<\") and\n"
    "writes its index of letter groups, filename.ndx.\n"
    "Lines written in UTF-8 are turned into code page 437 first.\n",
    " "};

void group_summary(std::ostream& out, int group, long count, ConsoleCharset console) {
    std::string line = "  index ";
    line += console_text(std::string(1, static_cast<char>(group + 64)), console);
    line += " -" + console_number(count) + "records ";
    if (count > kGroupLimit) line += "(250 max exceeded)";
    write_line(out, line);
}

void not_sorted(std::ostream& out, const std::string& given) {
    write_line(out, " ");
    write_line(out, "Error > data file not sorted correctly: " + given);
    write_line(out, " ");
    write_line(out, "  The data file must meet the minimum requirement");
    write_line(out, "  of having the 1st character in each record in");
    write_line(out, "  an alphabetical ascending order. The records");
    write_line(out, "  within an alphabetic group such as the A's do not");
    write_line(out, "  have to be sorted.");
}

// The index record of a group; characters beyond "Z" may leave a gap after the letters, which is
// filled with "no records" entries so the file stays a clean run of records. The first failure
// is kept.
void index_group(std::optional<FixedRecordFile>& index, int group, long first_record,
                 const std::string& name, std::optional<FileFailure>& failure) {
    if (!index) return;
    auto write = [&](long n, const std::string& record) {
        if (!index->write_record(n, record) && !failure) {
            failure = failure_now(FileAction::write, console_name(name));
        }
    };
    for (auto next = static_cast<long>(std::floor(index->record_count())) + 1; next < group;
         ++next) {
        write(next, encode_index_entry(static_cast<int>(next), kNoRecord));
    }
    write(group, encode_index_entry(group, first_record));
}

// The index of 26 letters without records; nothing (and the failure) when it cannot be written.
std::optional<FixedRecordFile> fresh_index(const std::string& name,
                                           std::optional<FileFailure>& failure) {
    auto fail = [&]() -> std::optional<FixedRecordFile> {
        failure = failure_now(FileAction::write, console_name(name));
        return std::nullopt;
    };
    if (!dos::write_lines(name, {"init"})) return fail();
    auto index = FixedRecordFile::open(name, kIndexWidth);
    if (!index) return fail();
    for (int letter = 1; letter <= kLetterCount; ++letter) {
        if (!index->write_record(letter, encode_index_entry(letter, kNoRecord))) return fail();
    }
    return index;
}

// The rewritten table in the place of the input, and the last lines of the run.
int finish_swap(const SwapFiles& files, std::ostream& out) {
    SwapResult swap = swap_into_place(files);
    switch (swap.failed) {
        case SwapStep::done:
            write_line(out, "..completed");
            return 0;
        case SwapStep::backup:
            report_error(out, " ", "Error > BRUMTEAL has not completed properly", swap.cause);
            return 1;
        case SwapStep::final_name:
        case SwapStep::cleanup:
            report_error(out, " ", "Error > file not generated: " + files.work_name, swap.cause);
            report_swap_outcome(out, files, swap);
            return 1;
    }
    return 1;
}

}  // namespace

int run_mivdat(std::string_view tail, std::ostream& out, ConsoleCharset console) {
    IndexerStart started = start_indexer(tail, kTexts, out);
    if (!started.names) return started.status;
    const WorkFileNames& names = *started.names;
    const std::string& given = names.given;
    auto files = swap_files(names);
    if (refuse_taken_backup(names, files, " ", out)) return 1;
    if (!files) {
        report_error(out, " ", "Error > file not found: " + given,
                     unless_missing(failure_now(FileAction::read, given)));
        return 1;
    }
    auto rewrite = open_rewrite(*files, given, " ", out);
    if (!rewrite) return 1;
    // A refused table stays as it was, and so does the index that belongs to it.
    const IndexBefore index_before = keep_index(names.index);
    auto refuse = [&] {
        discard_work_file(*files);
        if (auto failure = restore_index(index_before)) {
            report_error(out, " ", "Error > file not generated: " + console_name(names.index),
                         failure);
        }
        return 1;
    };
    std::optional<FileFailure> index_failure;
    auto index = fresh_index(names.index, index_failure);
    write_line(out, "..scanning file ");
    write_line(out, "");

    long total = 0;
    int group = 0;
    long count = 0;
    Cp437Input cp437;
    for (std::string_view read; rewrite->input.next(read);) {
        auto line = cp437.take(read, given, " ", out);
        if (!line) return refuse();
        if (line->empty()) continue;
        ++total;
        lay_out_data_line(rewrite->lay_out(kDataRecordLength), *line);
        int letter = letter_number(*line);
        if (letter > group) {
            if (group != 0) group_summary(out, group, count, console);
            group = letter;
            count = 1;
            index_group(index, group, total, names.index, index_failure);
        } else if (letter == group) {
            ++count;
        } else {
            not_sorted(out, given);
            return refuse();
        }
    }

    group_summary(out, group, count, console);
    write_line(out, "  end of file");
    write_line(out, "");
    cp437.report_conversion(out);
    write_line(out, "..total records: " + console_number(total));
    write_line(out, "..total indexes:  26");
    if (!close_rewrite(*rewrite, *files, " ", out)) return refuse();
    // A stale index beside a rewritten table would send the calculator to the wrong records.
    if (index_failure) {
        report_error(out, " ", "Error > file not generated: " + console_name(names.index),
                     index_failure);
        return refuse();
    }
    return finish_swap(*files, out);
}

}  // namespace miv::mivdat
