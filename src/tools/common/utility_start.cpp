/*
 * Reads the options ahead of a utility's file name and wraps its run in a common start and end.
 * read_options turns the tail into either a finished status or the remaining file part.
 * utility_process gives std::cout a buffer of its own for the run, and turns exhausted memory or a
 * lost report into status 1.
 */
#include "tools/common/utility_start.h"

#include <unistd.h>

#include <iostream>
#include <new>
#include <string>

#include "miv_version.h"
#include "platform/files/descriptor_output.h"
#include "platform/files/standard_output.h"
#include "platform/shell/interrupt_watch.h"
#include "platform/text/blanks.h"
#include "platform/text/letter_case.h"
#include "tools/common/file_failure.h"

namespace miv {

std::string utility_version(std::string_view program) {
    return std::string(program) + " " + version::kUtilities;
}

std::string version_line(std::string_view program) {
    return text::lower(program) + " " + version::kProgram;
}

TailOptions read_options(std::string_view tail, const UtilityTexts& texts, std::ostream& out,
                         std::ostream& err) {
    TailOptions options;
    std::string_view rest = trim_leading_blanks(tail);
    while (rest.starts_with('-') && rest != "-") {
        std::string_view option = rest.substr(0, rest.find(' '));
        // The option comes off before it is judged: where --cut is taken, "--cut -- -x.dat" sets
        // cut in the first round and leaves the loop in the second with "-x.dat" as the rest.
        rest = trim_leading_blanks(rest.substr(option.size()));
        if (option == "--") break;
        if (option == "-h" || option == "--help") {
            out << texts.usage;
            return {0, {}};
        }
        if (option == "-V" || option == "--version") {
            write_line(out, version_line(texts.program));
            return {0, {}};
        }
        // Without takes_cut this falls through to the unknown option error.
        if (option == "--cut" && texts.takes_cut) {
            options.cut = true;
            continue;
        }
        const std::string command = text::lower(texts.program);
        err << command << ": unknown option " << option << "\nTry '" << command << " --help'.\n";
        return {2, {}};
    }
    options.rest = rest;
    return options;
}

void report_out_of_memory(std::ostream& err, std::string_view program, std::string_view where) {
    err << text::lower(program) << ": out of memory";
    if (!where.empty()) err << "; " << where;
    err << '\n' << std::flush;
}

int utility_process(std::string_view program, const std::function<int()>& run) {
    hold_standard_descriptors();
    let_writes_fail();
    // The output's buffer too may be more memory than there is: said the same way.
    try {
        dos::DescriptorOutput output(STDOUT_FILENO);
        // Declared after output and so destroyed before it: std::cout has its old buffer back
        // before the one in use goes, on a return and on an exception alike.
        struct Restore {
            std::streambuf* saved;
            ~Restore() { std::cout.rdbuf(saved); }
        } restore{std::cout.rdbuf(&output)};
        int status = 1;
        // Caught inside too, so that the check of the output still follows a run that used up its
        // memory.
        try {
            status = run();
        } catch (const std::bad_alloc&) {
            report_out_of_memory(std::cerr, program);
            status = 1;
        }
        output.tell_failures();
        // A lost report outweighs the run's own status, even 2.
        if (!standard_output_reached(std::cout, text::lower(program), std::cerr)) return 1;
        return status;
    } catch (const std::bad_alloc&) {
        report_out_of_memory(std::cerr, program);
        return 1;
    }
}

}  // namespace miv
