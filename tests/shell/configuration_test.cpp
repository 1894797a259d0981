/*
 * Covers the step between the configuration file and the screen: reading puts the colors into the
 * toolkit and clears the screen, saving writes the file and reports the outcome in a box. A box
 * waits for a key, and HeadlessScreen throws KeyScriptExhausted when none is scripted. The tests
 * use that in two ways: the exception freezes a box on screen so its text can be read, and a
 * scripted key that has been used up proves that a box was shown.
 */
#include "shell/configuration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/dos_files.h"
#include "shell/configuration_file.h"
#include "support/as_nobody.h"
#include "support/temp_dir.h"
#include "support/toolkit_fixture.h"

namespace miv {
namespace {

TEST(Configuration, ReadingSetsTheColorsAndClearsTheScreen) {
    TempDir dir;
    HeadlessScreen h;
    ASSERT_TRUE(dos::write_bytes("miv.cfg", "TEXT COLOR = 14\r\nBACKGROUND COLOR = 1\r\n"));
    h.screen.print("left over");
    Settings s;
    read_configuration(h.tk, s);
    EXPECT_EQ(h.tk.normal.text, 14);
    EXPECT_EQ(h.tk.normal.background, 1);
    // The highlight is the normal pair swapped: 14 on 1 becomes 1 on 14.
    EXPECT_EQ(h.tk.highlight().text, 1);
    EXPECT_EQ(h.tk.highlight().background, 14);
    EXPECT_EQ(h.text(1), std::string(80, ' '));
    // Opposite corners are sampled to show that the clearing used the new colors over the whole
    // screen and not the old ones.
    EXPECT_EQ(h.screen.cell(1, 1).text, 14);
    EXPECT_EQ(h.screen.cell(25, 80).background, 1);
}

TEST(Configuration, AFirstRunWritesTheFileWithoutAMessage) {
    TempDir dir;
    HeadlessScreen h;  // no keys: a message box would throw
    Settings s;
    read_configuration(h.tk, s);
    EXPECT_EQ(dos::read_lines("miv.cfg").value().size(), 10u);
    EXPECT_EQ(s.startup_data_file, "METRIC.DAT");
    EXPECT_EQ(h.text(19), std::string(80, ' '));
}

TEST(Configuration, AFileThatCannotBeReadIsSaidAndKept) {
    TempDir dir;
    std::filesystem::create_directories("miv.cfg/keep");
    HeadlessScreen h;
    Settings s;
    EXPECT_THROW(read_configuration(h.tk, s), KeyScriptExhausted);  // the box waits for a key
    EXPECT_NE(h.text(11).find("Error > cannot read miv.cfg: Is a directory"), std::string::npos)
        << h.text(11);
    EXPECT_EQ(s.text_color, 7);  // the defaults stand
    EXPECT_TRUE(std::filesystem::is_directory("miv.cfg/keep"));

    std::filesystem::remove_all("miv.cfg");
    ASSERT_TRUE(dos::write_bytes("miv.cfg", "TEXT COLOR = 2\r\n"));
    ::chmod(".", 0777);
    ::chmod("miv.cfg", 0);
    EXPECT_TRUE(run_bound_by_permissions([&s] {
        // A new screen, because the exception left the first one with its box still open.
        HeadlessScreen denied;
        denied.press_char('x');
        read_configuration(denied.tk, s);
        // The single key is gone, so a box did appear and wait for it; without a message it would
        // still be in the script.
        EXPECT_EQ(denied.keyboard.remaining(), 0u);
    }));
    ::chmod("miv.cfg", 0644);
    EXPECT_EQ(dos::read_bytes("miv.cfg").value(), "TEXT COLOR = 2\r\n");
}

TEST(Configuration, SavingSaysWhetherTheFileWasWritten) {
    TempDir dir;
    HeadlessScreen h;
    Settings s;
    s.display.printer_port = "COM2:";
    // The key has to be queued before the call, which does not return until the box is answered.
    h.press_char('x');
    EXPECT_TRUE(save_configuration(h.tk, s));
    EXPECT_EQ(dos::read_lines("miv.cfg").value()[6], "PRINTER PORT = COM2:");
    EXPECT_EQ(h.keyboard.remaining(), 0u);

    // The box is gone after its key; read it while it stands by failing the key script.
    EXPECT_THROW(save_configuration(h.tk, s), KeyScriptExhausted);
    EXPECT_EQ(h.text(20, 34, 46), std::string(kOptionsSaved));
    EXPECT_EQ(h.text(19, 33, 33), "┌");

    // A save that fails keeps the old file and says so.
    std::filesystem::remove("miv.cfg");
    // A folder that is not empty cannot be replaced by a file, so the save fails even for root.
    std::filesystem::create_directories("miv.cfg/keep");
    HeadlessScreen failing;
    EXPECT_THROW(save_configuration(failing.tk, s), KeyScriptExhausted);
    EXPECT_EQ(failing.text(20, 34, 59), std::string(kOptionsNotSaved));
    failing.press_char(' ');
    // The call that threw never closed its box. An empty stack drops that window, so the next call
    // starts clean and can return its result.
    failing.tk.windows = WindowStack{};
    EXPECT_FALSE(save_configuration(failing.tk, s));
}

}  // namespace
}  // namespace miv
