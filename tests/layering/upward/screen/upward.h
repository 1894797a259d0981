// A toolkit header that reaches up into the numbers: the check must refuse it.
#pragma once

#include <string>

#include "numbers/memory_cells.h"
#include "platform/terminal/keyboard.h"
#include "screen/toolkit.h"
