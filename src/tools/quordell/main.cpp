// quordell: sorts a text file in place by its upper-cased lines.
#include <iostream>

#include "platform/command_tail.h"
#include "tools/quordell/quordell.h"

int main(int argc, char** argv) {
    std::string tail = miv::command_tail(argc, argv);
    if (miv::asks_for_help(tail)) {
        std::cout << "usage: quordell [filename]\n"
                     "Sorts the lines of a text file in place, in the order of their text in\n"
                     "upper case. Without a file name it asks for one.\n";
        return 0;
    }
    if (miv::asks_for_version(tail)) {
        std::cout << "V1.4\n";
        return 0;
    }
    return miv::quordell::run_quordell(tail, std::cin, std::cout);
}
