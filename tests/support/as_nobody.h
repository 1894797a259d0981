// Permissions do not bind root: a test of a file that may not be read runs its body as the
// user nobody when the tests run as root, in a child process whose failures are its exit status.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace miv {

inline constexpr uid_t kNobody = 65534;

// Runs body here, or as nobody in a child when root runs the tests; true when it raised no
// failure. The folder and the files body needs must be open to nobody.
template <class Body>
bool run_bound_by_permissions(Body body) {
    if (::geteuid() != 0) {
        body();
        return !::testing::Test::HasFailure();
    }
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const bool as_nobody = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        if (as_nobody) body();
        ::_exit(as_nobody && !::testing::Test::HasFailure() ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace miv
