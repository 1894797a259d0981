#include "platform/files/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace miv {

bool standard_output_reached(std::ostream& out, std::string_view program, std::ostream& err) {
    // A write that failed before this call (one too large for the buffer goes straight to the
    // file) left its reason in errno, and the stream does nothing more that could change it.
    const int earlier = out ? 0 : errno;
    errno = 0;
    out.flush();
    const bool stream_failed = !out;
    int reason = errno;
    const bool c_stream_failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    if (reason == 0) reason = errno;
    if (!stream_failed && !c_stream_failed) return true;
    if (reason == 0) reason = earlier;
    if (reason == 0) reason = EIO;
    err << program << ": cannot write: " << std::strerror(reason) << '\n';
    err.flush();
    return false;
}

}  // namespace miv
