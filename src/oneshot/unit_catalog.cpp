#include "oneshot/unit_catalog.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "platform/files/dos_files.h"
#include "platform/files/read_failure.h"
#include "platform/text/letter_case.h"

namespace fs = std::filesystem;

namespace miv {
namespace {

// The table's name as wanted: ".dat" added when it has no extension.
std::string table_file_name(const std::string& name) {
    // Only the last part of the path is tested, so a dot in a folder's name does not count as an
    // extension.
    const std::string leaf = fs::path(name).filename().string();
    return leaf.find('.') == std::string::npos ? name + ".dat" : name;
}

}  // namespace

std::vector<data_record> table_records(std::string_view bytes) {
    std::vector<data_record> records;
    dos::TextLines lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        if (line.empty()) continue;
        std::string data(line.substr(0, std::min(line.size(), kDataWidth)));
        data.resize(kDataWidth, ' ');
        if (auto record = decode_data_record(data)) {
            if (!record->from_unit.empty() && !record->to_unit.empty())
                records.push_back(std::move(*record));
        }
    }
    return records;
}

std::string load_catalog(const std::vector<fs::path>& folders, const std::string& only_table,
                         UnitCatalog& catalog,
                         const std::function<bool(const std::string&)>& reads) {
    const std::string wanted = only_table.empty() ? "" : text::lower(table_file_name(only_table));
    std::map<std::string, fs::path> tables;  // lower-case name -> the file that wins
    bool symbols_found = false;
    for (const fs::path& folder : folders) {
        std::error_code ec;
        std::vector<fs::path> entries;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(it->path());
        // A folder that is not there holds no tables; one that cannot be listed (no memory
        // left, no permission) is said as such, never as a folder without tables.
        if (ec == std::errc::no_such_file_or_directory) continue;
        if (ec) return "cannot list " + folder.string() + ": " + ec.message();
        std::sort(entries.begin(), entries.end());
        for (const fs::path& path : entries) {
            const std::string name = text::lower(path.filename().string());
            if (!symbols_found && name == kUnitSymbolFile) {
                auto bytes = dos::read_bytes(path.string());
                if (!bytes) return dos::cannot_read_text(path.string(), bytes.error());
                catalog.symbols = read_symbol_list(*bytes);
                symbols_found = true;
            }
            if (name.size() < 5 || !name.ends_with(".dat")) continue;
            if (!wanted.empty() && name != wanted) continue;
            tables.try_emplace(name, path);
        }
    }
    // A table named with a folder ("--table ~/mine.dat") is that file, with the symbol list
    // beside it when the MIV folders have none.
    if (!wanted.empty() && tables.empty() && only_table.find('/') != std::string::npos) {
        const fs::path path = table_file_name(only_table);
        tables.emplace(wanted, path);
        if (!symbols_found) {
            if (auto found = dos::resolve((path.parent_path() / kUnitSymbolFile).string())) {
                if (auto bytes = dos::read_bytes(found->string()))
                    catalog.symbols = read_symbol_list(*bytes);
            }
        }
    }
    if (tables.empty()) {
        if (!only_table.empty()) return "no table " + table_file_name(only_table);
        // The folders looked in, as the user can go and see them.
        std::string looked;
        for (const fs::path& folder : folders) {
            if (!looked.empty()) looked += " nor in ";
            std::error_code error;
            const fs::path whole = fs::absolute(folder, error).lexically_normal();
            looked += (error ? folder : whole).string();
        }
        return "no table (*.dat) in " + (looked.empty() ? std::string("the MIV folder") : looked);
    }
    for (const auto& [name, path] : tables) {
        if (reads && !reads(path.filename().string())) continue;
        auto bytes = dos::read_bytes(path.string());
        if (!bytes) return dos::cannot_read_text(path.string(), bytes.error());
        const std::string table = path.filename().string();
        for (data_record& record : table_records(*bytes))
            catalog.conversions.push_back({std::move(record), table});
    }
    return {};
}

}  // namespace miv
