/*
 * Puts text into miv.cfg or straight into apply_configuration_line, and checks the Settings that
 * come out, then goes the other way and checks the lines that a save writes. The file name is
 * relative, so a test that touches the file first needs a TempDir that outlives its reads and
 * writes. load_into is the shared way in: it replaces the whole Settings and returns how the file
 * stood, which is read, missing or unreadable. The later tests cover what must survive on disk:
 * the letter case of the file name, a file that cannot be read, and changes saved by two runs in
 * one folder.
 */
#include "shell/configuration_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/dos_files.h"
#include "support/as_nobody.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

// Reads miv.cfg into settings, as start-up does, and says how the file stood.
ConfigurationRead load_into(Settings& settings) {
    ConfigurationFile file = load_configuration();
    // Only the settings member is moved from, so file.read still holds its value for the return
    // below.
    settings = std::move(file.settings);
    return file.read;
}

Settings read_text(const std::string& text) {
    Settings settings;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns Settings.
    EXPECT_TRUE(dos::write_bytes("miv.cfg", text));
    EXPECT_EQ(load_into(settings), ConfigurationRead::read);
    return settings;
}

TEST(ConfigurationFile, LinesInAnyOrderAndCaseSetTheSettings) {
    TempDir dir;
    // The lines mix upper and lower case, outer blanks, both line endings and a missing blank
    // after the equals sign. Words and names come out in upper case: com1: is kept as COM1: and
    // conv.dat as CONV.DAT.
    const Settings s = read_text(
        "deg/rad/grad = rad\r\n"
        "   text color=3   \r\n"
        "Background Color = 7\n"
        "number of decimals = 2\r\n"
        "exponential display = on\r\n"
        "num lock = ON\r\n"
        "auto index =on\r\n"
        "printer = on\r\n"
        "printer port = com1:\r\n"
        "startup data file = conv.dat\r\n");
    EXPECT_EQ(screen_token(kAngleUnitTokens, s.angle_unit), "RAD ");
    EXPECT_EQ(s.text_color, 3);
    EXPECT_EQ(s.background_color, 7);
    EXPECT_EQ(decimals_screen_token(s.display), "DEC2  ");
    EXPECT_EQ(exponential_screen_token(s.display), "EXPON ");
    EXPECT_EQ(screen_token(kNumLockTokens, s.num_lock), "ON");
    EXPECT_EQ(screen_token(kAutoIndexTokens, s.auto_index), "NDXON ");
    EXPECT_EQ(printer_screen_token(s.display), "PRTON ");
    EXPECT_EQ(s.display.printer_port, "COM1:");
    EXPECT_EQ(s.startup_data_file, "CONV.DAT");
    // Reading fills startup_data_file only. The base name stays at its default even though the
    // file names conv.dat, so a caller has to derive it in a separate step.
    EXPECT_EQ(s.data_file_base, "metric");
}

TEST(ConfigurationFile, SingleLinesChangeOnlyWhatTheyMayChange) {
    struct Case {
        // A plain function pointer is enough because the lambdas below capture nothing; one that
        // captured a variable would not convert to it.
        const char* line;
        // Read back from the settings after the line was applied to the defaults.
        std::string (*field)(const Settings&);
        std::string expected;
    };
    auto angle = [](const Settings& s) {
        return std::string(screen_token(kAngleUnitTokens, s.angle_unit));
    };
    auto text = [](const Settings& s) { return std::to_string(s.text_color); };
    auto back = [](const Settings& s) { return std::to_string(s.background_color); };
    auto decimals = [](const Settings& s) { return decimals_screen_token(s.display); };
    auto printer = [](const Settings& s) { return printer_screen_token(s.display); };
    auto port = [](const Settings& s) { return s.display.printer_port; };
    auto numlock = [](const Settings& s) {
        return std::string(screen_token(kNumLockTokens, s.num_lock));
    };
    // A value out of range leaves the default: 20, -1 and 1E999 all give text color 7, while 16 is
    // still accepted. For the background 7 is the highest, and 8 leaves 0. Blanks inside a number
    // are dropped, so "1 2" is 12, and a word such as x counts as 0. The number of decimals is the
    // exception that keeps an unknown word, LOTS. A key must match in full and be followed by an
    // equals sign, so PRINTER PORTS changes nothing.
    const Case cases[] = {
        {"DEG/RAD/GRAD = DEG", angle, "DEG "},
        {"DEG/RAD/GRAD = GRAD", angle, "GRAD"},
        {"DEG/RAD/GRAD = RADIANS", angle, "DEG "},
        {"TEXT COLOR = 20", text, "7"},
        {"TEXT COLOR = -1", text, "7"},
        {"TEXT COLOR = 16", text, "16"},
        {"TEXT COLOR = 1E999", text, "7"},
        {"TEXT COLOR = 1 2", text, "12"},
        {"TEXT COLOR = x", text, "0"},
        {"BACKGROUND COLOR = 7", back, "7"},
        {"BACKGROUND COLOR = 8", back, "0"},
        {"NUMBER OF DECIMALS = ALL", decimals, "DECALL"},
        {"NUMBER OF DECIMALS = 6", decimals, "DEC6  "},
        {"NUMBER OF DECIMALS = 12", decimals, "DEC12 "},
        {"NUMBER OF DECIMALS = LOTS", decimals, "DECLOTS"},
        {"PRINTER = OFF", printer, "PRTOFF"},
        {"PRINTER = YES", printer, "PRTOFF"},
        {"PRINTER PORT = /tmp/x", port, "/TMP/X"},
        {"PRINTER PORT LPT2:", port, "LPT1:"},
        {"PRINTER PORTS = LPT2:", port, "LPT1:"},
        {"NUM LOCK = OFF", numlock, "OFF"},
        {"KEY = A = B", numlock, "OFF"},
    };
    for (const Case& c : cases) {
        // Each case starts from new defaults, so a line that was ignored shows up as the default
        // and not as the result of the case before.
        Settings s;
        apply_configuration_line(s, c.line);
        EXPECT_EQ(c.field(s), c.expected) << c.line;
    }
}

