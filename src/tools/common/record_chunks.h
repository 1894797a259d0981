// The input of an indexer laid out into its records a large piece at a time, the pieces on
// several threads at once and handed back in file order. Only what the console and the index
// need of a piece goes on to the one thread that reports and writes: the lines that may change
// what is counted, and how many lines like the one before follow each of them.
#pragma once

#include <climits>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/files/chunk_reader.h"

namespace miv {

// How a program lays out its lines: asked from several threads at once.
class LineLayout {
public:
    // The key of a line that makes no record: it is neither given nor counted.
    static constexpr int kSkipped = INT_MIN;
    // The key of a line that is always given, whatever the line before it.
    static constexpr int kAlone = INT_MIN + 1;

    virtual ~LineLayout() = default;
    // Bytes of one record in the rewritten file, "<" and CR LF included.
    virtual std::size_t record_length() const = 0;
    // Columns a line keeps; past them only blanks and the "<" that ends a record may stand.
    virtual std::size_t columns() const = 0;
    // Lays out the record of a line in code page 437 that fits the columns at out (room for
    // record_length bytes) and gives its key; for kSkipped nothing is laid out. A line whose
    // key is that of the record before it is only counted on the reporting thread.
    virtual int lay_out(char* out, std::string_view line) const = 0;
};

// How a piece ended early: its first line that the run refuses.
enum class LineFault {
    none,
    no_form,   // a UTF-8 character that code page 437 has no form for
    too_long,  // characters past the columns
};

// What becomes of a line with characters past the columns: it stops the run, or it is cut there
// and its number noted.
enum class LongLines { refuse, cut };

struct LaidOutChunk {
    // A line given whole, cut at the columns, and the lines of its key that follow it.
    struct Mark {
        std::size_t text_at;
        std::size_t text_size;
        long followers;
    };

    dos::ByteBuffer input;    // whole lines of the file
    std::size_t start = 0;    // where in input the lines to lay out begin
    std::size_t rest = 0;     // where the lines left for another round begin; 0 when none are
    dos::ByteBuffer records;  // their records, up to the fault
    long lines = 0;           // lines laid out, up to the fault
    long converted = 0;       // lines of them turned from UTF-8
    std::vector<Mark> marks;
    std::string texts;  // the marks' lines, one after another
    LineFault fault = LineFault::none;
    char32_t missing = 0;   // for no_form
    std::vector<long> cut;  // the lines cut at the columns, counted from 0 at start

    std::string_view text(const Mark& mark) const {
        return std::string_view(texts).substr(mark.text_at, mark.text_size);
    }
};

// Lays out the lines of a piece from its start, its input read: the work of one thread. Past
// records_limit bytes of records it stops at the start of a line, and rest says where: a piece
// of short lines has records many times its size (a line of one character becomes 108 bytes).
void lay_out_chunk(const LineLayout& layout, LaidOutChunk& chunk, std::size_t records_limit,
                   LongLines long_lines);

// The pieces of a file in order: one thread reads, workers lay out, the caller takes them. With
// no workers the caller's own thread reads and lays out each piece as it asks for it. Memory that
// runs out on another thread is thrown again from next(), on the caller's.
class ChunkPipeline {
public:
    ChunkPipeline(dos::ChunkReader& reader, const LineLayout& layout, std::size_t chunk_bytes,
                  unsigned workers, LongLines long_lines);
    ~ChunkPipeline();
    ChunkPipeline(const ChunkPipeline&) = delete;
    ChunkPipeline& operator=(const ChunkPipeline&) = delete;

    // The next piece laid out, until done() with it; nothing when the file is read whole or
    // reading failed (the reader tells which). When it has a rest, lay_out_chunk with
    // records_limit() lays out the next part.
    LaidOutChunk* next();
    std::size_t records_limit() const { return 8 * chunk_bytes_; }
    LongLines long_lines() const { return long_lines_; }
    void done(LaidOutChunk* chunk);

private:
    enum class State { free, read, working, laid_out };
    std::size_t piece_size(long pieces_before) const;
    void stop();                               // the threads, wherever they are
    void give_up(std::exception_ptr failure);  // a thread's last act: the caller throws it
    void read_all();
    void work();

    dos::ChunkReader& reader_;
    const LineLayout& layout_;
    const std::size_t chunk_bytes_;
    const LongLines long_lines_;
    std::vector<LaidOutChunk> slots_;
    std::vector<State> states_;
    std::mutex mutex_;
    // Each waits on its own: a change wakes only the thread it concerns.
    std::condition_variable slot_freed_;  // the reader
    std::condition_variable piece_read_;  // the workers
    std::condition_variable laid_out_;    // the caller
    long read_ = 0;                       // pieces read
    long started_ = 0;                    // pieces a worker took
    long taken_ = 0;                      // pieces handed to the caller
    bool read_end_ = false;
    bool stopping_ = false;
    std::exception_ptr failure_;  // what a thread of the pipeline could not go on from
    std::vector<std::thread> threads_;
};

}  // namespace miv
