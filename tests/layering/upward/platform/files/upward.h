// The files room never looks at the terminal, though both sit above text.
#pragma once

#include "platform/terminal/screen_model.h"
