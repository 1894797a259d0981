// Only its own folder and system headers: allowed.
#pragma once

#include <boost/multiprecision/cpp_dec_float.hpp>

#include "platform/terminal/screen_model.h"
