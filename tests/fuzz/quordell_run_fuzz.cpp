// One whole run of quordell on one file of any bytes, in an otherwise known folder. A sorted
// file keeps every line it had (the same multiset, in the order of their upper-cased text, each
// ended by CR LF); every other file stays as it was; nothing of the run is left behind; a refused
// file is left alone; and the exit status is 1 exactly when an error line was written.
//
// The first byte chooses the case: bits 0-2 the name (its case on disk and as typed, a name
// without extension, a work-file name, ...), bit 3 the merge method, bit 4 a file that already
// has the backup's name, bit 5 the other merge method too (both must give the same bytes),
// bit 6 a second file whose name differs only in case, bit 7 the file reached through a link.
#include <algorithm>
#include <sstream>

#include "fuzz_support.h"
#include "platform/text/letter_case.h"
#include "tools/quordell/quordell.h"
#include "tools/quordell/work_files.h"

using miv::fuzz::check;
namespace quordell = miv::quordell;

namespace {

// The cases the sorter is held to.
constexpr unsigned kCheckedCases = 0b1111'1111;

struct Name {
    const char* typed;
    const char* on_disk;
    bool refused;  // a name the sorter must not sort
};

constexpr Name kNames[] = {
    {"t.txt", "t.txt", false},
    {"t.txt", "T.TXT", false},
    {"BIG.CSV", "big.csv", false},
    {"notes", "notes", false},
    {"sortdata.1", "sortdata.1", true},
    {"a.b.c", "a.b.c", false},
    {"longername.txt", "longername.txt", false},
    {"t.old", "t.old", false},
};

constexpr std::string_view kOtherFile = "zed\r\nann\r\n";  // changes when sorted

unsigned char key_byte(char c) {
    auto b = static_cast<unsigned char>(c);
    return b >= 'a' && b <= 'z' ? static_cast<unsigned char>(b - 32) : b;
}

bool key_less(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return key_byte(x) < key_byte(y); });
}

std::string other_case(std::string name) {
    std::string upper = miv::text::upper(name);
    return upper != name ? upper : miv::text::lower(name);
}

struct Run {
    int status;
    std::string console;
};

Run run(std::string_view typed, quordell::MergeMethod method) {
    std::istringstream keyboard;
    std::ostringstream console;
    int status = quordell::run_quordell(typed, keyboard, console, method);
    return {status, console.str()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned cases = data[0] & kCheckedCases;
    const std::string_view bytes = miv::fuzz::as_text(data + 1, size - 1);
    const Name& name = kNames[cases & 7];
    const auto method = cases & 8 ? quordell::MergeMethod::chain : quordell::MergeMethod::fast;

    miv::fuzz::FuzzFolder::enter();
    // The file the typed name reaches: the exact name when there is one, else the case-blind
    // match; the second file takes the other name.
    const std::string other = other_case(name.on_disk);
    const std::string sorted = (cases & 64) && other == name.typed ? other : name.on_disk;
    if (cases & 64) miv::fuzz::put(sorted == other ? name.on_disk : other, kOtherFile);
    std::string holder = sorted;  // the file that holds the bytes
    if (cases & 128) {
        holder = "target.dat";
        std::filesystem::create_symlink(holder, sorted);
    }
    miv::fuzz::put(holder, bytes);
    // A file of the backup's name may be the only copy an interrupted run left: never ours. The
    // backup goes beside the file that holds the bytes, named after it.
    bool backup_planted = false;
    const std::string backup = quordell::backup_path(holder).string();
    if ((cases & 16) && !miv::dos::exists(backup)) {
        miv::fuzz::put(backup, "the only copy\r\n");
        backup_planted = true;
    }
    std::vector<std::string> lines = miv::fuzz::dos_lines(bytes);
    const miv::fuzz::Snapshot before = miv::fuzz::snapshot();

    const Run first = run(name.typed, method);
    check(miv::fuzz::has_error_line(first.console) == (first.status == 1),
          "status 1 exactly when an error line was written");
    check(first.status == 0 || first.status == 1, "status 0 or 1");
    const miv::fuzz::Snapshot after = miv::fuzz::snapshot();
    // With nothing to sort, the backup is never needed.
    const bool refused = name.refused || (backup_planted && !lines.empty());
    check(first.status == (refused ? 1 : 0), "sorted unless the name or the backup is refused");
    if (first.status == 1) {
        check(after == before, "a refused run leaves the folder as it was");
        return 0;
    }

    // Sorted: only the holder's bytes changed.
    miv::fuzz::Snapshot expected_rest = before;
    miv::fuzz::Snapshot rest = after;
    expected_rest.erase(holder);
    check(rest.count(holder) == 1, "the sorted file is in place");
    const std::string result = rest[holder];
    rest.erase(holder);
    check(rest == expected_rest, "every other file stays, and nothing of the run is left");

    if (lines.empty()) {
        check(result == bytes, "a file without lines stays as it is");
        return 0;
    }
    const std::vector<std::string> out = miv::fuzz::dos_lines(result);
    check(std::is_sorted(out.begin(), out.end(), key_less), "in the order of the upper-cased text");
    std::string joined;
    for (const std::string& line : out) joined += line + "\r\n";
    check(result == joined, "every line ends with CR LF");
    std::vector<std::string> kept = out;
    std::sort(kept.begin(), kept.end());
    std::sort(lines.begin(), lines.end());
    check(kept == lines, "every line is kept, none is added");

    if (cases & 32) {
        miv::fuzz::put(holder, bytes);
        const auto other = method == quordell::MergeMethod::chain ? quordell::MergeMethod::fast
                                                                  : quordell::MergeMethod::chain;
        const Run second = run(name.typed, other);
        check(second.status == 0, "the other merge sorts it too");
        check(miv::dos::read_bytes(holder).value_or("") == result,
              "both merge methods give the same file");
    }
    return 0;
}
