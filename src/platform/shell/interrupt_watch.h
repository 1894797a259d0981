// Lets a long run of a utility stop at its next safe point when it is interrupted, so that it
// can tidy up first: while an InterruptWatch lives, SIGINT, SIGTERM and SIGHUP only note that
// they came (a read from the keyboard returns at once instead of going on waiting).
#pragma once

namespace miv {

class InterruptWatch {
public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // The signal that came, 0 while none has.
    int signal() const;
    // Ends the process by the signal that came, as it would have ended without the watch (the
    // shell then knows it was interrupted); returns when none came.
    void end_by_signal() const;
};

// For the rest of the process, a write past the file size limit (SIGXFSZ) or into a pipe that
// nobody reads any more (SIGPIPE) fails with its reason, EFBIG or EPIPE, instead of ending the
// process where it stands: a utility then clears its work files away and says what failed.
void let_writes_fail();

// A standard descriptor (0, 1, 2) that the process was started without (`>&-`) is held on
// /dev/null, read-only so that a write to it fails: a file the run opens never takes its number,
// so a report line never lands in a file being written.
void hold_standard_descriptors();

}  // namespace miv
