// Loading a letter group of the current data file for the conversion list: the data file and
// its letter index opened by record number, single records read, and the auto index that
// checks and repairs the index entry of the letter being opened.
//
//   LetterGroups groups{context.data_file, context.data_index};
//   if (open_data_files(tk, groups) == OpenStatus::file_not_found) return;
//   groups.wanted_letter = 12;                       // L
//   load_letter_group(tk, groups, context.auto_index);
//   groups.list_items ...                            // one list entry text per record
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

struct LetterGroups {
    LetterGroups(std::string data_name, std::string index_name)
        : data_file(std::move(data_name)), data_index(std::move(index_name)) {}

    std::string data_file;   // as named, for the messages
    std::string data_index;  // base name + ".ndx"
    std::string folder;      // where a missing data file belongs; empty: the current folder
    std::optional<FixedRecordFile> data;
    std::optional<FixedRecordFile> index;

    int wanted_letter = 0;                // 1-26, picked on the letter bar
    long index_record_number = 0;         // the index record last read
    char index_letter = ' ';              // its column 1
    long first_record = kNoRecord;        // its first record
    long current_record_number = 0;       // the data record last read
    bool end_of_data = false;             // the last read ran past the end or failed
    bool found = false;                   // the auto index met a record of the wanted letter
    data_record current_record;           // the record last read
    std::vector<std::string> list_items;  // the loaded group, one list entry text each
};

enum class OpenStatus { opened, file_not_found };

// Opens both files. A missing data file is said in a message box ("file missing: ...", with the
// folder it belongs in), one that cannot be read in a box that says why ("Error > cannot read
// T.DAT: Permission denied"); both give file_not_found. A missing index stops the program with
// the maintenance message, an unreadable one with the same and why it cannot be read.
OpenStatus open_data_files(Toolkit& tk, LetterGroups& groups);

// Reads record current_record_number into current_record; end_of_data when there is no such
// record or its factor cannot be read. A record that lost its marker shows the file was edited
// after indexing: the program stops with the maintenance message.
void read_data_record(LetterGroups& groups);
// The same for a record already read (in a run of them read at once, FixedRecordFile::read_run):
// a missing one ends the data.
void take_data_record(LetterGroups& groups, const RecordRead& read);
// Reads index record index_record_number into index_letter and first_record. A missing record,
// or an entry past the last record of the table, stops the program with the maintenance
// message.
void read_index_entry(LetterGroups& groups);
// Writes index record index_record_number from index_letter and first_record; false when the
// index cannot be written.
bool write_index_entry(LetterGroups& groups);

// Fills list_items with the group of wanted_letter, after the auto index when it is on. More
// than 250 records stop the program with the limit message.
void load_letter_group(Toolkit& tk, LetterGroups& groups, bool auto_index_on);
// Finds where the wanted letter's records really start, from the index entry of the letter or
// of the nearest earlier letter that has one, and writes the corrected entry ("AUTO INDEX",
// then "RE-INDEXING" at the bottom right while it does).
void auto_index(Toolkit& tk, LetterGroups& groups);

// The list entry text of a record: from unit, " »» ", to unit, blanks to 58 (at least one),
// category (CP437 bytes).
std::string list_entry_text(const data_record& record);

// The fatal stops, as their lines.
// The maintenance stop's lines; reason, when given, says what is wrong with the index beyond
// being out of date.
std::vector<std::string> maintenance_message(const std::string& data_file,
                                             std::string_view reason = {});
std::vector<std::string> group_limit_message(const std::string& data_file);

}  // namespace miv
