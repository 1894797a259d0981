/*
 * Answers help, version and a missing file name in that order, each ending the start without
 * names, and otherwise prints the title and derives the work file names.
 */
#include "formats/generator_start.h"

#include <string>

#include "platform/command_tail.h"

namespace miv {

void write_line(std::ostream& out, std::string_view line) {
    out << line << '\n';
}

std::optional<WorkFileNames> start_generator(std::string_view tail, const GeneratorTexts& texts,
                                             std::ostream& out, int& status) {
    const std::string version = std::string(texts.program) + " V1.4";
    // No names with status 0 means the request was answered; with status 1 it is an error, so a
    // caller needs both results.
    status = 0;
    if (asks_for_help(tail)) {
        out << texts.usage;
        return std::nullopt;
    }
    if (asks_for_version(tail)) {
        write_line(out, version);
        return std::nullopt;
    }
    std::string given = tail_file_name(tail);
    if (given.empty()) {
        write_line(out, " ");
        write_line(out, "Error > no file specified.");
        write_line(out, " ");
        write_line(out, "example:  C:>" + std::string(texts.program) + " filename.ext");
        status = 1;
        return std::nullopt;
    }
    write_line(out, " ");
    write_line(out, version + std::string(texts.purpose));
    write_line(out, " ");
    WorkFileNames names = work_file_names(given);
    // Checked after the title is out, so the refusal appears below it, set off by the generator's
    // own spacer line.
    if (names_collide(names)) {
        write_line(out, texts.spacer);
        write_line(out, "Error > file name is reserved for work files: " + given);
        status = 1;
        return std::nullopt;
    }
    return names;
}

}  // namespace miv
