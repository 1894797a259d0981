#include "convert/letter_groups.h"

#include <algorithm>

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

[[noreturn]] void stop_for_maintenance(DataFiles& files, std::string_view reason = {}) {
    files.index.reset();
    files.data.reset();
    throw FatalStop(maintenance_message(files.data_file, reason));
}

void show_bottom_box(Toolkit& tk, std::string_view text) {
    tk.set_normal_colors();
    // The box's whole inside, so "AUTO INDEX" leaves no "G" of a "RE-INDEXING" still shown.
    tk.screen.locate(24, 69);
    tk.screen.print(std::string(11, ' '));
    tk.screen.locate(24, 69);
    tk.screen.print(text);
    draw_frame(tk, At{68, 23}, Size{13, 3});
}

// Why the corrected entry could not be written; a link is named as one, since the system's
// words for it ("Too many levels of symbolic links") would not tell the user.
void say_index_not_written(Toolkit& tk, const std::string& index, std::error_code reason) {
    const std::string text = reason == std::errc::too_many_symbolic_link_levels
                                 ? "Error > " + index + " is a link: not written through"
                                 : "Error > cannot write " + index + ": " + reason.message();
    const int width = static_cast<int>(text.size()) + 2;
    message_box(tk, std::max(1, std::min(20, 81 - width)), 4, text);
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

std::string list_entry_text(const data_record& record, std::string_view category_column) {
    std::string text = record.from_unit + " " + kGuillemet + kGuillemet + " " + record.to_unit;
    text += ' ';
    if (text.size() < kCategoryColumn) text.resize(kCategoryColumn, ' ');
    return text.append(category_column);
}

std::string list_entry_text(const data_record& record) {
    return list_entry_text(record, record.category);
}

std::vector<std::string> list_entries(const LetterGroup& group) {
    std::vector<std::string> items;
    items.reserve(group.records.size());
    for (const data_record& record : group.records) items.push_back(list_entry_text(record));
    return items;
}

OpenStatus open_data_files(Toolkit& tk, DataFiles& files) {
    // A table that is there but cannot be read (no permission, a folder) is not missing: its box
    // says why instead.
    if (auto reason = dos::read_failure(files.data_file);
        reason && *reason != std::errc::no_such_file_or_directory) {
        message_box(tk, 20, 4, "Error > " + dos::cannot_read_text(files.data_file, *reason));
        return OpenStatus::file_not_found;
    }
    files.data = FixedRecordFile::open(files.data_file, kDataWidth);
    if (!files.data) {
        message_box(tk, 20, 4, missing_file_text(files.data_file, files.folder));
        return OpenStatus::file_not_found;
    }
    // An index that is there but cannot be read stops as a missing one does, saying why.
    if (auto reason = dos::read_failure(files.data_index);
        reason && *reason != std::errc::no_such_file_or_directory) {
        stop_for_maintenance(files, dos::cannot_read_text(files.data_index, *reason));
    }
    files.index = FixedRecordFile::open(files.data_index, kIndexWidth);
    if (!files.index) stop_for_maintenance(files);
    return OpenStatus::opened;
}

std::optional<data_record> take_data_record(DataFiles& files, const RecordRead& read) {
    if (read.status == RecordStatus::unmarked) stop_for_maintenance(files);
    if (read.status != RecordStatus::ok) return std::nullopt;
    return decode_data_record(read.text);
}

std::optional<data_record> read_data_record(DataFiles& files, long record_number) {
    return take_data_record(files, files.data->read(record_number));
}

index_entry read_index_entry(DataFiles& files, long index_record_number) {
    const RecordRead read = files.index->read(index_record_number);
    // A short index has lost its entries as surely as a missing one.
    if (read.status == RecordStatus::missing) stop_for_maintenance(files);
    const index_entry entry = decode_index_entry(read.text);
    // An entry past the last record belongs to a longer table than this one: the table was cut
    // or replaced after MIVDAT ran.
    if (entry.first_record > static_cast<long>(files.data->record_count())) {
        stop_for_maintenance(files);
    }
    return entry;
}

dos::Status write_index_entry(DataFiles& files, long index_record_number,
                              const index_entry& entry) {
    return files.index->write_record(
        index_record_number,
        encode_index_entry(static_cast<unsigned char>(entry.letter) - 64, entry.first_record));
}

IndexedStart auto_index(Toolkit& tk, DataFiles& files, int wanted_letter, index_entry entry,
                        AutoIndex mode) {
    const bool repair = mode == AutoIndex::repair;
    for (long index_record = wanted_letter;;) {
        if (repair) show_bottom_box(tk, "AUTO INDEX");
        if (entry.first_record != kNoRecord) break;
        // No start for this letter: start from the nearest earlier letter that has one.
        if (--index_record < 1) return {};
        entry = read_index_entry(files, index_record);
    }
    const long from = entry.first_record;

    const std::optional<GroupStart> start =
        find_group_start(from, wanted_letter, [&files](long record) -> std::optional<int> {
            const std::optional<data_record> read = read_data_record(files, record);
            if (!read) return std::nullopt;
            return letter_number(read->from_unit);
        });
    // An entry that points at no readable record gives nothing to walk from.
    if (!start || start->record == from) return {from, start ? start->record : from};

    const index_entry corrected{static_cast<char>(wanted_letter + 64),
                                start->found ? start->record : kNoRecord};
    const IndexedStart indexed{corrected.first_record, start->record};
    // An entry that already holds the corrected start is not rewritten (a letter without
    // records keeps its -1 without a write each time it is opened).
    const RecordRead on_disk = files.index->read(wanted_letter);
    const std::string record = encode_index_entry(wanted_letter, corrected.first_record);
    if (on_disk.status == RecordStatus::ok && on_disk.text == record.substr(0, kIndexWidth)) {
        return indexed;
    }
    // An index that is not MIV's to write is out of date: only MIVDAT mends it.
    if (!repair) stop_for_maintenance(files);
    if (const dos::Status written = write_index_entry(files, wanted_letter, corrected)) {
        show_bottom_box(tk, "RE-INDEXING");
    } else {
        say_index_not_written(tk, files.data_index, written.error());
    }
    return indexed;
}

LetterGroup load_letter_group(Toolkit& tk, DataFiles& files, int wanted_letter,
                              AutoIndex auto_index_mode) {
    const index_entry entry = read_index_entry(files, wanted_letter);
    IndexedStart indexed{entry.first_record, entry.first_record};
    if (auto_index_mode != AutoIndex::off) {
        indexed = auto_index(tk, files, wanted_letter, entry, auto_index_mode);
    }
    LetterGroup group;
    if (indexed.first_record == kNoRecord) return group;
    group.first_record = indexed.start;
    RecordsAhead ahead(*files.data, indexed.start);
    for (;;) {
        std::optional<data_record> record = take_data_record(files, ahead.next());
        if (!record) return group;
        // Records of earlier letters are taken as they come: a stale entry shows them too.
        if (letter_number(record->from_unit) > wanted_letter) return group;
        if (group.records.size() == kMaxGroupRecords) {
            throw FatalStop(group_limit_message(files.data_file));
        }
        group.records.push_back(std::move(*record));
    }
}

}  // namespace miv
