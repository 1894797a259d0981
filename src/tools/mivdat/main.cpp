// mivdat: the data index generator.
#include "tools/common/indexer_run.h"
#include "tools/mivdat/mivdat.h"

int main(int argc, char** argv) {
    return miv::indexer_main(argc, argv, "MIVDAT", miv::mivdat::run_mivdat);
}
