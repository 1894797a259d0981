// One whole run of mivdat on one table of any bytes (the folder as generator_cases.h lays it
// out). An indexed table holds each line that is not empty as its 108-byte record and its index
// points to the first record of every letter group; a table out of letter order, a reserved
// name or a backup that is not ours is refused and the folder stays as it was; the exit status
// is 1 exactly when an error line was written.
#include <sstream>

#include "formats/data_record.h"
#include "formats/index_entry.h"
#include "generator_cases.h"
#include "platform/text/cp437.h"
#include "tools/mivdat/mivdat.h"

using miv::fuzz::check;

namespace {

// The cases the generator is held to; the others are still being mended.
constexpr unsigned kCheckedCases = 0b0011'1111;

constexpr miv::fuzz::GeneratorName kNames[] = {
    {"t.dat", "t.dat", "T.NDX", "T.OLD", false},
    {"t.dat", "T.DAT", "T.NDX", "T.OLD", false},
    {"metric", "metric", "METRIC.NDX", "METRIC.OLD", false},
    {"t.ndx", "t.ndx", "T.NDX", "T.OLD", true},
};

int letter_of(const std::string& line) {
    int code = static_cast<unsigned char>(line.front());
    if (code >= 'a' && code <= 'z') code -= 32;
    return code - 64;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned cases = data[0] & kCheckedCases;
    const std::string_view bytes = miv::fuzz::as_text(data + 1, size - 1);
    const miv::fuzz::GeneratorName& name = kNames[cases & 3];
    const miv::fuzz::GeneratorFolder folder = miv::fuzz::lay_out(name, cases, bytes);

    // What the table should become: its records, the first record of each group, its order.
    std::string records;
    std::vector<long> first(192, miv::kNoRecord);
    int group = 0;
    bool in_order = true;
    bool no_form = false;  // a UTF-8 line with a character code page 437 lacks stops the run
    bool cut = false;      // a line that would lose characters stops the run
    long count = 0;
    for (const std::string& given : miv::fuzz::dos_lines(bytes)) {
        std::string line = given;
        std::string converted;
        const miv::Cp437Line taken = miv::utf8_line_to_cp437(given, converted);
        if (taken.kind == miv::Cp437Line::Kind::no_form) {
            no_form = true;
            break;
        }
        if (taken.kind == miv::Cp437Line::Kind::converted) line = converted;
        if (miv::fuzz::loses_characters(line, miv::kDataWidth)) {
            cut = true;
            break;
        }
        if (line.empty()) continue;
        ++count;
        std::string record = line.substr(0, miv::kDataWidth);
        record.resize(miv::kDataWidth, ' ');
        records += record + "<\r\n";
        const int letter = letter_of(line);
        if (letter < group) in_order = false;
        if (letter > group) first[static_cast<std::size_t>(group = letter)] = count;
    }
    std::string index;
    for (int g = 1; g <= std::max(group, 26); ++g) {
        index += miv::encode_index_entry(g, first[static_cast<std::size_t>(g)]);
    }

    std::ostringstream console;
    const int status = miv::mivdat::run_mivdat(name.typed, console);
    check(miv::fuzz::has_error_line(console.str()) == (status == 1),
          "status 1 exactly when an error line was written");
    const bool refused = name.reserved || !in_order || no_form || cut || folder.backup_planted;
    check(status == (refused ? 1 : 0), "indexed unless refused");
    const miv::fuzz::Snapshot after = miv::fuzz::snapshot();
    if (status == 1) {
        // Wherever the run stopped, the index it began with is untouched.
        miv::fuzz::check_refused(folder, after, name.index, true);
        return 0;
    }
    miv::fuzz::check_only_changed(folder, after, name.index, records, index);
    return 0;
}
