#include "platform/shell/interrupt_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace miv {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A signal handler reaches nothing but static storage: the signal that came, and the handlers
// to put back.
struct WatchState {
    volatile std::sig_atomic_t signal = 0;
    struct sigaction previous[3];
};
WatchState g_watch;

void note_signal(int signal_number) {
    if (g_watch.signal == 0) g_watch.signal = signal_number;
}

}  // namespace

InterruptWatch::InterruptWatch() {
    g_watch.signal = 0;
    struct sigaction note {};
    note.sa_handler = note_signal;
    sigemptyset(&note.sa_mask);
    note.sa_flags = 0;  // no SA_RESTART: a keyboard read ends at once
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &note, &g_watch.previous[i]);
}

InterruptWatch::~InterruptWatch() {
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &g_watch.previous[i], nullptr);
}

int InterruptWatch::signal() const {
    return g_watch.signal;
}

void InterruptWatch::end_by_signal() const {
    const int signal_number = g_watch.signal;
    if (signal_number == 0) return;
    std::fflush(nullptr);
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

void hold_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number: fd itself, since the ones below it are open.
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) ::close(held);
    }
}

void let_writes_fail() {
    ::signal(SIGXFSZ, SIG_IGN);
    ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace miv
