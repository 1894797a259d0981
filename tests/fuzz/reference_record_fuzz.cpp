// The reference text and its topic index as the viewer reads them, from any bytes: a record is
// its 78 characters or the end of the text, a topic holds at most 250 lines, and a broken file
// ends in the maintenance stop, never in a fault. A text in fixed form reads back line by line.
#include <algorithm>
#include <string>

#include "formats/fixed_record_file.h"
#include "formats/reference_record.h"
#include "fuzz_support.h"
#include "platform/shell/fatal_stop.h"
#include "reference/reference_text.h"

using miv::fuzz::check;

namespace {

void read_every_record(const miv::FixedRecordFile& text) {
    const long count = static_cast<long>(text.record_count());
    for (long n = -1; n <= count + 1; ++n) {
        try {
            const miv::ReferenceRecord record = miv::read_reference_record(text, n, "miv.txt");
            check(record.end_of_text == (n < 1 || n > count), "the end of the text is past it");
            check(record.end_of_text || record.text.size() == miv::kReferenceWidth,
                  "a record is its 78 characters");
        } catch (const miv::FatalStop& stop) {
            check(!stop.lines().empty(), "a stop says why");
        }
    }
}

void read_every_topic() {
    const miv::ReferenceNames names;
    try {
        const std::vector<std::string> titles = miv::read_topic_titles(names);
        check(titles.size() <= miv::kMaxWindowRecords, "at most 250 topics");
        // The first topics, the last and the one past it: each opens the files anew per line.
        const long count = static_cast<long>(titles.size());
        for (long k = 1; k <= count + 1; k = k < 4 ? k + 1 : std::max(k + 1, count)) {
            const miv::Topic topic = miv::read_topic(names, k);
            check(topic.lines.size() <= miv::kMaxWindowRecords, "at most 250 lines a topic");
        }
    } catch (const miv::FatalStop& stop) {
        check(!stop.lines().empty(), "a stop says why");
    }
}

}  // namespace

// The first two bytes give the length of the index; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view rest = miv::fuzz::as_text(data + 2, size - 2);
    const std::size_t index_size = std::min<std::size_t>(data[0] | data[1] << 8, rest.size());
    const std::string_view index = rest.substr(0, index_size);
    const std::string_view text = rest.substr(index_size);

    miv::fuzz::FuzzFolder::enter();
    miv::fuzz::put("miv.ndx", index);
    miv::fuzz::put("miv.txt", text);
    if (auto file = miv::FixedRecordFile::open("miv.txt", miv::kReferenceWidth)) {
        read_every_record(*file);
    }
    read_every_topic();

    // The same lines in fixed form: each record is its line, and the form is kept when encoded
    // again.
    std::vector<std::string> lines = miv::fuzz::dos_lines(text);
    if (lines.size() > 40) lines.resize(40);  // every record read opens the file
    std::string fixed;
    for (const std::string& line : lines) {
        const std::string record = miv::encode_reference_line(line);
        check(record.size() == miv::kReferenceRecordLength &&
                  record.compare(miv::kReferenceWidth, 3, "<\r\n") == 0,
              "a fixed line has its length and marker");
        check(miv::encode_reference_line(record.substr(0, miv::kReferenceWidth + 1)) == record,
              "a fixed line stays as it is");
        fixed += record;
    }
    miv::fuzz::put("miv.txt", fixed);
    auto file = miv::FixedRecordFile::open("miv.txt", miv::kReferenceWidth);
    check(file.has_value(), "the fixed text opens");
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        const miv::ReferenceRecord record =
            miv::read_reference_record(*file, static_cast<long>(n), "miv.txt");
        check(!record.end_of_text &&
                  record.text ==
                      miv::encode_reference_line(lines[n - 1]).substr(0, miv::kReferenceWidth),
              "a fixed text reads back line by line");
    }
    check(miv::read_reference_record(*file, static_cast<long>(lines.size()) + 1, "miv.txt")
              .end_of_text,
          "the fixed text ends after its last line");
    return 0;
}
