#include "shell/application.h"

#include "formats/configuration_text.h"

namespace miv {

void set_data_file_names(FileNames& files, std::string& data_file_base,
                         std::string startup_data_file) {
    DataFileName name = data_file_name(std::move(startup_data_file));
    files.data_file = std::move(name.file);
    files.data_extension = std::move(name.extension);
    data_file_base = std::move(name.base);
    files.data_index = data_file_base + ".ndx";
    files.reference_text = "miv.txt";
    files.reference_index = "miv.ndx";
    files.directory_list = "dir.tmp";
}

void save_memory_on_exit(Application& app) {
    // A stop before the cells were read must not replace the user's file with zeros.
    if (!app.memory_loaded) return;
    if (!save_memory_cells(app.memory)) app.memory_unsaved = true;
}

}  // namespace miv
