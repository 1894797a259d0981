// DOS file names as the program splits them: base name and extension.
#pragma once

#include <string>

namespace miv {

// Splits name at the first "." of its last path component; base gets the text before it, ext
// the text after it. A name without "." there keeps all of it as base, gets the extension
// "dat", and is itself rewritten to base + ".dat". A folder's dot (../x.dat) is part of the
// base, so the index beside ../x.dat is ../x.ndx, the name MIVDAT gives it.
void split_file_name(std::string& name, std::string& base, std::string& ext);

}  // namespace miv
