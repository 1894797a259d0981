#include "tools/common/record_chunks.h"

#include <signal.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <system_error>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "tools/common/cp437_input.h"

namespace miv {

namespace {

// The characters past the layout's columns are only blanks and the "<" that a fixed record
// ends with: nothing is lost when the line is cut there.
bool fits_columns(std::string_view line, std::size_t columns) {
    if (line.size() <= columns) return true;
    std::string_view rest = line.substr(columns);
    if (rest.front() == '<') rest.remove_prefix(1);
    return rest.find_first_not_of(' ') == std::string_view::npos;
}

// Where a block of 64 bytes holds LF, and bytes from 128 on.
struct BlockMasks {
    std::uint64_t newline;
    std::uint64_t high;
};

BlockMasks block_masks(const char* at) {
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n');
    BlockMasks masks{0, 0};
    for (int k = 0; k < 4; ++k) {
        const __m128i bytes =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + std::ptrdiff_t{16} * k));
        const auto lf =
            static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline)));
        const auto high = static_cast<std::uint32_t>(_mm_movemask_epi8(bytes));
        masks.newline |= std::uint64_t{lf} << (16 * k);
        masks.high |= std::uint64_t{high} << (16 * k);
    }
    return masks;
#else
    BlockMasks masks{0, 0};
    for (int i = 0; i < 64; ++i) {
        const auto byte = static_cast<unsigned char>(at[i]);
        masks.newline |= std::uint64_t{byte == '\n'} << i;
        masks.high |= std::uint64_t{byte >= 128} << i;
    }
    return masks;
#endif
}

// Calls take(line, high) for each line of text as TextLines splits it (the ending taken off,
// a Ctrl-Z as the very last byte dropped), high when the line holds a byte from 128 on, until
// take says false. The text is looked at 64 bytes at a time: most lines are short, and most
// lines of most files plain ASCII.
template <class Take>
void for_each_line(std::string_view text, Take&& take) {
    if (text.ends_with('\x1a')) text.remove_suffix(1);
    const char* base = text.data();
    const std::size_t size = text.size();
    std::size_t start = 0;  // of the line under way
    bool high = false;      // a byte from 128 on in the line so far
    auto line = [&](std::size_t stop) {
        std::string_view view(base + start, stop - start);
        if (view.ends_with('\r')) view.remove_suffix(1);
        return take(view, high);
    };
    for (std::size_t block = 0; block < size; block += 64) {
        BlockMasks masks;
        if (size - block >= 64) {
            masks = block_masks(base + block);
        } else {
            char last[64] = {};
            std::memcpy(last, base + block, size - block);
            masks = block_masks(last);
        }
        for (std::uint64_t lf = masks.newline; lf != 0; lf &= lf - 1) {
            const int bit = std::countr_zero(lf);
            const std::uint64_t up_to =
                bit == 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << bit) - 1;
            high = high || (masks.high & up_to) != 0;
            if (!line(block + static_cast<std::size_t>(bit))) return;
            start = block + static_cast<std::size_t>(bit) + 1;
            masks.high &= ~up_to;
            high = false;
        }
        high = high || masks.high != 0;
    }
    if (start < size) line(size);
}

constexpr std::size_t kFirstPiece = 1 << 15;

// A worker leaves the signals to the thread that watches for them.
void keep_signals_away() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
}

}  // namespace

void lay_out_chunk(const LineLayout& layout, LaidOutChunk& chunk, std::size_t records_limit,
                   LongLines long_lines) {
    const std::size_t length = layout.record_length();
    const std::size_t columns = layout.columns();
    Cp437Input cp437;
    chunk.marks.clear();
    chunk.texts.clear();
    chunk.cut.clear();
    chunk.fault = LineFault::none;
    chunk.records.resize(0);
    const std::string_view input = chunk.input.view().substr(chunk.start);
    chunk.rest = 0;
    chunk.records.reserve(records_limit + length);  // pages that are not written cost nothing
    char* out = chunk.records.data();
    char* const stop = out + records_limit;  // the lines from a record here on wait for a round
    long lines = 0;
    int last_key = LineLayout::kSkipped;
    // One line, its ending taken off; false at a line the run refuses.
    auto take = [&](std::string_view line, bool high) {
        if (out >= stop) {
            chunk.rest = static_cast<std::size_t>(line.data() - chunk.input.data());
            return false;
        }
        if (high) {
            auto taken = cp437.take(line);
            if (!taken) {
                chunk.fault = LineFault::no_form;
                chunk.missing = cp437.missing();
                return false;
            }
            line = *taken;
        }
        if (!fits_columns(line, columns)) {
            if (long_lines == LongLines::refuse) {
                chunk.fault = LineFault::too_long;
                return false;
            }
            chunk.cut.push_back(lines);
        }
        const int key = layout.lay_out(out, line);
        ++lines;
        if (key == LineLayout::kSkipped) return true;
        out += length;
        if (key == last_key && key != LineLayout::kAlone) {
            ++chunk.marks.back().followers;
            return true;
        }
        last_key = key;
        const std::string_view kept = line.substr(0, columns);
        chunk.marks.push_back({chunk.texts.size(), kept.size(), 0});
        chunk.texts += kept;
        return true;
    };
    for_each_line(input, take);
    chunk.records.resize(static_cast<std::size_t>(out - chunk.records.data()));
    chunk.lines = lines;
    chunk.converted = cp437.converted();
}

