// quordell: sorts a text file in place by its upper-cased lines.
#include <iostream>

#include "platform/shell/command_tail.h"
#include "platform/shell/interrupt_watch.h"
#include "tools/common/utility_start.h"
#include "tools/quordell/quordell.h"

int main(int argc, char** argv) {
    std::string tail = miv::command_tail(argc, argv);
    if (miv::answer_help_or_version(
            tail,
            "usage: quordell [filename]\n"
            "Sorts the lines of a text file in place, in the order of their text in\n"
            "upper case. Without a file name it asks for one. While it sorts, the file\n"
            "is kept under its name before the first \".\" with \".old\"; a file of that\n"
            "name is never replaced.\n",
            miv::utility_version("QUORDELL"), std::cout)) {
        return 0;
    }
    // Ctrl+C and kill stop the sort at its next step, which leaves the folder as it was.
    miv::InterruptWatch watch;
    int status =
        miv::quordell::run_quordell(tail, std::cin, std::cout, miv::quordell::MergeMethod::fast,
                                    [&] { return watch.signal() != 0; });
    if (status != 0) watch.end_by_signal();
    return status;
}
