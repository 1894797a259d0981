// Letter case as DOS knows it: ASCII letters only, every other byte (CP437 letters included)
// stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace miv::text {

std::string upper(std::string_view text);
std::string lower(std::string_view text);

}  // namespace miv::text
