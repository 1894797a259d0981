#include "tools/quordell/quordell.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "formats/console_number.h"
#include "platform/blanks.h"
#include "platform/command_tail.h"
#include "platform/dos_files.h"
#include "platform/file_writer.h"
#include "tools/quordell/merge.h"
#include "tools/quordell/run_sort.h"
#include "tools/quordell/work_files.h"

namespace fs = std::filesystem;

namespace miv::quordell {

namespace {

enum class Failure { none, input, backup, final_name, work_file };

struct SortJob {
    std::string given_name;  // as the messages show it
    std::string open_name;   // as typed, so that folder names keep their case on Linux
    fs::path input;
    fs::path backup;
    std::string bytes;             // the input, held until the sorted file is written
    std::vector<KeyedLine> lines;  // views into bytes: in input order, then each run sorted
    std::size_t run_count = 0;
};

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
    return std::span<KeyedLine>(job.lines).subspan(begin,
                                                   std::min(kRunLength, job.lines.size() - begin));
}

// Run and merge files are ours, always in lower case, so they are written by their exact name.
bool write_run_file(std::size_t k, std::span<const KeyedLine> lines, dos::FileWriter::Start start,
                    std::string& buffer) {
    buffer.clear();
    for (const KeyedLine& keyed : lines) dos::append_text_line(buffer, keyed.line);
    dos::FileWriter file(run_file_name(k), start);
    file.write(buffer);
    return file.close();
}

bool write_work_file(const std::string& name, const Lines& lines) {
    std::string bytes;
    for (std::string_view line : lines) dos::append_text_line(bytes, line);
    dos::FileWriter file(name, dos::FileWriter::Start::replace);
    file.write(bytes);
    return file.close();
}

Failure scan_input(SortJob& job, std::ostream& console) {
    auto found = dos::resolve(job.open_name);
    if (!found) return Failure::input;
    auto bytes = dos::read_bytes(found->string());
    if (!bytes) return Failure::input;
    job.input = *found;
    job.bytes = std::move(*bytes);
    console << "..scanning file - " << std::flush;
    job.lines.reserve(
        static_cast<std::size_t>(std::count(job.bytes.begin(), job.bytes.end(), '\n')) + 1);
    dos::TextLines text(job.bytes);
    for (std::string_view line; text.next(line);) job.lines.push_back(keyed_line(line));
    console << number_item(job.lines.size()) << " records in file: " << job.given_name << '\n';
    return Failure::none;
}

Failure cut_into_runs(SortJob& job, std::ostream& console) {
    job.run_count = (job.lines.size() + kRunLength - 1) / kRunLength;
    std::string buffer;
    for (std::size_t k = 1; k <= job.run_count; ++k) {
        console << "..creating file: sortdata." << number_item(k) << '\n';
        if (!write_run_file(k, run_lines(job, k), dos::FileWriter::Start::replace, buffer)) {
            return Failure::input;
        }
    }
    return Failure::none;
}

// Each run is sorted from the lines in memory, which are the run file's lines, and written back
// over the run file: as many bytes, in the sorted order.
Failure sort_runs(SortJob& job, std::ostream& console) {
    std::string buffer;
    for (std::size_t k = 1; k <= job.run_count; ++k) {
        auto run = run_lines(job, k);
        std::size_t dots = shell_sort_run(run);
        // The line is whole before it is shown: a run sorts in a blink.
        console << "..sorting  file: sortdata." << number_item(k) << "   " << std::string(dots, '.')
                << '\n';
        if (!write_run_file(k, run, dos::FileWriter::Start::overwrite, buffer)) {
            return Failure::input;
        }
    }
    return Failure::none;
}

// Run 1 and 2 into merge file 1, then merge file k - 2 and run k into merge file k - 1.
bool merge_by_chain(std::size_t run_count) {
    for (std::size_t k = 2; k <= run_count; ++k) {
        std::string a = k == 2 ? run_file_name(1) : merge_file_name(k - 2);
        std::string b = run_file_name(k);
        auto a_bytes = dos::read_bytes(a);
        auto b_bytes = dos::read_bytes(b);
        if (!a_bytes || !b_bytes) return false;
        Lines merged = merge_two(text_lines(*a_bytes), text_lines(*b_bytes));
        if (!write_work_file(merge_file_name(k - 1), merged)) return false;
        if (!dos::remove_file(a) || !dos::remove_file(b)) return false;
    }
    return true;
}

// The chain's last merge file, written at once from the sorted runs in memory.
bool merge_at_once(const SortJob& job) {
    std::vector<std::uint32_t> run_start;
    for (std::size_t begin = 0; begin < job.lines.size(); begin += kRunLength) {
        run_start.push_back(static_cast<std::uint32_t>(begin));
    }
    run_start.push_back(static_cast<std::uint32_t>(job.lines.size()));
    const std::vector<std::uint32_t> order = merge_order(job.lines, run_start);

    dos::FileWriter file(merge_file_name(job.run_count - 1), dos::FileWriter::Start::replace);
    constexpr std::size_t piece = 1 << 20;
    std::string buffer;
    buffer.reserve(piece + 4096);
    for (std::uint32_t id : order) {
        dos::append_text_line(buffer, job.lines[id].line);
        if (buffer.size() >= piece) {
            file.write(buffer);
            buffer.clear();
        }
    }
    file.write(buffer);
    if (!file.close()) return false;
    std::error_code ec;
    for (std::size_t k = 1; k <= job.run_count; ++k) {
        if (!fs::remove(run_file_name(k), ec)) return false;
    }
    return true;
}

// Merges the sorted runs into the final file and returns its name, or nothing on failure.
std::optional<std::string> merge_runs(const SortJob& job, MergeMethod method) {
    if (job.run_count <= 1) {
        if (!dos::rename_file(run_file_name(1), merge_file_name(1))) return std::nullopt;
        return merge_file_name(1);
    }
    // Positions in the quick merge are 32 bits; billions of lines are left to the chain.
    if (job.lines.size() >= UINT32_MAX) method = MergeMethod::chain;
    bool merged = method == MergeMethod::chain ? merge_by_chain(job.run_count) : merge_at_once(job);
    if (!merged) return std::nullopt;
    return merge_file_name(job.run_count - 1);
}

// The sorted file takes the input's own name, its case and its permissions included.
bool move_into_place(const std::string& sorted, const SortJob& job) {
    std::error_code ec;
    fs::perms mode = fs::perms::unknown;
    if (auto backup = dos::resolve(job.backup.string())) {
        mode = fs::status(*backup, ec).permissions();
    }
    if (!dos::rename_file_exact(sorted, job.input)) {
        // A folder on another file system takes no rename from here: the bytes are copied.
        auto bytes = dos::read_bytes(sorted);
        if (!bytes || !dos::write_bytes_exact(job.input, *bytes)) {
            fs::remove(job.input, ec);
            return false;
        }
        if (!dos::remove_file(sorted)) return false;
    }
    if (mode != fs::perms::unknown) fs::permissions(job.input, mode, ec);
    return true;
}

Failure merge_into_place(const SortJob& job, MergeMethod method, std::ostream& console) {
    console << "..merging sortdata files\n";
    // There is usually none; one that stays would be replaced without its owner knowing.
    if (dos::exists(job.backup.string()) && !dos::remove_file(job.backup.string())) {
        return Failure::backup;
    }
    if (!dos::rename_file(job.input.string(), job.backup.string())) return Failure::backup;
    auto final_name = merge_runs(job, method);
    if (!final_name) return Failure::backup;
    if (!move_into_place(*final_name, job)) return Failure::final_name;
    if (!dos::remove_file(job.backup.string())) return Failure::final_name;
    return Failure::none;
}

Failure sort_file(SortJob& job, MergeMethod method, std::ostream& console) {
    if (Failure f = scan_input(job, console); f != Failure::none) return f;
    // Its own run files would overwrite it before it is merged.
    if (is_work_file(job.input)) return Failure::work_file;
    // Nothing to sort: the file stays exactly as it is.
    if (job.lines.empty()) return Failure::none;
    job.backup = backup_path(job.input);
    if (Failure f = cut_into_runs(job, console); f != Failure::none) return f;
    if (Failure f = sort_runs(job, console); f != Failure::none) return f;
    return merge_into_place(job, method, console);
}

const char* failure_message(Failure failure) {
    switch (failure) {
        case Failure::input:
            return "Error > cannot find input file: ";
        case Failure::backup:
            return "..sort error > renaming backup file ";
        case Failure::final_name:
            return "..sort error > renaming final sorted file ";
        case Failure::work_file:
            return "Error > cannot sort a work file of the sorter: ";
        case Failure::none:
            break;
    }
    return "";
}

}  // namespace

int run_quordell(std::string_view tail, std::istream& keyboard, std::ostream& console,
                 MergeMethod method) {
    console << "\nQUORDELL V1.4\n\n";
    SortJob job;
    job.given_name = tail_file_name(tail);
    job.open_name = std::string(trim_leading_blanks(tail));
    if (job.given_name.empty()) {
        console << "filename: " << std::flush;
        std::string answer;
        std::getline(keyboard, answer);
        if (!answer.empty() && answer.back() == '\r') answer.pop_back();
        job.open_name = std::string(trim_leading_blanks(answer));
        job.given_name = job.open_name;
        if (job.given_name.empty()) return 0;
    }
    Failure failure = sort_file(job, method, console);
    if (failure != Failure::none) {
        console << '\n' << failure_message(failure) << job.given_name << '\n';
        return 1;
    }
    console << "..sort completed\n";
    return 0;
}

}  // namespace miv::quordell
