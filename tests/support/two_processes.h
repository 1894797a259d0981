// Two processes that do the same thing at the same moment: each child runs its ready step, waits
// until both are ready and the parent has run between (a file removed, say), then runs its step
// at once. A child's result is its exit status, as a child may not report to GoogleTest.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>

namespace miv {

// ready(i) and act(i) for the children i = 0 and 1; true when both steps of both were true.
inline bool run_two_behind_a_barrier(
    const std::function<bool(int)>& ready, const std::function<bool(int)>& act,
    const std::function<void()>& between = [] {}) {
    int ready_pipe[2];
    int barrier[2];
    if (::pipe(ready_pipe) != 0) return false;
    if (::pipe(barrier) != 0) return false;
    std::array<pid_t, 2> children{};
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        if (children[i] < 0) return false;
        if (children[i] == 0) {
            ::close(ready_pipe[0]);
            ::close(barrier[1]);
            const bool was_ready = ready(i);
            const char byte = was_ready ? 'y' : 'n';
            bool ok = ::write(ready_pipe[1], &byte, 1) == 1 && was_ready;
            char none = 0;
            // Released when the parent closes its end: both read the end of the pipe at once.
            ok = ::read(barrier[0], &none, 1) == 0 && ok;
            ok = act(i) && ok;
            ::_exit(ok ? 0 : 1);
        }
    }
    ::close(ready_pipe[1]);
    ::close(barrier[0]);
    bool all_ready = true;
    for (int i = 0; i < 2; ++i) {
        char byte = 0;
        all_ready = ::read(ready_pipe[0], &byte, 1) == 1 && byte == 'y' && all_ready;
    }
    ::close(ready_pipe[0]);
    if (all_ready) between();
    ::close(barrier[1]);
    bool all_ok = all_ready;
    for (const pid_t child : children) {
        int status = 0;
        all_ok = ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                 WEXITSTATUS(status) == 0 && all_ok;
    }
    return all_ok;
}

}  // namespace miv
