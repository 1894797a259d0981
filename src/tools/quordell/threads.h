// How the sorter starts its threads. A thread that cannot start (std::system_error: the system
// has no room for another, under a limit of memory or of processes) is no failure: its work is
// done by the threads that did start, down to the calling thread alone.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace miv::quordell {

// A thread, joined when it goes. Its stack is 1 MB rather than the usual 8: the sorter's work
// goes a few frames deep, and sixteen stacks of 8 MB were most of what a limit on its memory
// (`ulimit -v`) left for the file itself.
class Thread {
public:
    static constexpr std::size_t kStack = std::size_t{1} << 20;
    Thread() = default;
    // Starts work; throws std::system_error when no thread can start.
    explicit Thread(std::function<void()> work);
    Thread(Thread&& other) noexcept;
    Thread& operator=(Thread&& other) noexcept;
    ~Thread() { join(); }
    void join();

private:
    std::unique_ptr<std::function<void()>> work_;  // nothing: no thread
    pthread_t id_{};
};

struct Threads {
    // Starts one thread running work; empty: Thread(work). Tests give one that fails.
    std::function<Thread(std::function<void()>)> start_thread;
};

// The threads worth running at once: one for each processor the process may run on (those it is
// pinned to, not all the machine's), fewer under a limit on its address space, of which their
// stacks take no more than a sixteenth.
std::size_t usable_cores();

// The threads started for one piece of work. A thread's exception is kept, not let out of it,
// and goes on from join.
class Crew {
public:
    explicit Crew(const Threads& threads, std::size_t expected = 0);
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;
    ~Crew();

    // work on a thread of its own, or false (work not run) when no thread could start or only
    // one may run; after one has failed, the crew starts no more.
    bool start(std::function<void()> work);
    std::size_t started() const { return started_.size(); }
    // Waits for every thread; the first exception one ended with is thrown here.
    void join();

private:
    const Threads& threads_;
    bool refused_ = false;
    std::mutex mutex_;
    std::exception_ptr failure_;
    std::vector<Thread> started_;  // last: joined before the rest goes
};

}  // namespace miv::quordell
