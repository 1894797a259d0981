#include "shell/way_out.h"

#include <cstdio>
#include <exception>
#include <string>

#include "numbers/memory_cells.h"
#include "platform/shell/fatal_stop.h"
#include "platform/text/cp437.h"

namespace miv {
namespace {

// The stop's lines and the unsaved cells are errors: they go to stderr, which is the terminal
// as well unless the user sent it elsewhere.
void print_stop_lines(const FatalStop& stop) {
    for (const std::string& line : stop.lines()) {
        std::fputs(cp437_to_utf8(line).c_str(), stderr);
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}

// Said on the normal terminal, after the full screen is gone, so it cannot pass unseen.
void report_unsaved_memory(const Application& app) {
    if (!app.memory_unsaved) return;
    if (app.memory.file == MemoryFile::unreadable) {
        std::fputs(std::string(kMemoryNotRead).c_str(), stderr);
        std::fputc('\n', stderr);
    }
    std::fputs(std::string(kMemoryNotSaved).c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

int run_to_the_end(Terminal& terminal, Application& app,
                   const std::function<void(Application&)>& session) {
    // Every way out but EXIT (whose shut-down has saved them) keeps the memory cells here.
    const auto restore = [&terminal, &app] {
        save_memory_on_exit(app);
        terminal.restore();
    };
    int status = 0;
    try {
        session(app);
        terminal.restore();
    } catch (const FatalStop& stop) {
        restore();
        print_stop_lines(stop);
        status = 1;
    } catch (const TerminationRequested& request) {
        restore();
        status = 128 + request.signal_number;
    } catch (const std::exception& error) {
        restore();
        std::fprintf(stderr, "miv: %s\n", error.what());
        status = 1;
    }
    report_unsaved_memory(app);
    // Cells that could not be kept are a failure, whatever way MIV ended.
    if (app.memory_unsaved && status == 0) status = 1;
    return status;
}

}  // namespace miv
