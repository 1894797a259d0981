#include "tools/common/indexer_run.h"

#include <clocale>
#include <iostream>
#include <optional>
#include <string>

#include "platform/files/dos_files.h"
#include "platform/files/line_reader.h"
#include "platform/shell/command_tail.h"
#include "platform/shell/interrupt_watch.h"
#include "tools/common/cp437_input.h"
#include "tools/common/file_failure.h"
#include "tools/common/work_file_swap.h"

namespace miv {

namespace {

// One write of this size costs little next to laying out its records.
constexpr std::size_t kBlockSize = 1 << 18;
// Lines between two looks at whether the run was interrupted.
constexpr long kLinesPerLook = 4096;

// The characters past the layout's columns are only blanks and the "<" that a fixed record
// ends with: nothing is lost when the line is cut there.
bool fits_columns(std::string_view line, std::size_t columns) {
    if (line.size() <= columns) return true;
    std::string_view rest = line.substr(columns);
    if (rest.front() == '<') rest.remove_prefix(1);
    return rest.find_first_not_of(' ') == std::string_view::npos;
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
        const std::function<bool()>& interrupted)
        : texts_(texts), console_(console), names_(names), interrupted_(interrupted) {}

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
    bool stop_asked() const { return interrupted_ && interrupted_(); }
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
    const std::function<bool()>& interrupted_;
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
            not_found(FileFailure{FileAction::create, name, writer->error()});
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
        return not_found(unless_missing(
            FileFailure{FileAction::read, names_.given, dos::not_found(names_.typed)}));
    }
    auto input = dos::LineReader::open(files->input);
    if (!input) return not_found(FileFailure{FileAction::read, files->input_name, input.error()});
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
    RecordBlock records(*work_files->work, format.record_length());
    Cp437Input cp437;
    long line_number = 0;
    const std::size_t columns = format.columns();
    for (std::string_view read; input->next(read);) {
        if (++line_number % kLinesPerLook == 0 && stop_asked()) break;
        auto line = cp437.take(read, names_.given, texts_.spacer, console_.err);
        if (!line) return 1;
        if (!fits_columns(*line, columns)) {
            return refuse("Error > line " + std::to_string(line_number) + " of " + names_.given +
                          " is longer than " + std::to_string(columns) +
                          " columns: nothing was changed");
        }
        if (!format.take_line(*line, records)) return 1;
    }
    if (stop_asked()) return interrupted(*files);
    format.end_of_scan();
    cp437.report_conversion(console_.out);
    if (!format.totals()) return 1;
    // An incomplete work file must never take the place of the input.
    if (input->failed()) {
        return refuse("Error > file not generated: " + files->work_name,
                      FileFailure{FileAction::read, files->input_name, input->error()});
    }
    records.flush();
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
    SwapResult swap = swap_into_place(files);
    switch (swap.failed) {
        case SwapStep::done:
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

RecordBlock::RecordBlock(dos::FileWriter& file, std::size_t record_length)
    : file_(file), length_(record_length) {
    block_.reserve(kBlockSize);
}

void RecordBlock::flush() {
    (void)file_.write(block_);  // a failure is kept for the close, which reports it
    block_.clear();
}

int run_indexer(std::string_view tail, const IndexerTexts& texts, const Console& console,
                const std::function<std::unique_ptr<RecordFormat>(const WorkFileNames&)>& format,
                const std::function<bool()>& interrupted) {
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
    auto made = format(names);
    return Run(texts, console, names, interrupted).go(*made);
}

int indexer_main(int argc, char** argv, IndexerProgram program) {
    std::setlocale(LC_CTYPE, "");  // the console's character set, for the titles and letters
    InterruptWatch watch;
    int status = program(command_tail(argc, argv), std::cout, std::cerr, console_charset(),
                         [&] { return watch.signal() != 0; });
    if (status != 0) watch.end_by_signal();
    return status;
}

}  // namespace miv