TEST(ConfigurationFile, OnlyTheFirstEqualsSplitsKeyFromValue) {
    Settings s;
    // The value itself holds an equals sign. Splitting at the last one would look for a key named
    // PRINTER PORT = A and leave the port at its default.
    apply_configuration_line(s, "PRINTER PORT = A=B");
    EXPECT_EQ(s.display.printer_port, "A=B");
}

TEST(ConfigurationFile, FirstRunWritesTheDefaultsAndReadsThemBack) {
    TempDir dir;
    Settings s;
    s.text_color = 3;  // whatever a previous reading left is replaced by the defaults
    // The result tells what was found before the defaults were written, so a first run reports
    // missing although miv.cfg exists by the time load_into returns.
    EXPECT_EQ(load_into(s), ConfigurationRead::missing);
    // The bytes are compared whole, which fixes the order of the lines, their CR LF endings and
    // their blanks. A color is written with a blank on each side of the number, so two blanks
    // follow its equals sign.
    EXPECT_EQ(dos::read_bytes("miv.cfg").value(),
              "STARTUP DATA FILE = METRIC.DAT\r\n"
              "NUMBER OF DECIMALS = ALL\r\n"
              "EXPONENTIAL DISPLAY = OFF\r\n"
              "NUM LOCK = OFF\r\n"
              "AUTO INDEX = OFF\r\n"
              "PRINTER = OFF\r\n"
              "PRINTER PORT = LPT1:\r\n"
              "TEXT COLOR =  7 \r\n"
              "BACKGROUND COLOR =  0 \r\n"
              "DEG/RAD/GRAD = DEG \r\n");
    EXPECT_EQ(s.startup_data_file, "METRIC.DAT");
    EXPECT_EQ(s.text_color, 7);
}

