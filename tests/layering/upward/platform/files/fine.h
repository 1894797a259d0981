// Only a room below and system headers: allowed.
#pragma once

#include <boost/multiprecision/cpp_dec_float.hpp>

#include "platform/text/cp437.h"