ChunkPipeline::ChunkPipeline(dos::ChunkReader& reader, const LineLayout& layout,
                             std::size_t chunk_bytes, unsigned workers, LongLines long_lines)
    : reader_(reader), layout_(layout), chunk_bytes_(chunk_bytes), long_lines_(long_lines) {
    if (workers == 0) {
        slots_.resize(1);
        return;
    }
    // Enough pieces that the workers never wait for the writing, and no more.
    const std::size_t slots = workers + 2;
    slots_.resize(slots);
    states_.assign(slots, State::free);
    // Where threads cannot be had, the workers that started do the work, or else this thread.
    try {
        for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
    }
    if (!threads_.empty()) {
        try {
            threads_.emplace_back([this] { read_all(); });
            return;
        } catch (const std::system_error&) {
        }
    }
    stop();
    slots_.resize(1);
}

ChunkPipeline::~ChunkPipeline() {
    stop();
}

void ChunkPipeline::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    slot_freed_.notify_all();
    piece_read_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
}

void ChunkPipeline::read_all() {
    keep_signals_away();
    const std::size_t slots = slots_.size();
    for (;;) {
        std::size_t slot = 0;
        {
            std::unique_lock lock(mutex_);
            slot_freed_.wait(lock, [&] {
                return stopping_ || states_[static_cast<std::size_t>(read_) % slots] == State::free;
            });
            if (stopping_) return;
            slot = static_cast<std::size_t>(read_) % slots;
        }
        bool more = false;
        try {
            more = reader_.next(slots_[slot].input, piece_size(read_));
        } catch (...) {
            give_up(std::current_exception());
            return;
        }
        {
            std::lock_guard lock(mutex_);
            if (more) {
                states_[slot] = State::read;
                ++read_;
            } else {
                read_end_ = true;
            }
        }
        if (more) {
            piece_read_.notify_one();
        } else {
            piece_read_.notify_all();
            laid_out_.notify_one();
        }
        if (!more) return;
    }
}

void ChunkPipeline::work() {
    keep_signals_away();
    const std::size_t slots = slots_.size();
    for (;;) {
        std::size_t slot = 0;
        {
            std::unique_lock lock(mutex_);
            piece_read_.wait(lock, [&] { return stopping_ || started_ < read_ || read_end_; });
            if (stopping_ || started_ == read_) return;
            slot = static_cast<std::size_t>(started_++) % slots;
            states_[slot] = State::working;
        }
        slots_[slot].start = 0;
        try {
            lay_out_chunk(layout_, slots_[slot], records_limit(), long_lines_);
        } catch (...) {
            give_up(std::current_exception());
            return;
        }
        bool awaited = false;
        {
            std::lock_guard lock(mutex_);
            states_[slot] = State::laid_out;
            awaited = slot == static_cast<std::size_t>(taken_) % slots;
        }
        if (awaited) laid_out_.notify_one();
    }
}

void ChunkPipeline::give_up(std::exception_ptr failure) {
    {
        std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::move(failure);
        stopping_ = true;
    }
    slot_freed_.notify_all();
    piece_read_.notify_all();
    laid_out_.notify_all();
}

std::size_t ChunkPipeline::piece_size(long pieces_before) const {
    // The first pieces are small, so that the writing starts at once.
    return std::min(chunk_bytes_, kFirstPiece << std::min(pieces_before, 8L));
}

LaidOutChunk* ChunkPipeline::next() {
    if (threads_.empty()) {
        LaidOutChunk& piece = slots_.front();
        if (!reader_.next(piece.input, piece_size(taken_++))) return nullptr;
        piece.start = 0;
        lay_out_chunk(layout_, piece, records_limit(), long_lines_);
        return &piece;
    }
    const std::size_t slots = slots_.size();
    std::unique_lock lock(mutex_);
    laid_out_.wait(lock, [&] {
        return failure_ ||
               (taken_ < read_ &&
                states_[static_cast<std::size_t>(taken_) % slots] == State::laid_out) ||
               (read_end_ && taken_ == read_);
    });
    if (failure_) std::rethrow_exception(failure_);
    if (taken_ == read_) return nullptr;
    return &slots_[static_cast<std::size_t>(taken_++) % slots];
}

void ChunkPipeline::done(LaidOutChunk* chunk) {
    if (threads_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        states_[static_cast<std::size_t>(chunk - slots_.data())] = State::free;
    }
    slot_freed_.notify_one();
}

}  // namespace miv
