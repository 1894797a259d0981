// A utility that draws windows: the check must refuse it.
#include "formats/data_record.h"
#include "screen/window_stack.h"
#include "tools/mivdat/mivdat.h"
