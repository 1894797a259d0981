// topgen: the reference index generator.
#include "tools/common/indexer_run.h"
#include "tools/topgen/topgen.h"

int main(int argc, char** argv) {
    return miv::indexer_main(argc, argv, "TOPGEN", miv::topgen::run_topgen);
}
