// topgen: the reference index generator.
#include <clocale>
#include <iostream>

#include "platform/shell/command_tail.h"
#include "platform/text/console_charset.h"
#include "tools/topgen/topgen.h"

int main(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "");  // the console's character set, for the titles and letters
    return miv::topgen::run_topgen(miv::command_tail(argc, argv), std::cout,
                                   miv::console_charset());
}
