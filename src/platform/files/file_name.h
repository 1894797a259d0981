// DOS file names as the program splits them: base name and extension.
#pragma once

#include <string>

namespace miv {

// Splits name at its first "."; base gets the text before it, ext the text after it. A name
// without "." keeps all of it as base, gets the extension "dat", and is itself rewritten to
// base + ".dat".
void split_file_name(std::string& name, std::string& base, std::string& ext);

}  // namespace miv
