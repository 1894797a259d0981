// mivdat: the data index generator.
#include <clocale>
#include <iostream>

#include "platform/shell/command_tail.h"
#include "platform/text/console_charset.h"
#include "tools/mivdat/mivdat.h"

int main(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "");  // the console's character set, for the titles and letters
    return miv::mivdat::run_mivdat(miv::command_tail(argc, argv), std::cout,
                                   miv::console_charset());
}
