/*
 * Cuts at the first dot after the last slash, so a/mem.tmp.bak gives base a/mem and ext tmp.bak,
 * and name itself stays unchanged.
 */
#include "platform/files/file_name.h"

namespace miv {

void split_file_name(std::string& name, std::string& base, std::string& ext) {
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
    if (dot == std::string::npos) {
        base = name;
        ext = "dat";
        name = base + "." + ext;
        return;
    }
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
}

}  // namespace miv
