#include "tools/quordell/quordell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "formats/console_number.h"
#include "platform/files/dos_files.h"
#include "platform/files/file_writer.h"
#include "platform/files/mapped_file.h"
#include "platform/shell/command_tail.h"
#include "platform/text/blanks.h"
#include "platform/text/letter_case.h"
#include "tools/common/file_failure.h"
#include "tools/common/utility_start.h"
#include "tools/common/work_file_swap.h"
#include "tools/quordell/merge.h"
#include "tools/quordell/parallel.h"
#include "tools/quordell/run_sort.h"
#include "tools/quordell/work_files.h"

namespace fs = std::filesystem;

namespace miv::quordell {

namespace {

enum class Stage {
    input,         // the input is missing or cannot be read
    own_file,      // the input is one of the sorter's work files
    work_file,     // a run or merge file cannot be written, read or removed
    backup,        // the input cannot take the backup name
    final_name,    // the sorted file cannot take the input's name, or the backup cannot go
    interrupted,   // a signal asked the run to stop
    backup_taken,  // a file has the backup's name: it may be the only copy of an earlier input
    in_the_way,    // a run or merge file's name is taken: the file is someone else's
    no_memory,     // memory ran out
};

struct Failure {
    Stage stage;
    std::optional<FileFailure> cause;
    std::string in_the_way = {};  // the file in the way
};

using Outcome = std::optional<Failure>;  // nothing when the step went well

// The lines of the input, their room taken unfilled: every line is put in place once, by the
// thread that finds it, before any is read.
class LineTable {
public:
    LineTable() = default;
    explicit LineTable(std::size_t size)
        : room_(std::allocator<KeyedLine>().allocate(size), Free{size}), size_(size) {
        ask_large_pages(room_.get(), size * sizeof(KeyedLine));
    }
    void put(std::size_t i, const KeyedLine& line) { std::construct_at(room_.get() + i, line); }
    std::span<KeyedLine> all() const { return {room_.get(), size_}; }
    const KeyedLine& operator[](std::size_t i) const { return room_.get()[i]; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    struct Free {
        std::size_t size;
        void operator()(KeyedLine* room) const {
            std::allocator<KeyedLine>().deallocate(room, size);
        }
    };
    static_assert(std::is_trivially_destructible_v<KeyedLine>);
    std::unique_ptr<KeyedLine[], Free> room_{nullptr, Free{0}};
    std::size_t size_ = 0;
};

struct SortJob {
    std::string given_name;  // as the messages show it
    std::string open_name;   // as typed, so that folder names keep their case on Linux
    fs::path input;          // the file sorted: a link's target, not the link
    fs::path backup;
    std::string backup_name;  // as the messages show it
    // The input, held until the sorted file is written: the file's own pages mapped, or its
    // bytes read where it cannot be mapped.
    dos::MappedFile mapped;
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;  // its length
    LineTable lines;       // views into bytes: in input order, then each run sorted
    std::size_t run_count = 0;
    // Whether each run is sorted yet: its file waits for it.
    std::vector<std::atomic<std::uint8_t>> sorted;
    LineOrder order;                 // the quick merge's order of the lines, once known
    std::vector<OrderSlice> slices;  // its slices, each a range of keys
    // What a failure has to clear away or put back: the work files this run created.
    std::vector<std::string> made;
    bool input_is_backup = false;
    bool sorted_in_place = false;
    std::function<bool()> interrupted;  // asked between steps
    Threads threads;                    // how its threads start
};

bool stop_asked(const SortJob& job) {
    return job.interrupted && job.interrupted();
}

const Failure kInterrupted{Stage::interrupted, std::nullopt};

constexpr UtilityTexts kTexts{
    "QUORDELL", "",
    "usage: quordell [filename]\n"
    "Sorts the lines of a text file in place, in the order of their text in\n"
    "upper case. Without a file name it asks for one. While it sorts, the file\n"
    "is kept under its name before the first \".\" with \".old\"; a file of that\n"
    "name is never replaced, nor one that has the name of a work file\n"
    "(sortdata.N, sorttemp.N).\n"
    "  -h, --help     this text\n"
    "  -V, --version  the version\n"
    "  --             ends the options: a file name may begin with \"-\"\n"};

std::string number_item(std::size_t n) {
    return console_number(static_cast<long>(n));
}

Lines text_lines(std::string_view bytes) {
    Lines lines;
    dos::TextLines text(bytes);
    for (std::string_view line; text.next(line);) lines.push_back(line);
    return lines;
}

std::span<KeyedLine> run_lines(SortJob& job, std::size_t k) {
    const std::size_t begin = (k - 1) * kRunLength;
    return job.lines.all().subspan(begin, std::min(kRunLength, job.lines.size() - begin));
}

Failure work_file_failure(FileAction action, const std::string& name, std::error_code error) {
    return {Stage::work_file, FileFailure{action, name, error}};
}

// A run or merge file, created new: a file or link that has its name is not ours, and stops the
// run before it is touched.
Outcome create_work_file(dos::FileWriter& file, const std::string& name,
                         std::vector<std::string>& made) {
    if (file.is_open()) {
        made.push_back(name);
        return std::nullopt;
    }
    if (file.error() == std::errc::file_exists) return Failure{Stage::in_the_way, {}, name};
    return work_file_failure(FileAction::create, name, file.error());
}

// Run and merge files are ours, always in lower case, so they are written by their exact name,
// in one write through the descriptor that created them.
Outcome write_work_file(const std::string& name, std::string& bytes,
                        std::vector<std::string>& made) {
    dos::FileWriter file(name, dos::FileWriter::Start::create_new);
    if (auto failed = create_work_file(file, name, made)) return failed;
    file.write(bytes);
    if (auto closed = file.close(); !closed) {
        return work_file_failure(FileAction::write, name, closed.error());
    }
    return std::nullopt;
}

Outcome write_work_file(const std::string& name, std::span<const KeyedLine> lines,
                        std::string& buffer, std::vector<std::string>& made, bool unnamed_first) {
    buffer.clear();
    for (const KeyedLine& keyed : lines) dos::append_text_line(buffer, keyed.line);
    if (!unnamed_first) return write_work_file(name, buffer, made);
    // Made without a name, written, and then given its name: the folder's lock is taken once,
    // for the name, rather than for the file's creation too (a tenth to a sixth off 10^6 and
    // 10^7 lines of repeated keys on 15 cores; on two, where the writers seldom wait for the
    // lock, the extra work of naming the file afterwards made them slower). A name that is taken
    // is refused as it would be on creation; a file system that makes no such files gets them
    // made by name.
    const int fd = ::open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return write_work_file(name, buffer, made);
    dos::FileWriter file(fd);
    // Named even when the write failed, so that the failures come as they would by name: a
    // name in the way first, then the write's.
    file.write(buffer);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        const std::error_code error = dos::last_error();
        if (error == std::errc::file_exists) return Failure{Stage::in_the_way, {}, name};
        if (error == std::errc::no_such_file_or_directory) {
            return write_work_file(name, buffer, made);  // no /proc to name it through
        }
        return work_file_failure(FileAction::create, name, error);
    }
    made.push_back(name);
    if (auto closed = file.close(); !closed) {
        return work_file_failure(FileAction::write, name, closed.error());
    }
    return std::nullopt;
}

Outcome write_work_file(const std::string& name, const Lines& lines,
                        std::vector<std::string>& made) {
    std::string bytes;
    for (std::string_view line : lines) dos::append_text_line(bytes, line);
    return write_work_file(name, bytes, made);
}

// Finds the input (a link's target for a link, so that the link stays) and names its backup.
Outcome find_input(SortJob& job) {
    auto found = dos::resolve(job.open_name);
    if (!found) {
        return Failure{Stage::input, FileFailure{FileAction::read, job.given_name,
                                                 dos::not_found(job.open_name)}};
    }
    std::error_code ec;
    const bool link = fs::is_symlink(*found, ec);
    job.input = link ? fs::canonical(*found, ec) : *found;
    if (ec) return Failure{Stage::input, FileFailure{FileAction::read, job.given_name, ec}};
    // Its own run files would overwrite it before it is merged.
    if (is_work_file(*found) || is_work_file(job.input))
        return Failure{Stage::own_file, std::nullopt};
    job.backup = backup_path(job.input);
    job.backup_name =
        link ? job.backup.string() : text::upper(backup_path(fs::path(job.given_name)).string());
    return std::nullopt;
}

// The line ends in text, sixteen bytes at a time where the processor compares so many at once:
// each of sixteen byte counters takes one from every match (a match is all ones), and they are
// added up before any can pass 255.
std::size_t line_ends(std::string_view text) {
    std::size_t count = 0;
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i line_end = _mm_set1_epi8('\n');
    while (i + 16 <= text.size()) {
        __m128i counters = _mm_setzero_si128();
        const std::size_t stop = std::min(text.size() - 15, i + std::size_t{255} * 16);
        for (; i < stop; i += 16) {
            const __m128i bytes =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(bytes, line_end));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; i < text.size(); ++i) count += text[i] == '\n';
    return count;
}

// The lines of bytes as TextLines gives them, found by a few threads, each from a piece of the
// bytes that begins at a line's start.
LineTable keyed_lines(const Threads& threads, std::string_view bytes) {
    const std::size_t pieces = worker_count(bytes.size(), 1 << 18);
    std::vector<std::size_t> start(pieces + 1, bytes.size());
    start[0] = 0;
    for (std::size_t p = 1; p < pieces; ++p) {
        std::size_t nl = bytes.find('\n', std::max(start[p - 1], p * bytes.size() / pieces));
        start[p] = nl == std::string_view::npos ? bytes.size() : nl + 1;
    }
    auto piece = [&](std::size_t p) { return bytes.substr(start[p], start[p + 1] - start[p]); };
    // Only the piece that ends the file can end without a line end, or with the end mark.
    std::vector<std::size_t> first(pieces + 1, 0);
    parallel_slices(threads, pieces, 1, [&](std::size_t begin, std::size_t end) {
        for (std::size_t p = begin; p < end; ++p) {
            std::string_view text = piece(p);
            if (start[p + 1] == bytes.size() && text.ends_with('\x1a')) text.remove_suffix(1);
            first[p + 1] = line_ends(text) + (!text.empty() && text.back() != '\n' ? 1 : 0);
        }
    });
    for (std::size_t p = 0; p < pieces; ++p) first[p + 1] += first[p];
    LineTable lines(first[pieces]);
    parallel_slices(threads, pieces, 1, [&](std::size_t begin, std::size_t end) {
        for (std::size_t p = begin; p < end; ++p) {
            // Every piece but the one that ends the file ends with a line end, so TextLines
            // drops no end mark from it: a Ctrl-Z there is text.
            dos::TextLines split(piece(p));
            std::size_t at = first[p];
            for (std::string_view line; split.next(line);) lines.put(at++, keyed_line(line));
        }
    });
    return lines;
}

// The whole input: mapped, which costs neither a copy nor fresh pages for the kernel to clear
// (for a file of 10^7 lines, a third of the run's time went there), or else read in pieces by a
// few threads at once, its bytes left uninitialised until read, since the file fills them all.
Outcome read_input(SortJob& job) {
    auto failed = [&](std::error_code error) {
        return Failure{Stage::input, FileFailure{FileAction::read, job.given_name, error}};
    };
    const int fd = ::open(job.input.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failed(dos::last_error());
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return failed(dos::last_error());
    if (S_ISDIR(info.st_mode)) return failed(std::make_error_code(std::errc::is_a_directory));
    std::size_t size = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
    if (S_ISREG(info.st_mode)) {
        job.mapped = dos::MappedFile(fd, size);
        if (job.mapped.mapped()) {
            job.size = size;
            return std::nullopt;
        }
    }
    auto bytes = large_table<char>(size + 1);
    constexpr std::size_t kPiece = 1 << 21;
    const std::size_t pieces = (size + kPiece - 1) / kPiece;
    std::vector<std::error_code> errors(pieces);
    std::vector<std::size_t> got(pieces, 0);
    parallel_slices(job.threads, pieces, 1, [&](std::size_t begin, std::size_t end) {
        for (std::size_t p = begin; p < end; ++p) {
            const std::size_t from = p * kPiece;
            const std::size_t want = std::min(kPiece, size - from);
            while (got[p] < want) {
                ssize_t n = ::pread(fd, bytes.get() + from + got[p], want - got[p],
                                    static_cast<off_t>(from + got[p]));
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) errors[p] = dos::last_error();
                if (n <= 0) break;
                got[p] += static_cast<std::size_t>(n);
            }
        }
    });
    for (const std::error_code& error : errors) {
        if (error) return failed(error);
    }
    // A file cut short while it was read ends where the first piece came up short.
    std::size_t length = 0;
    for (std::size_t p = 0; p < pieces; ++p) {
        length += got[p];
        if (got[p] < std::min(kPiece, size - p * kPiece)) break;
    }
    job.bytes = std::move(bytes);
    job.size = length;
    return std::nullopt;
}

Outcome scan_input(SortJob& job, std::ostream& console) {
    if (auto failed = read_input(job)) return failed;
    console << "..scanning file - " << std::flush;
    const char* text = job.mapped.mapped() ? job.mapped.bytes().data() : job.bytes.get();
    job.lines = keyed_lines(job.threads, std::string_view(text, job.size));
    console << number_item(job.lines.size()) << " records in file: " << job.given_name << '\n';
    return std::nullopt;
}

// Each run is sorted in memory as it is cut, and its file written once, already sorted: the
// file that the sort would have rewritten with the same lines in the sorted order. A few threads
// write the files, each created, written and closed in turn, while this one writes the console
// lines in their order and waits for each file before the next line, so that a failure stops the
// lines where the sorter would have stopped. The files made past it go again at once.
Outcome cut_into_runs(SortJob& job, std::ostream& console) {
    const std::size_t runs = job.run_count;
    enum : std::uint8_t { kPending, kWritten, kFailed };
    std::vector<std::atomic<std::uint8_t>> state(runs);
    std::vector<Outcome> outcome(runs);
    std::vector<char> created(runs, 0);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    const bool unnamed_first = usable_cores() >= 4;
    // Room for every run file's name now, so that recording one never needs memory.
    job.made.reserve(job.made.size() + runs + 2);
    // Run k written; whatever happens, its state says so, for the console waits on it.
    auto write_run = [&](std::string& buffer, std::vector<std::string>& made, std::size_t k) {
        made.clear();
        try {
            made.reserve(1);
            job.sorted[k].wait(0, std::memory_order_acquire);
            outcome[k] = write_work_file(run_file_name(k + 1), run_lines(job, k + 1), buffer, made,
                                         unnamed_first);
        } catch (const std::bad_alloc&) {
            outcome[k] = Failure{Stage::no_memory, std::nullopt};
        }
        created[k] = made.empty() ? 0 : 1;
        state[k].store(outcome[k] ? kFailed : kWritten, std::memory_order_release);
        state[k].notify_one();
    };
    auto write_runs = [&] {
        std::string buffer;
        std::vector<std::string> made;
        for (std::size_t k = next++; k < runs && !stop; k = next++) write_run(buffer, made, k);
    };
    Outcome result;
    std::size_t kept = runs;  // the files before this one are the sort's, the rest are undone
    {
        Crew writers(job.threads, 4);
        try {
            // Two on few processors: the folder takes one file at a time, and more writers only
            // wait for it on processors that the sort and the merge need.
            const std::size_t writer_count = usable_cores() >= 4 ? 4 : 2;
            for (std::size_t w = 0; w < std::min(runs, writer_count); ++w) {
                if (!writers.start(write_runs)) break;
            }
            // With no writer started, this thread writes each file before its line's wait.
            std::string buffer;
            std::vector<std::string> made;
            for (std::size_t k = 0; k < runs; ++k) {
                if (stop_asked(job)) {
                    result = kInterrupted;
                    kept = k;
                    break;
                }
                console << "..creating file: sortdata." << number_item(k + 1) << '\n';
                if (writers.started() == 0) write_run(buffer, made, k);
                state[k].wait(kPending, std::memory_order_acquire);
                if (outcome[k]) {
                    result = outcome[k];
                    kept = k + 1;
                    break;
                }
            }
        } catch (const std::bad_alloc&) {
            // The writers stop, and every file they made goes.
            result = Failure{Stage::no_memory, std::nullopt};
            kept = 0;
        }
        stop = true;
    }
    for (std::size_t k = 0; k < runs; ++k) {
        if (!created[k]) continue;
        if (k < kept) {
            job.made.push_back(run_file_name(k + 1));
        } else {
            dos::discard_file(run_file_name(k + 1));
        }
    }
    return result;
}

// Every run sorted in memory by a few threads, in the order of the runs, each marked sorted as
// it is done; all are marked, whatever happens, so that no file waits for ever.
void sort_every_run(SortJob& job) {
    constexpr std::size_t kRunsATask = 16;
    const std::size_t runs = job.run_count;
    auto mark = [&](std::size_t k) {
        job.sorted[k].store(1, std::memory_order_release);
        job.sorted[k].notify_all();
    };
    try {
        const std::size_t workers = worker_count(runs, 64);
        std::vector<RunSorter> sorters(workers);
        parallel_tasks(job.threads, (runs + kRunsATask - 1) / kRunsATask, workers,
                       [&](std::size_t worker, std::size_t task) {
                           const std::size_t end = std::min(runs, (task + 1) * kRunsATask);
                           for (std::size_t k = task * kRunsATask; k < end; ++k) {
                               sorters[worker].sort(run_lines(job, k + 1));
                               mark(k);
                           }
                       });
    } catch (...) {
        for (std::size_t k = 0; k < runs; ++k) mark(k);
        throw;
    }
}

std::vector<std::uint32_t> run_starts(const SortJob& job) {
    std::vector<std::uint32_t> run_start;
    for (std::size_t begin = 0; begin < job.lines.size(); begin += kRunLength) {
        run_start.push_back(static_cast<std::uint32_t>(begin));
    }
    run_start.push_back(static_cast<std::uint32_t>(job.lines.size()));
    return run_start;
}

Outcome sort_runs(SortJob& job, std::ostream& console) {
    for (std::size_t k = 1; k <= job.run_count; ++k) {
        if (stop_asked(job)) return kInterrupted;
        console << "..sorting  file: sortdata." << number_item(k) << "   "
                << std::string(shell_sort_dots(run_lines(job, k).size()), '.') << '\n';
    }
    return std::nullopt;
}

// Run 1 and 2 into merge file 1, then merge file k - 2 and run k into merge file k - 1.
Outcome merge_by_chain(SortJob& job) {
    for (std::size_t k = 2; k <= job.run_count; ++k) {
        if (stop_asked(job)) return kInterrupted;
        std::string a = k == 2 ? run_file_name(1) : merge_file_name(k - 2);
        std::string b = run_file_name(k);
        auto a_bytes = dos::read_bytes(a);
        if (!a_bytes) return work_file_failure(FileAction::read, a, a_bytes.error());
        auto b_bytes = dos::read_bytes(b);
        if (!b_bytes) return work_file_failure(FileAction::read, b, b_bytes.error());
        Lines merged = merge_two(text_lines(*a_bytes), text_lines(*b_bytes));
        if (auto failed = write_work_file(merge_file_name(k - 1), merged, job.made)) {
            return failed;
        }
        if (auto removed = dos::remove_file(a); !removed) {
            return work_file_failure(FileAction::remove, a, removed.error());
        }
        if (auto removed = dos::remove_file(b); !removed) {
            return work_file_failure(FileAction::remove, b, removed.error());
        }
    }
    return std::nullopt;
}

// The run files, removed once the input has its backup name: the merge is written from the
// lines in memory, so they hold nothing it still needs. A thread of its own starts on them while
// the merge's order is still being worked out; once the merge file is written, every thread of
// the merge helps with the rest (removing a file whose blocks the kernel has already written can
// wait for the disk, to free them). The first in order that could not go is the one reported.
class RunFileRemoval {
public:
    RunFileRemoval(const Threads& threads, std::size_t runs)
        : threads_(threads), failed_(runs), crew_(threads, 1) {}
    // In the background; where no thread starts, finish does it all.
    void start() {
        // One thread on few processors: the folder takes one removal at a time, and the others
        // would only wait for it on processors that the merge needs.
        const std::size_t workers = usable_cores() >= 4 ? 3 : 1;
        crew_.start([this, workers] { remove(std::min(failed_.size() / 64 + 1, workers)); });
    }
    Outcome finish(std::size_t workers) {
        remove(workers);
        crew_.join();
        for (std::size_t k = 0; k < failed_.size(); ++k) {
            if (failed_[k])
                return work_file_failure(FileAction::remove, run_file_name(k + 1), failed_[k]);
        }
        return std::nullopt;
    }

private:
    void remove(std::size_t workers) {
        parallel_tasks(threads_, workers, workers, [&](std::size_t, std::size_t) {
            for (std::size_t k = next_++; k < failed_.size(); k = next_++) {
                std::error_code ec;
                if (!fs::remove(run_file_name(k + 1), ec)) {
                    failed_[k] =
                        ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory);
                }
            }
        });
    }
    const Threads& threads_;
    std::vector<std::error_code> failed_;
    std::atomic<std::size_t> next_{0};
    Crew crew_;  // last: joined before the rest goes
};

// The chain's last merge file, written at once from the sorted runs in memory into the file
// created before the input took the backup name.
Outcome merge_at_once(const SortJob& job, dos::FileWriter& file, RunFileRemoval& removal) {
    const std::string name = merge_file_name(job.run_count - 1);
    const LineOrder& order = job.order;
    // The file in the merge's slices, each laid out and written at its own offset by the first
    // of a few threads that is free. The lines are met in no order of memory, so each is asked
    // for some lines ahead.
    const std::size_t slices = job.slices.size() - 1;
    constexpr std::size_t kFar = 16;  // lines ahead: the line's view
    constexpr std::size_t kNear = 8;  // and its text
    auto ahead = [&](std::size_t i, std::size_t end) {
        if (i + kFar < end) __builtin_prefetch(&job.lines[order[i + kFar]]);
        if (i + kNear < end) {
            const char* text = job.lines[order[i + kNear]].line.data();
            __builtin_prefetch(text);
            __builtin_prefetch(text + 64);
        }
    };
    const std::size_t workers = worker_count(order.size(), 1 << 13);
    std::vector<std::string> buffers(workers);
    std::vector<std::error_code> written(slices);
    parallel_tasks(job.threads, slices, workers, [&](std::size_t worker, std::size_t t) {
        constexpr std::size_t kPiece = 1 << 20;
        std::string& buffer = buffers[worker];
        buffer.reserve(kPiece + 4096);
        std::size_t at = job.slices[t].text_before + 2 * std::size_t{job.slices[t].first_line};
        auto flush = [&] {
            if (!written[t]) written[t] = file.write_shared(buffer, at);
            at += buffer.size();
            buffer.clear();
        };
        const std::size_t last = job.slices[t + 1].first_line;
        for (std::size_t i = job.slices[t].first_line; i < last; ++i) {
            ahead(i, last);
            dos::append_text_line(buffer, job.lines[order[i]].line);
            if (buffer.size() >= kPiece) flush();
        }
        flush();
    });
    auto closed = file.close();
    Outcome removed = removal.finish(worker_count(job.run_count, 64));
    for (const std::error_code& error : written) {
        if (error) return work_file_failure(FileAction::write, name, error);
    }
    if (!closed) return work_file_failure(FileAction::write, name, closed.error());
    return removed;
}

// A rename that never replaces a file: a file of the name is not ours.
Outcome rename_to_free_name(const std::string& from, const std::string& to) {
    const std::error_code error = dos::rename_to_free_name(from, to).error();
    if (!error) return std::nullopt;
    if (error == std::errc::file_exists) return Failure{Stage::in_the_way, {}, to};
    return Failure{Stage::work_file, FileFailure{FileAction::rename, from, error, to}};
}

// The merge file that the quick merge writes, created before anything is renamed.
struct MergeTarget {
    std::string name;
    std::unique_ptr<dos::FileWriter> file;  // for the quick merge of several runs
};

Outcome prepare_merge(SortJob& job, MergeMethod method, MergeTarget& target) {
    if (job.run_count <= 1) {
        target.name = merge_file_name(1);
        return std::nullopt;
    }
    target.name = merge_file_name(job.run_count - 1);
    if (method == MergeMethod::chain) return std::nullopt;
    target.file =
        std::make_unique<dos::FileWriter>(target.name, dos::FileWriter::Start::create_new);
    return create_work_file(*target.file, target.name, job.made);
}

// Merges the sorted runs into the final file.
Outcome merge_runs(SortJob& job, MergeMethod method, MergeTarget& target, RunFileRemoval& removal) {
    if (job.run_count <= 1) {
        if (auto failed = rename_to_free_name(run_file_name(1), target.name)) return failed;
        job.made.push_back(target.name);
        return std::nullopt;
    }
    return method == MergeMethod::chain ? merge_by_chain(job)
                                        : merge_at_once(job, *target.file, removal);
}

// The sorted file takes the input's own name, its case and its permissions included.
Outcome move_into_place(const std::string& sorted, const SortJob& job) {
    auto failed = [&](std::error_code error) {
        return Failure{Stage::final_name,
                       FileFailure{FileAction::rename, sorted, error, job.input.string()}};
    };
    std::error_code ec;
    fs::perms mode = fs::status(job.backup, ec).permissions();
    if (ec) mode = fs::perms::unknown;
    if (auto renamed = dos::rename_file_exact(sorted, job.input); !renamed) {
        if (renamed.error() != std::errc::cross_device_link) return failed(renamed.error());
        // A folder on another file system takes no rename from here: the bytes are copied, into
        // a file created new where the input was.
        auto bytes = dos::read_bytes(sorted);
        if (!bytes) return failed(bytes.error());
        dos::FileWriter copy(job.input, dos::FileWriter::Start::create_new);
        copy.write(*bytes);
        if (auto written = copy.close(); !written) {
            if (written.error() != std::errc::file_exists) dos::discard_file(job.input);
            return failed(written.error());
        }
        dos::discard_file(sorted);
    }
    if (mode != fs::perms::unknown) fs::permissions(job.input, mode, ec);
    return std::nullopt;
}

// The merge file made and the input moved to the backup name: nothing here needs the merge's
// order, so it is done while the order is still being worked out.
Outcome start_merge(SortJob& job, MergeMethod method, MergeTarget& target, std::ostream& console) {
    console << "..merging sortdata files\n";
    if (stop_asked(job)) return kInterrupted;
    if (auto failed = prepare_merge(job, method, target)) return failed;
    // A backup that came since the start is not ours to replace either.
    const std::error_code backup_error = dos::rename_to_free_name(job.input, job.backup).error();
    if (backup_error) {
        return Failure{Stage::backup, FileFailure{FileAction::rename, job.given_name, backup_error,
                                                  job.backup_name}};
    }
    job.input_is_backup = true;
    return std::nullopt;
}

Outcome finish_merge(SortJob& job, MergeMethod method, MergeTarget& target,
                     RunFileRemoval& removal) {
    if (auto failed = merge_runs(job, method, target, removal)) return failed;
    // The input's bytes and lines are written out: their memory goes back while the files take
    // their last names.
    auto free_input = [&job] {
        job.bytes.reset();
        job.mapped = {};
        job.lines = {};
        LineOrder().swap(job.order);
    };
    Crew release(job.threads, 1);
    if (!release.start(free_input)) free_input();
    if (stop_asked(job)) return kInterrupted;
    if (auto failed = move_into_place(target.name, job)) return failed;
    job.input_is_backup = false;
    job.sorted_in_place = true;
    if (auto removed = dos::remove_file(job.backup.string()); !removed) {
        return Failure{Stage::final_name,
                       FileFailure{FileAction::remove, job.backup_name, removed.error()}};
    }
    return std::nullopt;
}

Outcome sort_file(SortJob& job, MergeMethod method, std::ostream& console) {
    if (auto failed = scan_input(job, console)) return failed;
    if (stop_asked(job)) return kInterrupted;
    // Nothing to sort: the file stays exactly as it is, and no backup is needed.
    if (job.lines.empty()) return std::nullopt;
    // An interrupted run leaves the only copy of the input under the backup name, so a file of
    // that name is never replaced.
    if (dos::name_taken(job.backup.string())) return Failure{Stage::backup_taken, std::nullopt};
    job.run_count = (job.lines.size() + kRunLength - 1) / kRunLength;
    job.sorted = std::vector<std::atomic<std::uint8_t>>(job.run_count);
    // Positions in the quick merge are 32 bits; billions of lines are left to the chain.
    if (job.lines.size() >= UINT32_MAX) method = MergeMethod::chain;
    MergeTarget target;
    RunFileRemoval removal(job.threads, job.run_count);
    // On four processors or more the runs are sorted while their files are written (each file
    // waits for its run): the writers wait for the folder most of the time, and sorting fills
    // it. On fewer the merge order, which can start only once every run is sorted, would come
    // too late: they are sorted first.
    const bool sort_beside_files = usable_cores() >= 4;
    if (!sort_beside_files) sort_every_run(job);
    {
        // The quick merge's order is worked out while the run files are written and the merge
        // file is made; first, on this thread, when no thread can start for it.
        Crew orderer(job.threads, 1);
        auto sort_and_order = [&] {
            if (sort_beside_files) sort_every_run(job);
            if (method == MergeMethod::fast && job.run_count > 1) {
                job.order =
                    merge_order(job.lines.all(), run_starts(job), 0, &job.slices, job.threads);
            }
        };
        if (!orderer.start(sort_and_order)) sort_and_order();
        if (auto failed = cut_into_runs(job, console)) return failed;
        if (auto failed = sort_runs(job, console)) return failed;
        if (auto failed = start_merge(job, method, target, console)) return failed;
        if (method == MergeMethod::fast && job.run_count > 1) removal.start();
        orderer.join();
    }
    return finish_merge(job, method, target, removal);
}

// The same, where running out of memory at any step ends the run as a failure: the memory the
// run holds goes first, so that the work files can be cleared away and the input put back.
Outcome sort_file_in_memory(SortJob& job, MergeMethod method, std::ostream& console) {
    try {
        return sort_file(job, method, console);
    } catch (const std::bad_alloc&) {
        job.bytes.reset();
        job.mapped = {};
        job.lines = {};
        LineOrder().swap(job.order);
        std::vector<OrderSlice>().swap(job.slices);
        return Failure{Stage::no_memory, std::nullopt};
    }
}

// After a failure: the work files go, and the input gets its own name back. Says where the
// input is when that is not plain.
std::string clear_up(const SortJob& job) {
    for (const std::string& name : job.made) dos::discard_file(name);
    if (job.sorted_in_place) {
        return job.given_name + " is sorted; " + job.backup_name + " still holds the old one";
    }
    if (!job.input_is_backup) return job.made.empty() ? "" : job.given_name + " is unchanged";
    if (dos::rename_file_exact(job.backup.string(), job.input)) {
        return job.given_name + " is unchanged";
    }
    return job.given_name + " is kept as " + job.backup_name + ": rename it back";
}

void report(const SortJob& job, const Failure& failure, std::ostream& console) {
    std::string where = clear_up(job);
    switch (failure.stage) {
        case Stage::input:
            report_open_failure(console, "", "Error > cannot find input file: " + job.given_name,
                                *failure.cause);
            break;
        case Stage::no_memory:
            report_error(console, "", "Error > out of memory: " + job.given_name);
            break;
        case Stage::own_file:
            report_error(console, "",
                         "Error > cannot sort a work file of the sorter: " + job.given_name);
            break;
        case Stage::work_file:
            report_error(console, "", "Error > " + describe(*failure.cause));
            break;
        case Stage::backup:
            report_error(console, "", "..sort error > renaming backup file " + job.given_name,
                         failure.cause);
            break;
        case Stage::in_the_way:
            report_in_the_way(console, "", failure.in_the_way);
            break;
        case Stage::backup_taken:
            refuse_taken_backup(job.backup, job.backup_name, job.given_name, "", console);
            break;
        case Stage::interrupted:
            report_error(console, "", "Error > sort interrupted: " + job.given_name);
            break;
        case Stage::final_name:
            report_error(console, "", "..sort error > renaming final sorted file " + job.given_name,
                         failure.cause);
            break;
    }
    if (!where.empty()) report_detail(console, where);
}

}  // namespace

