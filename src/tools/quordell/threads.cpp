/*
 * Runs work on POSIX threads with a small fixed stack and judges how many are worth starting. A
 * Crew wraps each piece of work so that its exception is held back, starts it through the caller's
 * starter or a plain Thread, and hands the first exception on from join. Once a start is refused,
 * the caller is told to do the work itself.
 */
#include "tools/quordell/threads.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

namespace miv::quordell {

std::size_t usable_cores() {
    std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        cores = static_cast<std::size_t>(std::max(1, CPU_COUNT(&set)));
    }
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        // With a limit of 256 MB, a sixteenth is 16 MB, room for 16 stacks of 1 MB. Below 16 MB
        // this comes to 0, which the last line raises to 1.
        cores = std::min<std::size_t>(cores, limit.rlim_cur / 16 / Thread::kStack);
    }
    return std::max<std::size_t>(cores, 1);
}

namespace {

extern "C" void* run_work(void* work) {
    (*static_cast<std::function<void()>*>(work))();
    return nullptr;
}

}  // namespace

// The work lives on the heap because the running thread holds its bare address, which must stay
// the same when the Thread object is moved.
Thread::Thread(std::function<void()> work)
    : work_(std::make_unique<std::function<void()>>(std::move(work))) {
    pthread_attr_t attr;
    int error = ::pthread_attr_init(&attr);
    if (error == 0) error = ::pthread_attr_setstacksize(&attr, kStack);
    pthread_t id{};
    if (error == 0) error = ::pthread_create(&id, &attr, run_work, work_.get());
    ::pthread_attr_destroy(&attr);
    if (error != 0) {
        work_.reset();
        throw std::system_error(error, std::system_category(), "cannot start a thread");
    }
    id_ = id;
}

Thread::Thread(Thread&& other) noexcept
    : work_(std::move(other.work_)), id_(std::exchange(other.id_, pthread_t{})) {}

Thread& Thread::operator=(Thread&& other) noexcept {
    if (this != &other) {
        // The thread held so far must end first: replacing work_ would free the function it is
        // still running.
        join();
        work_ = std::move(other.work_);
        id_ = std::exchange(other.id_, pthread_t{});
    }
    return *this;
}

void Thread::join() {
    // work_ doubles as the mark of a running thread, so a moved-from or already joined Thread
    // returns here.
    if (!work_) return;
    ::pthread_join(id_, nullptr);
    work_.reset();
}

Crew::Crew(const Threads& threads, std::size_t expected) : threads_(threads) {
    started_.reserve(expected);
}

Crew::~Crew() {
    started_.clear();
}

bool Crew::start(std::function<void()> work) {
    // A run allowed one thread does everything on the calling thread.
    if (!refused_ && started_.empty() && usable_cores() <= 1) refused_ = true;
    if (refused_) return false;
    // Room is made before the thread starts, so push_back has nothing left to allocate once it
    // runs.
    started_.reserve(started_.size() + 1);
    auto guarded = [this, work = std::move(work)] {
        try {
            work();
        } catch (...) {
            std::lock_guard lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
        }
    };
    try {
        started_.push_back(threads_.start_thread ? threads_.start_thread(std::move(guarded))
                                                 : Thread(std::move(guarded)));
    } catch (const std::system_error&) {
        refused_ = true;
        return false;
    }
    return true;
}

void Crew::join() {
    // Every thread is waited for before an exception goes on, and the exchange leaves none behind
    // for a second join.
    for (Thread& thread : started_) thread.join();
    started_.clear();
    std::lock_guard lock(mutex_);
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

}  // namespace miv::quordell
