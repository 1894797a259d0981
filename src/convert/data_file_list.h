// The data files FILES offers, read from the directory list (dir.tmp): one line per data file,
// its name at the start, blanks, the extension DAT, then whatever the listing adds (size, date,
// time).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace miv {

inline constexpr std::size_t kMaxDataFiles = 250;

// The name of the data file a line lists, upper-cased: the text in front of its extension field
// (the last word DAT of the line), without the blanks between them. A name that holds DAT
// itself (UPDATE, DATES) or is longer than eight characters stays whole. Nothing for a line
// without that field, such as a header line.
std::optional<std::string> data_file_name(std::string_view line);

// The names of a directory list in its order; nothing when the list cannot be read. Stops the
// program (FatalStop) when it names more than 250 files.
std::optional<std::vector<std::string>> read_data_file_names(std::string_view list_name);

}  // namespace miv