int run_quordell(std::string_view tail, std::istream& keyboard, std::ostream& console,
                 std::ostream& errors, MergeMethod method, const std::function<bool()>& interrupted,
                 const Threads& threads) {
    TailOptions options = read_options(tail, kTexts, console, errors);
    if (options.status) return *options.status;
    console << "\n" << utility_version("QUORDELL") << "\n\n";
    SortJob job;
    job.interrupted = interrupted;
    job.threads = threads;
    job.given_name = tail_file_name(options.rest);
    job.open_name = std::string(options.rest);
    if (job.given_name.empty()) {
        console << "filename: " << std::flush;
        std::string answer;
        const bool answered = static_cast<bool>(std::getline(keyboard, answer));
        if (stop_asked(job)) {
            console << '\n';
            return 1;
        }
        // The input ended (or failed) before any answer: that is not an answer.
        if (!answered) {
            console << '\n' << std::flush;
            report_error(errors, "", "Error > no file name: the input ended at the prompt");
            return 1;
        }
        if (!answer.empty() && answer.back() == '\r') answer.pop_back();
        job.open_name = std::string(trim_leading_blanks(answer));
        job.given_name = job.open_name;
        if (job.given_name.empty()) return 0;
    }
    Outcome missing = find_input(job);
    if (missing && missing->stage == Stage::own_file) {
        report(job, *missing, errors);
        return 1;
    }
    if (missing) {
        // The input may be missing because an interrupted run left it under the backup name.
        job.backup = backup_path(fs::path(job.open_name));
        job.backup_name = text::upper(backup_path(fs::path(job.given_name)).string());
        if (!refuse_taken_backup(job.backup, job.backup_name, job.given_name, "", errors)) {
            report(job, *missing, errors);
        }
        return 1;
    }
    if (auto failed = sort_file_in_memory(job, method, console)) {
        console << std::flush;
        report(job, *failed, errors);
        return 1;
    }
    console << "..sort completed\n";
    return 0;
}

}  // namespace miv::quordell
