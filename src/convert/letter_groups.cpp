#include "convert/letter_groups.h"

#include "formats/letter_group.h"
#include "platform/files/miv_folder.h"
#include "platform/files/read_failure.h"
#include "platform/shell/fatal_stop.h"
#include "screen/window_stack.h"
#include "screen/window_text.h"

namespace miv {

namespace {

constexpr char kGuillemet = '\xAF';  // » in code page 437
constexpr std::size_t kCategoryColumn = 58;

[[noreturn]] void stop_for_maintenance(LetterGroups& groups, std::string_view reason = {}) {
    groups.index.reset();
    groups.data.reset();
    throw FatalStop(maintenance_message(groups.data_file, reason));
}

void show_bottom_box(Toolkit& tk, std::string_view text) {
    tk.set_normal_colors();
    // The box's whole inside, so "AUTO INDEX" leaves no "G" of a "RE-INDEXING" still shown.
    tk.screen.locate(24, 69);
    tk.screen.print(std::string(11, ' '));
    tk.screen.locate(24, 69);
    tk.screen.print(text);
    draw_frame(tk, 68, 23, 13, 3);
}

// The letter number of the record just read, or nothing when the read failed.
std::optional<int> letter_of_current(const LetterGroups& groups) {
    if (groups.end_of_data) return std::nullopt;
    return letter_number(groups.current_record.from_unit);
}

}  // namespace

std::vector<std::string> maintenance_message(const std::string& data_file,
                                             std::string_view reason) {
    return maintenance_lines("data", "MIVDAT", data_file, reason);
}

std::vector<std::string> group_limit_message(const std::string& data_file) {
    return {"Error > Internal array max exceeded while inputting",
            "        data from file: " + data_file,
            "",
            "Input data file cannot have more than 250 records per",
            "alpha character group.",
            "",
            "In otherwords the file can have 250 A's plus 250 B's etc."};
}

std::string list_entry_text(const data_record& record) {
    std::string text = record.from_unit + " " + kGuillemet + kGuillemet + " " + record.to_unit;
    text += ' ';
    if (text.size() < kCategoryColumn) text.resize(kCategoryColumn, ' ');
    return text + record.category;
}

OpenStatus open_data_files(Toolkit& tk, LetterGroups& groups) {
    // A table that is there but cannot be read (no permission, a folder) is not missing: its box
    // says why instead.
    if (auto reason = dos::read_failure(groups.data_file);
        reason && *reason != std::errc::no_such_file_or_directory) {
        message_box(tk, 20, 4, "Error > " + dos::cannot_read_text(groups.data_file, *reason));
        return OpenStatus::file_not_found;
    }
    groups.data = FixedRecordFile::open(groups.data_file, kDataWidth);
    if (!groups.data) {
        message_box(tk, 20, 4, missing_file_text(groups.data_file, groups.folder));
        return OpenStatus::file_not_found;
    }
    // An index that is there but cannot be read stops as a missing one does, saying why.
    if (auto reason = dos::read_failure(groups.data_index);
        reason && *reason != std::errc::no_such_file_or_directory) {
        stop_for_maintenance(groups, dos::cannot_read_text(groups.data_index, *reason));
    }
    groups.index = FixedRecordFile::open(groups.data_index, kIndexWidth);
    if (!groups.index) stop_for_maintenance(groups);
    return OpenStatus::opened;
}

void take_data_record(LetterGroups& groups, const RecordRead& read) {
    groups.end_of_data = false;
    if (read.status == RecordStatus::unmarked) stop_for_maintenance(groups);
    std::optional<data_record> record;
    if (read.status == RecordStatus::ok) record = decode_data_record(read.text);
    if (!record) {
        groups.end_of_data = true;
        return;
    }
    groups.current_record = std::move(*record);
}

void read_data_record(LetterGroups& groups) {
    take_data_record(groups, groups.data->read(groups.current_record_number));
}

void read_index_entry(LetterGroups& groups) {
    const RecordRead read = groups.index->read(groups.index_record_number);
    // A short index has lost its entries as surely as a missing one.
    if (read.status == RecordStatus::missing) stop_for_maintenance(groups);
    const index_entry entry = decode_index_entry(read.text);
    // An entry past the last record belongs to a longer table than this one: the table was cut
    // or replaced after MIVDAT ran.
    if (entry.first_record > static_cast<long>(groups.data->record_count())) {
        stop_for_maintenance(groups);
    }
    groups.index_letter = entry.letter;
    groups.first_record = entry.first_record;
}

bool write_index_entry(LetterGroups& groups) {
    return groups.index->write_record(
        groups.index_record_number,
        encode_index_entry(static_cast<unsigned char>(groups.index_letter) - 64,
                           groups.first_record));
}

void auto_index(Toolkit& tk, LetterGroups& groups) {
    const int wanted = groups.wanted_letter;
    for (;;) {
        show_bottom_box(tk, "AUTO INDEX");
        groups.found = false;
        groups.end_of_data = false;
        if (groups.first_record != kNoRecord) break;
        // No start for this letter: start from the nearest earlier letter that has one.
        --groups.index_record_number;
        if (groups.index_record_number < 1) return;
        read_index_entry(groups);
    }

    const std::optional<GroupStart> start =
        find_group_start(groups.first_record, wanted, [&groups](long record) {
            groups.current_record_number = record;
            read_data_record(groups);
            return letter_of_current(groups);
        });
    // An entry that points at no readable record gives nothing to walk from.
    if (!start) return;
    groups.current_record_number = start->record;
    groups.found = start->found;

    if (groups.current_record_number == groups.first_record) return;
    const long corrected = groups.found ? groups.current_record_number : kNoRecord;
    groups.index_record_number = wanted;
    groups.index_letter = static_cast<char>(wanted + 64);
    groups.first_record = corrected;
    // An entry that already holds the corrected start is not rewritten (a letter without
    // records keeps its -1 without a write each time it is opened).
    const RecordRead on_disk = groups.index->read(wanted);
    const std::string record = encode_index_entry(wanted, corrected);
    if (on_disk.status == RecordStatus::ok && on_disk.text == record.substr(0, kIndexWidth)) return;
    if (write_index_entry(groups)) show_bottom_box(tk, "RE-INDEXING");
}

void load_letter_group(Toolkit& tk, LetterGroups& groups, bool auto_index_on) {
    groups.list_items.clear();
    groups.index_record_number = groups.wanted_letter;
    read_index_entry(groups);
    groups.current_record_number = groups.first_record;
    if (auto_index_on) auto_index(tk, groups);
    if (groups.first_record == kNoRecord) return;
    RecordsAhead ahead(*groups.data, groups.current_record_number);
    for (;;) {
        take_data_record(groups, ahead.next());
        if (groups.end_of_data) return;
        // Records of earlier letters are taken as they come: a stale entry shows them too.
        if (letter_number(groups.current_record.from_unit) > groups.wanted_letter) return;
        if (groups.list_items.size() == kMaxGroupRecords) {
            throw FatalStop(group_limit_message(groups.data_file));
        }
        groups.list_items.push_back(list_entry_text(groups.current_record));
        ++groups.current_record_number;
    }
}

}  // namespace miv
