// mivdat: the data index generator.
#include <iostream>

#include "platform/command_tail.h"
#include "tools/mivdat/mivdat.h"

int main(int argc, char** argv) {
    return miv::mivdat::run_mivdat(miv::command_tail(argc, argv), std::cout);
}
