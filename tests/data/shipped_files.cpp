/*
 * Runs shipped data files through the utilities and splits their bytes into lines for the tests. A
 * prepare call writes the source file into a temporary folder, runs the tools on it in-process,
 * and gathers their console text, the resulting file and its index into one value. If the source
 * cannot be written there, the value comes back empty and not succeeded.
 */
#include "data/shipped_files.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/files/dos_files.h"
#include "support/temp_dir.h"
#include "tools/mivdat/mivdat.h"
#include "tools/quordell/quordell.h"
#include "tools/topgen/topgen.h"

namespace miv::shipped {

namespace {

std::string read_file(const std::string& path) {
    // Binary mode keeps CR LF and high bytes as stored. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string base_name(const std::string& name) {
    // Cuts at the first dot, so metric.dat gives metric; with no dot the whole name stays.
    return name.substr(0, name.find('.'));
}

}  // namespace

std::string read_source(const std::string& name) {
    return read_file(MIV_SOURCE_DIR "/data/" + name);
}

std::string read_built(const std::string& name) {
    return read_file(MIV_BINARY_DIR "/data/" + name);
}

Prepared prepare_table(const std::string& name) {
    TempDir dir;
    Prepared prepared;
    if (!dos::write_bytes(name, read_source(name))) return prepared;
    std::ostringstream console;
    std::istringstream no_answer;
    // mivdat runs only if quordell returned 0, because && stops at the first failure. The files
    // are read back either way.
    prepared.succeeded = quordell::run_quordell(name, no_answer, console) == 0 &&
                         mivdat::run_mivdat(name, console) == 0;
    prepared.console = console.str();
    prepared.text = dos::read_bytes(name).value_or("");
    prepared.index = dos::read_bytes(base_name(name) + ".ndx").value_or("");
    return prepared;
}

Prepared prepare_reference(const std::string& name) {
    TempDir dir;
    Prepared prepared;
    if (!dos::write_bytes(name, read_source(name))) return prepared;
    std::ostringstream console;
    prepared.succeeded = topgen::run_topgen(name, console) == 0;
    prepared.console = console.str();
    prepared.text = dos::read_bytes(name).value_or("");
    prepared.index = dos::read_bytes(base_name(name) + ".ndx").value_or("");
    return prepared;
}

std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : bytes) {
        if (c == '\n') {
            // A CR goes only when it stands right before the LF, so a bare LF ends a line just as
            // well.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // A last line without LF still counts, while a final LF adds no empty line.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> error_lines(const std::string& console) {
    std::vector<std::string> found;
    for (const auto& line : lines_of(console)) {
        if (line.find("Error >") != std::string::npos ||
            line.find("error >") != std::string::npos ||
            line.find("250 max exceeded") != std::string::npos)
            found.push_back(line);
    }
    return found;
}

}  // namespace miv::shipped
