// The folder a whole run of mivdat or topgen starts in, chosen by the first byte of an input:
// bits 0-1 the name (its case on disk and as typed, a name without extension, a name the run
// keeps for its own files), bit 2 an index already there, bit 3 a second file whose name differs
// only in case, bit 4 a file that already has the backup's name, bit 5 the file reached through a
// link.
#pragma once

#include <string>

#include "fuzz_support.h"
#include "platform/text/letter_case.h"

namespace miv::fuzz {

struct GeneratorName {
    const char* typed;
    const char* on_disk;
    const char* index;  // the index name, upper-cased as the run derives it
    const char* backup;
    bool reserved;  // one of the run's own names: refused
};

struct GeneratorFolder {
    std::string input;   // the file the typed name reaches
    std::string holder;  // the file that holds its bytes: the input, or the file it links to
    bool backup_planted = false;
    Snapshot before;
};

constexpr std::string_view kOldIndex = "an index of another day\r\n";
constexpr std::string_view kOtherFile = "zed\r\nann\r\n";

inline std::string other_case(const std::string& name) {
    std::string upper = text::upper(name);
    return upper != name ? upper : text::lower(name);
}

// Lays out the folder; the typed name reaches its exact file first, else its case-blind match.
inline GeneratorFolder lay_out(const GeneratorName& name, unsigned cases, std::string_view bytes) {
    FuzzFolder::enter();
    GeneratorFolder folder;
    // The second file takes whichever of the two names the typed one does not reach first.
    const std::string other = other_case(name.on_disk);
    folder.input = (cases & 8) && other == name.typed ? other : name.on_disk;
    if (cases & 8) put(folder.input == other ? name.on_disk : other, kOtherFile);
    folder.holder = folder.input;
    if (cases & 32) {
        folder.holder = "real.file";
        std::filesystem::create_symlink(folder.holder, folder.input);
    }
    put(folder.holder, bytes);
    if ((cases & 4) && !dos::exists(name.index)) put(text::lower(name.index), kOldIndex);
    // The backup goes beside the file that holds the bytes, named after it.
    const std::string backup = cases & 32 ? "real.old" : text::lower(name.backup);
    if ((cases & 16) && !dos::exists(backup)) {
        put(backup, "the only copy\r\n");
        folder.backup_planted = true;
    }
    folder.before = snapshot();
    return folder;
}

// Cutting the line to its columns would lose more than blanks and the "<" that ends a record.
inline bool loses_characters(const std::string& line, std::size_t columns) {
    if (line.size() <= columns) return false;
    std::string_view rest = std::string_view(line).substr(columns);
    if (rest.front() == '<') rest.remove_prefix(1);
    return rest.find_first_not_of(' ') != std::string_view::npos;
}

// The one entry of a snapshot whose name is this one in any case, or nothing.
inline const std::string* find_any_case(const Snapshot& files, const std::string& name) {
    const std::string* found = nullptr;
    for (const auto& [entry, bytes] : files) {
        if (text::upper(entry) == text::upper(name)) {
            check(found == nullptr, "one index, in one case");
            found = &bytes;
        }
    }
    return found;
}

// After a run that rewrote the input and wrote the index: these two changed, and nothing else
// did or was left behind.
inline void check_only_changed(const GeneratorFolder& folder, const Snapshot& after,
                               const std::string& index, const std::string& text,
                               const std::string& index_bytes) {
    Snapshot expected = folder.before;
    expected[folder.holder] = text;
    std::string index_entry = text::lower(index);
    for (const auto& [entry, bytes] : folder.before) {
        if (text::upper(entry) == text::upper(index)) index_entry = entry;
    }
    expected[index_entry] = index_bytes;
    check(after.count(folder.holder) == 1 && after.at(folder.holder) == text,
          "the input is rewritten in its fixed form");
    if (folder.holder != folder.input) {
        check(after.count(folder.input) == 1 &&
                  after.at(folder.input) == folder.before.at(folder.input),
              "a link stays a link");
    }
    check(after.count(index_entry) == 1 && after.at(index_entry) == index_bytes,
          "the index holds the groups of the rewritten file");
    check(after == expected, "every other file stays, and nothing of the run is left");
}

// A refused run: every file stays as it was, perhaps but the index.
inline void check_refused(const GeneratorFolder& folder, const Snapshot& after,
                          const std::string& index, bool index_too) {
    Snapshot kept = after;
    Snapshot was = folder.before;
    if (!index_too) {
        std::erase_if(kept,
                      [&](const auto& e) { return text::upper(e.first) == text::upper(index); });
        std::erase_if(was,
                      [&](const auto& e) { return text::upper(e.first) == text::upper(index); });
    }
    check(kept == was, "a refused run leaves the folder as it was");
}

}  // namespace miv::fuzz
