// topgen: the reference index generator.
#include <iostream>

#include "platform/command_tail.h"
#include "tools/topgen/topgen.h"

int main(int argc, char** argv) {
    return miv::topgen::run_topgen(miv::command_tail(argc, argv), std::cout);
}