TEST(ConfigurationFile, SavedChangesReadBackTheSame) {
    TempDir dir;
    Settings s;
    // The base name and the port are given in lower case on purpose: the file must hold them in
    // upper case.
    s.data_file_base = "conv";
    s.display.decimals = Decimals::two;
    s.display.exponential = true;
    s.display.printer = true;
    s.display.printer_port = "com2:";
    s.num_lock = true;
    s.auto_index = true;
    s.angle_unit = AngleUnit::grads;
    s.text_color = 14;
    s.background_color = 1;
    ASSERT_TRUE(write_configuration(s));
    const auto lines = dos::read_lines("miv.cfg").value();
    // This has to be fatal, since the checks below index into lines and would run past the end of
    // a shorter file.
    ASSERT_EQ(lines.size(), 10u);
    // The line is built from data_file_base plus .DAT; startup_data_file was not set on s, so it
    // cannot be the source.
    EXPECT_EQ(lines[0], "STARTUP DATA FILE = CONV.DAT");
    // The value fills three columns. It is characters 4 to 6 of the screen token: "DEC2  " gives
    // "2  ", just as "EXPON " gives "ON " on the next line.
    EXPECT_EQ(lines[1], "NUMBER OF DECIMALS = 2  ");
    EXPECT_EQ(lines[2], "EXPONENTIAL DISPLAY = ON ");
    EXPECT_EQ(lines[3], "NUM LOCK = ON");
    EXPECT_EQ(lines[6], "PRINTER PORT = COM2:");
    EXPECT_EQ(lines[7], "TEXT COLOR =  14 ");
    EXPECT_EQ(lines[9], "DEG/RAD/GRAD = GRAD");

    // A second object that starts from the defaults: each changed value found in it must have come
    // through the file.
    Settings back;
    ASSERT_EQ(load_into(back), ConfigurationRead::read);
    EXPECT_EQ(back.startup_data_file, "CONV.DAT");
    EXPECT_EQ(back.display.decimals, s.display.decimals);
    EXPECT_EQ(back.display.exponential, s.display.exponential);
    EXPECT_EQ(back.display.printer, s.display.printer);
    EXPECT_EQ(back.display.printer_port, "COM2:");
    EXPECT_EQ(back.num_lock, s.num_lock);
    EXPECT_EQ(back.auto_index, s.auto_index);
    EXPECT_EQ(back.angle_unit, s.angle_unit);
    EXPECT_EQ(back.text_color, 14);
    EXPECT_EQ(back.background_color, 1);
}

TEST(ConfigurationFile, EveryValueOfEverySettingReadsBackAsWritten) {
    TempDir dir;
    // The calls share one miv.cfg, so each write must fully replace the one before; a value left
    // over from an earlier round would show as a mismatch.
    auto round_trip = [](const Settings& s) {
        EXPECT_TRUE(write_configuration(s));
        Settings back;
        EXPECT_EQ(load_into(back), ConfigurationRead::read);
        return back;
    };
    // Looping over the token table brings a newly added value under test without a change here.
    // The same holds for the angle units below.
    for (const auto& token : kDecimalsTokens) {
        Settings s;
        s.display.decimals = token.value;
        EXPECT_EQ(round_trip(s).display.decimals, token.value) << token.screen;
    }
    for (const auto& token : kAngleUnitTokens) {
        Settings s;
        s.angle_unit = token.value;
        EXPECT_EQ(round_trip(s).angle_unit, token.value) << token.screen;
    }
    for (bool on : {false, true}) {
        Settings s;
        // Setting four switches at once is enough here, because each one is checked by itself
        // after the round trip.
        s.display.exponential = s.display.printer = s.auto_index = s.num_lock = on;
        const Settings back = round_trip(s);
        EXPECT_EQ(back.display.exponential, on);
        EXPECT_EQ(back.display.printer, on);
        EXPECT_EQ(back.auto_index, on);
        EXPECT_EQ(back.num_lock, on);
    }
    // A hand-edited value is kept as it came, and written as its characters 4 to 6.
    Settings s;
    apply_configuration_line(s, "NUMBER OF DECIMALS = 12");
    EXPECT_EQ(s.display.decimals, Decimals::hand_edited);
    EXPECT_EQ(configuration_lines(s)[1], "NUMBER OF DECIMALS = 12 ");
    EXPECT_EQ(decimals_screen_token(round_trip(s).display), "DEC12 ");
}

TEST(ConfigurationFile, AFileInAnyCaseIsReadAndReplacedInPlace) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("MIV.CFG", "TEXT COLOR = 2\r\n"));
    // The rename needs a file called miv.cfg, so it relies on the write above creating the name in
    // lower case. It then gives the upper-case name that this test is about.
    std::filesystem::rename("miv.cfg", "MIV.CFG");
    Settings s;
    ASSERT_EQ(load_into(s), ConfigurationRead::read);
    EXPECT_EQ(s.text_color, 2);
    ASSERT_TRUE(write_configuration(s));
    // The save must go to the name already on disk. On a file system that tells case apart, a
    // second file in lower case would leave two configurations in the folder.
    EXPECT_FALSE(std::filesystem::exists("miv.cfg"));
    EXPECT_EQ(dos::read_lines("MIV.CFG").value().size(), 10u);
}

TEST(ConfigurationFile, AFileThatCannotBeWrittenIsTriedOnce) {
    TempDir dir;
    // The folder itself is gone: the file is missing, its save fails, and the defaults stand.
    std::filesystem::remove(dir.path());
    Settings s;
    // The failed write of the defaults does not change the answer: it is still missing, and the
    // settings can be used.
    EXPECT_EQ(load_into(s), ConfigurationRead::missing);
    EXPECT_EQ(decimals_screen_token(s.display), "DECALL");
    EXPECT_FALSE(write_configuration(s));
}

