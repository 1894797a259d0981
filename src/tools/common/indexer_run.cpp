#include "tools/common/indexer_run.h"

#include <algorithm>
#include <clocale>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/chunk_reader.h"
#include "platform/files/dos_files.h"
#include "platform/files/file_writer.h"
#include "platform/shell/command_tail.h"
#include "platform/shell/interrupt_watch.h"
#include "tools/common/cp437_input.h"
#include "tools/common/file_failure.h"
#include "tools/common/work_file_swap.h"

namespace miv {

namespace {

// Pieces of this size keep the workers busy on files of a few megabytes, and the hand-over of a
// piece costs little next to laying it out.
constexpr std::size_t kChunkBytes = 1 << 19;
// The one thread that writes is what the run waits for: laying out is quicker, and more workers
// only take memory bandwidth from the writing.
constexpr unsigned kMostWorkers = 3;
// A file up to this size is done on the run's own thread, sooner than threads are started.
constexpr std::uintmax_t kSmallFile = 1 << 18;
// Lines between two looks at whether the run was interrupted.
constexpr long kLinesPerLook = 4096;

ChunkShape chunk_shape(const std::filesystem::path& input, const std::optional<ChunkShape>& asked) {
    if (asked) return *asked;
    std::error_code ec;
    if (std::filesystem::file_size(input, ec) <= kSmallFile && !ec) return {kChunkBytes, 0};
    // Beside the thread that writes and the one that reads.
    const unsigned cores = std::thread::hardware_concurrency();
    return {kChunkBytes, std::clamp(cores > 2 ? cores - 2 : 1U, 1U, kMostWorkers)};
}

// The run's own work files, created new before anything else changes; either one's name in use
// stops the run.
struct WorkFiles {
    std::unique_ptr<dos::FileWriter> work;
    std::unique_ptr<dos::FileWriter> index_work;
};

class Run {
public:
    Run(const IndexerTexts& texts, const Console& console, const WorkFileNames& names,
        const IndexerOptions& options, LongLines long_lines)
        : texts_(texts),
          console_(console),
          names_(names),
          options_(options),
          long_lines_(long_lines) {}

    int go(RecordFormat& format);

private:
    // The error lines; the status of a run that fails.
    int refuse(std::string_view line, const std::optional<FileFailure>& cause = std::nullopt) {
        report_error(console_.err, texts_.spacer, line, cause);
        return 1;
    }
    int not_found(const std::optional<FileFailure>& cause) {
        return refuse("Error > file not found: " + names_.given, cause);
    }
    // The input could not be opened or a work file made: only the true reason is said.
    int cannot_open(const FileFailure& cause) {
        report_open_failure(console_.err, texts_.spacer, "Error > file not found: " + names_.given,
                            cause);
        return 1;
    }
    bool stop_asked() const { return options_.interrupted && options_.interrupted(); }
    int interrupted(const SwapFiles& files) {
        refuse("Error > interrupted: " + names_.given);
        report_detail(console_.err, files.input_name + " is unchanged");
        return 1;
    }
    std::optional<WorkFiles> create_work_files(const SwapFiles& files);
    int finish(const SwapFiles& files);

