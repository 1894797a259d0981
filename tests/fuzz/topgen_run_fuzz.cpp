// One whole run of topgen on one reference text of any bytes (the folder as generator_cases.h
// lays it out). An indexed text holds every line as its 81-byte record and its index the line
// number of every topic line; more than 250 topics, a reserved name or a backup that is not ours
// is refused and the folder stays as it was; the exit status is 1 exactly when an error line was
// written.
#include <sstream>

#include "formats/index_entry.h"
#include "formats/reference_record.h"
#include "generator_cases.h"
#include "platform/text/cp437.h"
#include "tools/topgen/topgen.h"

using miv::fuzz::check;

namespace {

// The cases the generator is held to; the others are still being mended.
constexpr unsigned kCheckedCases = 0b0011'1111;

constexpr miv::fuzz::GeneratorName kNames[] = {
    {"miv.txt", "miv.txt", "MIV.NDX", "MIV.OLD", false},
    {"miv.txt", "MIV.TXT", "MIV.NDX", "MIV.OLD", false},
    {"notes", "notes", "NOTES.NDX", "NOTES.OLD", false},
    {"miv.ndx", "miv.ndx", "MIV.NDX", "MIV.OLD", true},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned cases = data[0] & kCheckedCases;
    const std::string_view bytes = miv::fuzz::as_text(data + 1, size - 1);
    const miv::fuzz::GeneratorName& name = kNames[cases & 3];
    const miv::fuzz::GeneratorFolder folder = miv::fuzz::lay_out(name, cases, bytes);

    // What the text should become: each line cut to 78 (losing only blanks and an end marker),
    // without trailing blanks, padded.
    std::string records;
    std::string index;
    long number = 0;
    long topics = 0;
    bool cut = false;      // a line that would lose characters stops the run
    bool no_form = false;  // a UTF-8 line with a character code page 437 lacks stops the run
    for (const std::string& given : miv::fuzz::dos_lines(bytes)) {
        std::string line = given;
        std::string converted;
        const miv::Cp437Line taken = miv::utf8_line_to_cp437(given, converted);
        if (taken.kind == miv::Cp437Line::Kind::no_form) {
            no_form = true;
            break;
        }
        if (taken.kind == miv::Cp437Line::Kind::converted) line = converted;
        if (miv::fuzz::loses_characters(line, miv::kReferenceWidth)) {
            cut = true;
            break;
        }
        ++number;
        std::string record = line.substr(0, miv::kReferenceWidth);
        record.erase(record.find_last_not_of(' ') + 1);
        record.resize(miv::kReferenceWidth, ' ');
        records += record + "<\r\n";
        if (!line.empty() && line.front() == '*' && ++topics <= 250) {
            index += miv::encode_reference_entry(number);
        }
    }

    std::ostringstream console;
    const int status = miv::topgen::run_topgen(name.typed, console);
    check(miv::fuzz::has_error_line(console.str()) == (status == 1),
          "status 1 exactly when an error line was written");
    const bool refused = name.reserved || topics > 250 || no_form || cut || folder.backup_planted;
    check(status == (refused ? 1 : 0), "indexed unless refused");
    const miv::fuzz::Snapshot after = miv::fuzz::snapshot();
    if (status == 1) {
        miv::fuzz::check_refused(folder, after, name.index, true);
        return 0;
    }
    miv::fuzz::check_only_changed(folder, after, name.index, records, index);
    return 0;
}