// A file that is there but cannot be read holds the user's settings: it is not missing, its
// reason is given, the defaults stand for the run and the file is left as it was, though the
// folder would let it be replaced.
TEST(ConfigurationFile, AFileThatCannotBeReadIsNotReplaced) {
    struct Case {
        const char* what;
        // make sets up the obstacle inside the current folder and kept looks at it afterwards, so
        // both depend on the TempDir built in the loop.
        void (*make)();
        std::errc reason;
        bool (*kept)();
    };
    const Case cases[] = {
        {"a folder in its place", [] { std::filesystem::create_directories("miv.cfg/keep"); },
         std::errc::is_a_directory, [] { return std::filesystem::is_directory("miv.cfg/keep"); }},
        {"no permission to read",
         [] {
             // A fatal failure here leaves only this lambda. The loop goes on, and the load below
             // then fails its own checks.
             ASSERT_TRUE(dos::write_bytes("miv.cfg", "TEXT COLOR = 2\r\n"));
             ::chmod("miv.cfg", 0);
         },
         std::errc::permission_denied,
         [] {
             ::chmod("miv.cfg", 0644);
             // The file can be read again only after the chmod above. Comparing all the bytes
             // shows that the load neither rewrote nor shortened it.
             return dos::read_bytes("miv.cfg").value() == "TEXT COLOR = 2\r\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, because the directory called miv.cfg from the first would
        // block the file that the second writes.
        TempDir dir;
        ::chmod(".", 0777);
        c.make();
        // Wrapped in a lambda so that the load and its checks can run together under
        // run_bound_by_permissions.
        auto load_unreadable = [&c] {
            const ConfigurationFile file = load_configuration();
            EXPECT_EQ(file.read, ConfigurationRead::unreadable);
            EXPECT_EQ(file.reason, c.reason);
            EXPECT_EQ(file.settings.text_color, 7);
        };
        // Root may read a file whatever its mode, so mode 0 alone would not make the load fail in
        // a test run by root.
        EXPECT_TRUE(run_bound_by_permissions(load_unreadable));
        EXPECT_TRUE(c.kept());
    }
}

// Two runs in one folder, each with Save Options: each writes the settings it changed since it
// read or saved the file, and keeps what the other saved.
TEST(ConfigurationFile, TwoRunsSavingOptionsKeepEachOthersSettings) {
    TempDir dir;
    ASSERT_TRUE(dos::write_bytes("miv.cfg", "STARTUP DATA FILE = CONV.DAT\r\ntext color=3\r\n"));
    // Both load the same file before either saves, so each one remembers text color 3 and neither
    // knows of the other's change.
    Settings a, b;
    ASSERT_EQ(load_into(a), ConfigurationRead::read);
    ASSERT_EQ(load_into(b), ConfigurationRead::read);
    a.data_file_base = b.data_file_base = "CONV";  // as start-up names them
    a.display.decimals = Decimals::two;
    b.display.printer = true;
    b.text_color = 14;
    // The order matters: a writes its decimals first, and b then saves from a picture of the file
    // that is out of date.
    ASSERT_TRUE(save_configuration_changes(a));
    ASSERT_TRUE(save_configuration_changes(b));
    auto lines = dos::read_lines("miv.cfg").value();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "STARTUP DATA FILE = CONV.DAT");
    // b still holds ALL in memory, so this 2 survives only because b writes just what it changed
    // itself.
    EXPECT_EQ(lines[1], "NUMBER OF DECIMALS = 2  ");
    EXPECT_EQ(lines[5], "PRINTER = ON ");
    EXPECT_EQ(lines[7], "TEXT COLOR =  14 ");

    // a saves again without touching the printer or the colors: b's stay.
    a.data_file_base = "metric";
    // In memory a still has the printer off and text color 3. Writing all its settings would undo
    // b's save; only the changed base name may reach the file.
    ASSERT_TRUE(save_configuration_changes(a));
    lines = dos::read_lines("miv.cfg").value();
    EXPECT_EQ(lines[0], "STARTUP DATA FILE = METRIC.DAT");
    EXPECT_EQ(lines[1], "NUMBER OF DECIMALS = 2  ");
    EXPECT_EQ(lines[5], "PRINTER = ON ");
    EXPECT_EQ(lines[7], "TEXT COLOR =  14 ");
}

}  // namespace
}  // namespace miv