    const IndexerTexts& texts_;
    const Console& console_;
    const WorkFileNames& names_;
    const IndexerOptions& options_;
    const LongLines long_lines_;
    std::size_t columns_ = 0;  // the format's
    std::vector<long> cut_;    // the numbers of the lines cut at the columns
};

std::optional<WorkFiles> Run::create_work_files(const SwapFiles& files) {
    WorkFiles made;
    auto create = [&](const std::filesystem::path& path, const std::string& name,
                      std::unique_ptr<dos::FileWriter>& writer) {
        writer = std::make_unique<dos::FileWriter>(path, dos::FileWriter::Start::create_new);
        if (writer->is_open()) return true;
        if (writer->error() == std::errc::file_exists) {
            report_in_the_way(console_.err, texts_.spacer, name);
        } else {
            cannot_open(FileFailure{FileAction::create, name, writer->error()});
        }
        return false;
    };
    if (!create(files.work, files.work_name, made.work)) return std::nullopt;
    if (!create(files.index_work, files.index_work_name, made.index_work)) {
        made.work.reset();
        dos::discard_file(files.work);
        return std::nullopt;
    }
    return made;
}

int Run::go(RecordFormat& format) {
    columns_ = format.columns();
    auto files = swap_files(names_);
    if (files && refuse_taken_backup(files->backup, files->backup_name, files->input_name,
                                     texts_.spacer, console_.err)) {
        return 1;
    }
    if (!files) {
        // The input may be missing because an interrupted run left it under the backup name.
        if (refuse_taken_backup(names_.backup, console_name(names_.backup), names_.given,
                                texts_.spacer, console_.err)) {
            return 1;
        }
        return cannot_open(
            FileFailure{FileAction::read, names_.given, dos::not_found(names_.typed)});
    }
    auto input = dos::ChunkReader::open(files->input);
    if (!input) return cannot_open(FileFailure{FileAction::read, files->input_name, input.error()});
    auto work_files = create_work_files(*files);
    if (!work_files) return 1;
    // From here on every way out takes the work files with it, unless they were swapped in.
    bool swapped = false;
    struct Discard {
        const SwapFiles& files;
        WorkFiles& made;
        bool& swapped;
        ~Discard() {
            if (swapped) return;
            made.work.reset();
            made.index_work.reset();
            discard_work_files(files);
        }
    } discard{*files, *work_files, swapped};

    write_line(console_.out, "..scanning file ");
    write_line(console_.out, "");
    long lines = 0;
    long converted = 0;
    {
        const ChunkShape shape = chunk_shape(files->input, options_.shape);
        ChunkPipeline pieces(*input, format, shape.bytes, shape.workers, long_lines_);
        bool stopped = false;
        // The report of a part of a piece, and its records written; a status ends the run.
        auto take = [&](const LaidOutChunk& piece) -> std::optional<int> {
            // A look at every line whose number is a multiple of kLinesPerLook, the refused
            // one included, ahead of the piece's report.
            const bool faulty = piece.fault != LineFault::none;
            const long reach = lines + piece.lines + (faulty ? 1 : 0);
            for (long look = (lines / kLinesPerLook + 1) * kLinesPerLook; look <= reach && !stopped;
                 look += kLinesPerLook) {
                stopped = stop_asked();
            }
            if (stopped) return std::nullopt;
            for (const LaidOutChunk::Mark& mark : piece.marks) {
                if (!format.take_line(piece.text(mark))) return 1;
                if (mark.followers > 0) format.take_more(mark.followers);
            }
            (void)work_files->work->write(piece.records.view());  // a failure is told at close
            for (long cut : piece.cut) cut_.push_back(lines + cut + 1);
            lines += piece.lines;
            converted += piece.converted;
            if (piece.fault != LineFault::none) format.break_off();
            if (piece.fault == LineFault::no_form) {
                report_no_form(console_.err, texts_.spacer, lines + 1, names_.given, piece.missing);
                return 1;
            }
            if (piece.fault == LineFault::too_long) {
                return refuse("Error > line " + std::to_string(lines + 1) + " of " + names_.given +
                              " is longer than " + std::to_string(format.columns()) +
                              " columns: nothing was changed");
            }
            return std::nullopt;
        };
        while (LaidOutChunk* piece = pieces.next()) {
            if (auto status = take(*piece)) return *status;
            // A piece of short lines: the rest of it on this thread, a part at a time.
            while (piece->rest != 0 && !stopped) {
                piece->start = piece->rest;
                lay_out_chunk(format, *piece, pieces.records_limit(), pieces.long_lines());
                if (auto status = take(*piece)) return *status;
            }
            if (stopped) break;
            pieces.done(piece);
        }
    }
    if (stop_asked()) {
        format.break_off();
        return interrupted(*files);
    }
    format.end_of_scan();
    report_conversion(console_.out, converted);
    if (!format.totals()) return 1;
    // An incomplete work file must never take the place of the input.
    if (input->failed()) {
        return refuse("Error > file not generated: " + files->work_name,
                      FileFailure{FileAction::read, files->input_name, input->error()});
    }
    if (auto closed = work_files->work->close(); !closed) {
        return refuse("Error > file not generated: " + files->work_name,
                      FileFailure{FileAction::write, files->work_name, closed.error()});
    }
    // A stale index beside a rewritten file would lead to the wrong records.
    work_files->index_work->write(format.index_bytes());
    if (auto closed = work_files->index_work->close(); !closed) {
        return refuse("Error > file not generated: " + files->index_name,
                      FileFailure{FileAction::write, files->index_work_name, closed.error()});
    }
    if (stop_asked()) return interrupted(*files);
    swapped = true;
    return finish(*files);
}

int Run::finish(const SwapFiles& files) {
    // A cut line is kept whole in the input, which stays beside the rewritten file.
    const Backup backup = cut_.empty() ? Backup::remove : Backup::keep;
    SwapResult swap = swap_into_place(files, backup);
    switch (swap.failed) {
        case SwapStep::done:
            for (long line : cut_) {
                write_line(console_.err, "..line " + std::to_string(line) + " of " +
                                             files.input_name + " was cut to " +
                                             std::to_string(columns_) + " columns");
            }
            if (backup == Backup::keep) {
                write_line(console_.err, "..the whole lines are kept in " + files.backup_name);
            }
            write_line(console_.out, "..completed");
            return 0;
        case SwapStep::backup:
            if (texts_.backup_error.empty()) return not_found(swap.cause);
            return refuse(texts_.backup_error, swap.cause);
        case SwapStep::index:
            refuse("Error > file not generated: " + files.index_name, swap.cause);
            break;
        case SwapStep::final_name:
        case SwapStep::cleanup:
            refuse("Error > file not generated: " + files.work_name, swap.cause);
            break;
    }
    report_swap_outcome(console_.err, files, swap);
    return 1;
}

}  // namespace

int run_indexer(std::string_view tail, const IndexerTexts& texts, const Console& console,
                const std::function<std::unique_ptr<RecordFormat>(const WorkFileNames&)>& format,
                const IndexerOptions& run_options) {
    TailOptions options = read_options(tail, texts.utility, console.out, console.err);
    if (options.status) return *options.status;
    const std::string program(texts.utility.program);
    if (options.rest.empty()) {
        write_line(console.err, " ");
        write_line(console.err, "Error > no file specified.");
        write_line(console.err, " ");
        write_line(console.err, "example:  C:>" + program + " filename.ext");
        return 1;
    }
    write_line(console.out, " ");
    write_line(console.out, utility_version(program) + std::string(texts.utility.purpose));
    write_line(console.out, " ");
    WorkFileNames names = work_file_names(options.rest);
    if (names_collide(names)) {
        report_error(console.err, texts.spacer,
                     "Error > file name is reserved for work files: " + names.given);
        return 1;
    }
    std::unique_ptr<RecordFormat> made;
    try {
        made = format(names);
        const LongLines long_lines = options.cut ? LongLines::cut : LongLines::refuse;
        return Run(texts, console, names, run_options, long_lines).go(*made);
    } catch (const std::bad_alloc&) {
        // The run's work files went as it unwound; the input was never touched.
        if (made) made->break_off();
        console.out << std::flush;
        report_out_of_memory(console.err, program, names.given + " is unchanged");
        return 1;
    }
}

int indexer_main(int argc, char** argv, std::string_view program, IndexerProgram run) {
    std::setlocale(LC_CTYPE, "");  // the console's character set, for the titles and letters
    InterruptWatch watch;
    const IndexerOptions options{[&] { return watch.signal() != 0; }};
    int status = utility_process(program, [&] {
        return run(command_tail(argc, argv), std::cout, std::cerr, console_charset(), options);
    });
    if (status != 0) watch.end_by_signal();
    return status;
}

}  // namespace miv
