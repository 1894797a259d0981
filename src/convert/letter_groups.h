// Loading a letter group of the current data file for the conversion list: the data file and
// its letter index opened by record number, single records read, and the auto index that
// checks and repairs the index entry of the letter being opened. Each operation hands back
// what it read; the open files are all they share.
//
//   DataFiles files{context.data_file, context.data_index};
//   if (open_data_files(tk, files) == OpenStatus::file_not_found) return;
//   const LetterGroup group = load_letter_group(tk, files, 12, context.auto_index);  // L
//   group.records ...                                 // the list shows one entry text each
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/data_record.h"
#include "formats/fixed_record_file.h"
#include "formats/index_entry.h"
#include "screen/toolkit.h"

namespace miv {

// More records than this in one letter group stop the program.
inline constexpr int kMaxGroupRecords = 250;

// A table's data file and letter index, open for reading by record number.
struct DataFiles {
    DataFiles(std::string data_name, std::string index_name)
        : data_file(std::move(data_name)), data_index(std::move(index_name)) {}

    std::string data_file;   // as named, for the messages
    std::string data_index;  // base name + ".ndx"
    std::string folder;      // where a missing data file belongs; empty: the current folder
    std::optional<FixedRecordFile> data;
    std::optional<FixedRecordFile> index;
};

// One letter's conversions as loaded: where the group starts in the table and its records in
// the table's order. The list window's choice n is records[n - 1].
struct LetterGroup {
    long first_record = kNoRecord;
    std::vector<data_record> records;
};

enum class OpenStatus { opened, file_not_found };

// Opens both files. A missing data file is said in a message box ("file missing: ...", with the
// folder it belongs in), one that cannot be read in a box that says why ("Error > cannot read
// T.DAT: Permission denied"); both give file_not_found. A missing index stops the program with
// the maintenance message, an unreadable one with the same and why it cannot be read.
OpenStatus open_data_files(Toolkit& tk, DataFiles& files);

// Record record_number; nothing (the end of the data) when there is no such record or its
// factor cannot be read. A record that lost its marker shows the file was edited after
// indexing: the program stops with the maintenance message.
std::optional<data_record> read_data_record(DataFiles& files, long record_number);
// The same for a record already read (in a run of them read at once, FixedRecordFile::read_run):
// a missing one ends the data.
std::optional<data_record> take_data_record(DataFiles& files, const RecordRead& read);
// Index record index_record_number. A missing record, or an entry past the last record of the
// table, stops the program with the maintenance message.
index_entry read_index_entry(DataFiles& files, long index_record_number);
// Writes index record index_record_number. A link in the index's place is refused, never
// written through.
dos::Status write_index_entry(DataFiles& files, long index_record_number, const index_entry& entry);

// The group of wanted_letter, after the auto index when it is on. More than 250 records stop
// the program with the limit message.
LetterGroup load_letter_group(Toolkit& tk, DataFiles& files, int wanted_letter, bool auto_index_on);

// Where loading a letter starts after the auto index.
struct IndexedStart {
    long first_record = kNoRecord;  // the (corrected) start of the group; -1: none
    long start = kNoRecord;         // the record loading reads first
};
// Finds where the wanted letter's records really start, from entry (the letter's own index
// entry) or from that of the nearest earlier letter that has one, and writes the corrected
// entry ("AUTO INDEX", then "RE-INDEXING" at the bottom right while it does). An index that
// cannot be written is said in a message box; the corrected start is used all the same.
IndexedStart auto_index(Toolkit& tk, DataFiles& files, int wanted_letter, index_entry entry);

// The list entry text of a record: from unit, " »» ", to unit, blanks to 58 (at least one),
// then the text of the category column (the record's category unless given).
std::string list_entry_text(const data_record& record);
std::string list_entry_text(const data_record& record, std::string_view category_column);
// One entry text for each record of a group.
std::vector<std::string> list_entries(const LetterGroup& group);

// The fatal stops, as their lines. The maintenance stop's lines; reason, when given, says what
// is wrong with the index beyond being out of date.
std::vector<std::string> maintenance_message(const std::string& data_file,
                                             std::string_view reason = {});
std::vector<std::string> group_limit_message(const std::string& data_file);

}  // namespace miv
