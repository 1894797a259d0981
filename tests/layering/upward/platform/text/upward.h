// A lower room of platform may not reach a higher one.
#pragma once

#include "platform/files/dos_files.h"
