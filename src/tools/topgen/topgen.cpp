#include "tools/topgen/topgen.h"

#include <optional>
#include <string>
#include <vector>

#include "formats/console_number.h"
#include "formats/fixed_record_file.h"
#include "formats/generator_start.h"
#include "formats/index_entry.h"
#include "formats/reference_record.h"
#include "platform/dos_files.h"

namespace miv::topgen {

namespace {

// Records of the index as it is prepared, before the topics are known.
constexpr long prepared_entries = 254;
// The viewer lists at most this many topics and shows at most this many lines of one.
constexpr long topic_limit = 250;
constexpr long body_limit = 250;
constexpr std::size_t title_report_width = 40;

constexpr GeneratorTexts texts{
    "TOPGEN", " (NDX(index) generator for TXT files)",
    "usage: topgen filename.ext\n"
    "Brings a reference text into its fixed form (78 columns and \"<\") and writes\n"
    "its index of topic lines, filename.ndx.\n",
    ""};

// Ends the report line of a topic with the count of its body lines.
void body_report(std::ostream& out, long body) {
    out << console_number(body) << "records";
    if (body > body_limit) out << "\a\a *** 250 max exceeded ***";
    out << '\n';
}

// False when the index could not be reset whole.
bool prepare_index(const std::string& name) {
    if (!dos::write_lines(name, {"init"})) return false;
    auto index = FixedRecordFile::open(name, kIndexWidth);
    if (!index) return false;
    for (long n = 1; n <= prepared_entries; ++n) {
        if (!index->write_record(n, encode_reference_entry(-1))) return false;
    }
    return true;
}

// The index without its prepared records that no topic filled, through the index work file.
bool shorten_index(const WorkFileNames& names) {
    auto index_path = dos::resolve(names.index);
    auto lines = dos::read_lines(names.index);
    if (!index_path || !lines) return false;
    std::vector<std::string> entries;
    for (const std::string& line : *lines) {
        if (line.size() >= 3 && line.compare(1, 2, "-1") == 0) break;
        entries.push_back(line);
    }
    std::string index_work = names.base + "nd2";
    return dos::write_lines(index_work, entries) && dos::remove_file(names.index) &&
           dos::rename_file_exact(index_work, *index_path);
}

// Puts back the index as it was before the run: the text it belongs to is left unchanged.
void restore_index(const WorkFileNames& names, const std::optional<std::string>& before) {
    if (before) {
        dos::write_bytes(names.index, *before);
    } else {
        dos::remove_file(names.index);
    }
}

}  // namespace

int run_topgen(std::string_view tail, std::ostream& out) {
    int status = 0;
    auto started = start_generator(tail, texts, out, status);
    if (!started) return status;
    const WorkFileNames& names = *started;
    const std::string& given = names.given;
    std::optional<std::string> index_before = dos::read_bytes(names.index);
    // The run goes on when the index cannot be written, but must not end as if it had one.
    bool indexed = prepare_index(names.index);
    // The fixed form keeps the exact name the text has on disk.
    auto input_path = dos::resolve(given);
    auto lines = dos::read_lines(given);
    auto index = FixedRecordFile::open(names.index, kIndexWidth);
    if (!input_path || !lines || !dos::write_bytes(names.work, "") || !index) {
        write_line(out, "");
        write_line(out, "Error > file not found: " + given);
        return 1;
    }
    dos::remove_file(names.backup);
    write_line(out, "..scanning file ");
    write_line(out, "");

    std::string work;
    long line_count = 0;
    long topics = 0;
    long body = -1;
    long outside = 0;  // lines ahead of the first topic: in the text, but in no topic
    for (const std::string& line : *lines) {
        ++line_count;
        work += encode_reference_line(line);
        if (is_topic_line(line)) {
            if (topics == 0 && outside > 0) {
                write_line(out, "..lines outside any topic: " + console_number(outside));
            } else if (topics > 0) {
                body_report(out, body);
            }
            body = -1;
            out << line.substr(0, title_report_width) << " - ";
            ++topics;
            if (topics <= topic_limit)
                indexed =
                    index->write_record(topics, encode_reference_entry(line_count)) && indexed;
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
    if (topics > topic_limit) {
        // The viewer would refuse the whole index: keep the text and its old index instead.
        write_line(out, " ");
        write_line(out, "Error > max number of indexes exceeded.");
        write_line(out, "        250 indexes is the max.");
    }
    write_line(out, "");
    write_line(out, "..total records: " + console_number(line_count));
    write_line(out, "..total indexes: " + console_number(topics));
    if (topics > topic_limit) {
        dos::remove_file(names.work);
        restore_index(names, index_before);
        return 1;
    }
    // An incomplete work file must never take the place of the input.
    if (!dos::write_bytes(names.work, work)) {
        write_line(out, "");
        write_line(out, "Error > file not generated: " + names.work);
        return 1;
    }
    // An old or broken index beside the new text would open the wrong lines as topics.
    if (!indexed) {
        write_line(out, "");
        write_line(out, "Error > file not generated: " + names.index);
        return 1;
    }

    if (!dos::rename_file(input_path->string(), names.backup)) {
        write_line(out, "");
        write_line(out, "Error > file not found: " + given);
        return 1;
    }
    if (!dos::rename_file_exact(names.work, *input_path) || !dos::remove_file(names.backup) ||
        !shorten_index(names)) {
        write_line(out, "");
        write_line(out, "Error > file not generated: " + names.work);
        return 1;
    }
    write_line(out, "..completed");
    return 0;
}

}  // namespace miv::topgen
