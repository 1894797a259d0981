// Work shared out over a few threads, and the large tables that such work fills. The sorter's
// outputs never depend on it: each piece of work writes only its own part, and the console lines
// are written by one thread in their order.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "tools/quordell/threads.h"

namespace miv::quordell {

// Threads worth starting for n items of work, each at least `grain` items: no more than the
// processors the process may run on, so that a pinned run does not share two cores among
// sixteen threads.
inline std::size_t worker_count(std::size_t n, std::size_t grain) {
    return std::clamp<std::size_t>(n / std::max<std::size_t>(grain, 1), 1,
                                   std::min<std::size_t>(usable_cores(), 16));
}

// work(begin, end) for consecutive slices of [0, n), one slice a thread, the last on this one;
// the slices of threads that could not start are done here too.
template <class Work>
void parallel_slices(const Threads& threads, std::size_t n, std::size_t grain, const Work& work) {
    const std::size_t count = worker_count(n, grain);
    if (count <= 1) {
        work(std::size_t{0}, n);
        return;
    }
    const std::size_t slice = (n + count - 1) / count;
    Crew crew(threads, count - 1);
    std::size_t t = 0;
    for (; t + 1 < count; ++t) {
        const std::size_t begin = std::min(n, t * slice);
        const std::size_t end = std::min(n, begin + slice);
        if (!crew.start([&work, begin, end] { work(begin, end); })) break;
    }
    work(std::min(n, t * slice), n);
    crew.join();
}

// work(worker, i) for every i in [0, n), each i taken by the first of `workers` threads (this one
// as worker 0) that is free, so that tasks of uneven size even out; fewer when not all can start.
template <class Work>
void parallel_tasks(const Threads& threads, std::size_t n, std::size_t workers, const Work& work) {
    std::atomic<std::size_t> next{0};
    auto take = [&](std::size_t worker) {
        for (std::size_t i = next++; i < n; i = next++) work(worker, i);
    };
    workers = std::clamp<std::size_t>(workers, 1, std::max<std::size_t>(n, 1));
    Crew crew(threads, workers - 1);
    for (std::size_t w = 1; w < workers; ++w) {
        if (!crew.start([&take, w] { take(w); })) break;
    }
    take(0);
    crew.join();
}

// Asks the kernel to back the whole 2 MB pages of a large table with large pages, before it is
// filled: the table then costs a few hundred faults rather than a fault every 4 KB, and as few
// pages to give back when it goes. A kernel that has none to give uses small pages.
inline void ask_large_pages(const void* start, std::size_t bytes) {
    constexpr std::uintptr_t kLarge = std::uintptr_t{1} << 21;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t from = (begin + kLarge - 1) & ~(kLarge - 1);
    const std::uintptr_t to = (begin + bytes) & ~(kLarge - 1);
#ifdef MADV_HUGEPAGE
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

// Room for n items, unset, on large pages where it spans them.
template <class T>
std::unique_ptr<T[]> large_table(std::size_t n) {
    auto table = std::make_unique_for_overwrite<T[]>(n);
    ask_large_pages(table.get(), n * sizeof(T));
    return table;
}

// An allocator that leaves the items of a vector unset where a vector would zero them: for
// tables of millions of numbers that a few threads fill anyway, so that no one thread has to
// touch every page first.
template <class T>
struct Unfilled : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = Unfilled<U>;
    };
    Unfilled() = default;
    template <class U>
    explicit Unfilled(const Unfilled<U>&) {}
    T* allocate(std::size_t n) {
        T* room = std::allocator<T>::allocate(n);
        ask_large_pages(room, n * sizeof(T));
        return room;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        if constexpr (sizeof...(Args) == 0) {
            ::new (static_cast<void*>(at)) U;
        } else {
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
    }
};

// items set to value by a few threads, each over a slice of its own.
template <class T>
void parallel_fill(const Threads& threads, std::span<T> items, const T& value) {
    parallel_slices(threads, items.size(), 1 << 16, [&](std::size_t begin, std::size_t end) {
        std::fill(items.begin() + static_cast<std::ptrdiff_t>(begin),
                  items.begin() + static_cast<std::ptrdiff_t>(end), value);
    });
}

}  // namespace miv::quordell
