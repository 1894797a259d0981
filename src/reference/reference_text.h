// Reading the reference text and its topic index for the viewer. Both files are read by record
// number, and every record read is checked for its marker: a text edited after TOPGEN ran has
// records that moved, and the viewer must not show lines of the wrong topic.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/fixed_record_file.h"

namespace miv {

// The window lists hold at most this many topics, and this many lines of one topic.
inline constexpr std::size_t kMaxWindowRecords = 250;

struct ReferenceNames {
    std::string text = "miv.txt";
    std::string index = "miv.ndx";
    std::string folder;  // where a missing text belongs, as the message names it
};

struct ReferenceRecord {
    std::string text;  // columns 1-78; empty at the end of the text
    bool end_of_text = false;
};

// Record number of the text. A number past the end, or no record number at all, is the end of
// the text; a record without its marker stops the program with the maintenance message.
ReferenceRecord read_reference_record(const FixedRecordFile& text, long number,
                                      std::string_view text_name);

// The reference maintenance stop: tells the user to run TOPGEN on the text, and, when given,
// what is wrong beyond the index being out of date.
[[noreturn]] void stop_for_reference_maintenance(std::string_view text_name,
                                                 std::string_view reason = {});

// The title of every topic, in index order, from the index read as text lines. An entry that
// holds no record number has a blank title. Stops with the maintenance message when the index
// is missing, an entry points past the end of the text or a record moved, and with "(ref.1)"
// past 250 topics. The caller has checked that the text exists.
std::vector<std::string> read_topic_titles(const ReferenceNames& names);

struct Topic {
    std::string title;               // columns 2-78 of its first record; blank past the end
    std::vector<std::string> lines;  // its body, up to the next topic line or the end
};

// Topic number k (from 1) of the index read by record number. Stops as read_topic_titles does,
// and with "(ref.2)" past 250 body lines.
Topic read_topic(const ReferenceNames& names, long k);

}  // namespace miv
