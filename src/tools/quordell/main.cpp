// quordell: sorts a text file in place by its upper-cased lines.
#include <iostream>

#include "platform/shell/command_tail.h"
#include "platform/shell/interrupt_watch.h"
#include "tools/common/utility_start.h"
#include "tools/quordell/quordell.h"

int main(int argc, char** argv) {
    // Ctrl+C and kill stop the sort at its next step, which leaves the folder as it was.
    miv::InterruptWatch watch;
    int status = miv::utility_process("QUORDELL", [&] {
        return miv::quordell::run_quordell(miv::command_tail(argc, argv), std::cin, std::cout,
                                           std::cerr, miv::quordell::MergeMethod::fast,
                                           [&] { return watch.signal() != 0; });
    });
    if (status != 0) watch.end_by_signal();
    return status;
}
