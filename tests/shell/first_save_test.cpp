// Two MIVs in one folder that save at the same moment, the file not there yet: the second
// waits for the first, reads what it wrote and keeps it.
#include <gtest/gtest.h>

#include <filesystem>

#include "numbers/memory_cells.h"
#include "platform/files/dos_files.h"
#include "shell/configuration_file.h"
#include "support/temp_dir.h"
#include "support/two_processes.h"

namespace miv {
namespace {

TEST(FirstSave, TwoMivsSavingTogetherKeepBothChanges) {
    struct Case {
        const char* file;
        std::function<bool(int)> ready;  // loads, and changes what child i changes
        std::function<bool(int)> save;
        std::function<void()> check;
    };
    MemoryCells cells;
    Settings settings;
    const Case cases[] = {
        {"mem.tmp",
         [&](int i) {
             load_memory_cells(cells);
             cells.cell(i + 1) = decimal_from_double(i == 0 ? 111 : 222);
             return true;
         },
         [&](int) { return save_memory_cells(cells); },
         [] { EXPECT_EQ(dos::read_bytes("mem.tmp").value(), " 111 \r\n 222 \r\n 0 \r\n 0 \r\n"); }},
        {"miv.cfg",
         [&](int i) {
             ConfigurationFile file = load_configuration();
             settings = std::move(file.settings);
             if (i == 0) settings.display.decimals = Decimals::two;
             if (i == 1) settings.text_color = 14;
             return true;
         },
         [&](int) { return save_configuration_changes(settings); },
         [] {
             const auto lines = dos::read_lines("miv.cfg").value();
             ASSERT_EQ(lines.size(), 10u);
             EXPECT_EQ(lines[1], "NUMBER OF DECIMALS = 2  ");
             EXPECT_EQ(lines[7], "TEXT COLOR =  14 ");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The two meet in the moment between reading and renaming only now and then: a few
        // rounds make a lost change all but certain to show.
        for (int round = 0; round < 8; ++round) {
            TempDir dir;
            // Loading writes the defaults of a missing miv.cfg: gone again before both save.
            ASSERT_TRUE(run_two_behind_a_barrier(c.ready, c.save,
                                                 [&c] { std::filesystem::remove(c.file); }));
            c.check();
            if (::testing::Test::HasFailure()) break;
        }
    }
}

}  // namespace
}  // namespace miv
