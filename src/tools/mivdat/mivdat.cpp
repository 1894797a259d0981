#include "tools/mivdat/mivdat.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "formats/console_number.h"
#include "formats/data_record.h"
#include "formats/fixed_record_file.h"
#include "formats/generator_start.h"
#include "formats/index_entry.h"
#include "platform/dos_files.h"

namespace miv::mivdat {

namespace {

constexpr int letter_count = 26;
constexpr long group_limit = 250;

constexpr GeneratorTexts texts{
    "MIVDAT", " (MIV index generator for DAT files)",
    "usage: mivdat filename.ext\n"
    "Rewrites a conversion table in its fixed layout (105 columns and \"<\") and\n"
    "writes its index of letter groups, filename.ndx.\n",
    " "};

void group_summary(std::ostream& out, int group, long count) {
    std::string line = "  index ";
    line += static_cast<char>(group + 64);
    line += " -" + console_number(count) + "records ";
    if (count > group_limit) line += "(250 max exceeded)";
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
// filled with "no records" entries so the file stays a clean run of records. False when a record
// could not be written.
bool index_group(std::optional<FixedRecordFile>& index, int group, long first_record) {
    if (!index) return false;
    bool written = true;
    for (auto next = static_cast<long>(std::floor(index->record_count())) + 1; next < group;
         ++next) {
        written =
            index->write_record(next, encode_index_entry(static_cast<int>(next), kNoRecord)) &&
            written;
    }
    return index->write_record(group, encode_index_entry(group, first_record)) && written;
}

std::optional<FixedRecordFile> fresh_index(const std::string& name) {
    if (!dos::write_lines(name, {"init"})) return std::nullopt;
    auto index = FixedRecordFile::open(name, kIndexWidth);
    if (!index) return std::nullopt;
    for (int letter = 1; letter <= letter_count; ++letter) {
        if (!index->write_record(letter, encode_index_entry(letter, kNoRecord)))
            return std::nullopt;
    }
    return index;
}

}  // namespace

int run_mivdat(std::string_view tail, std::ostream& out) {
    int status = 0;
    auto started = start_generator(tail, texts, out, status);
    if (!started) return status;
    const WorkFileNames& names = *started;
    const std::string& given = names.given;
    // The input keeps the exact name it has on disk when the rewritten file takes its place.
    auto input_path = dos::resolve(given);
    auto lines = dos::read_lines(given);
    if (!input_path || !lines || !dos::write_bytes(names.work, "")) {
        write_line(out, " ");
        write_line(out, "Error > file not found: " + given);
        return 1;
    }
    dos::remove_file(names.backup);
    auto index = fresh_index(names.index);
    // The scan goes on without its index, but the run must not end as if it had one.
    bool indexed = index.has_value();
    write_line(out, "..scanning file ");
    write_line(out, "");

    std::string work;
    long total = 0;
    int group = 0;
    long count = 0;
    for (const std::string& line : *lines) {
        if (line.empty()) continue;
        ++total;
        work += encode_data_line(line);
        int letter = letter_number(line);
        if (letter > group) {
            if (group != 0) group_summary(out, group, count);
            group = letter;
            count = 1;
            indexed = index_group(index, group, total) && indexed;
        } else if (letter == group) {
            ++count;
        } else {
            dos::write_bytes(names.work, work);
            not_sorted(out, given);
            return 1;
        }
    }

    group_summary(out, group, count);
    write_line(out, "  end of file");
    write_line(out, "");
    write_line(out, "..total records: " + console_number(total));
    write_line(out, "..total indexes:  26");
    // An incomplete work file must never take the place of the input.
    if (!dos::write_bytes(names.work, work)) {
        write_line(out, " ");
        write_line(out, "Error > file not generated: " + names.work);
        return 1;
    }
    // A stale index beside a rewritten table would send the calculator to the wrong records.
    if (!indexed) {
        write_line(out, " ");
        write_line(out, "Error > file not generated: " + names.index);
        return 1;
    }

    if (!dos::rename_file(input_path->string(), names.backup)) {
        write_line(out, " ");
        write_line(out, "Error > BRUMTEAL has not completed properly");
        return 1;
    }
    if (!dos::rename_file_exact(names.work, *input_path) || !dos::remove_file(names.backup)) {
        write_line(out, " ");
        write_line(out, "Error > file not generated: " + names.work);
        return 1;
    }
    write_line(out, "..completed");
    return 0;
}

}  // namespace miv::mivdat
