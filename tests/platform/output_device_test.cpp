/*
 * Checks output to named devices: printer and serial ports append to spool files in the current
 * folder, while SCRN: prints on the screen model. open() chooses by name and gives nothing for an
 * unknown name or a file it cannot write. Printer lines are broken after 80 columns, counted
 * across prints and even across devices opened one after the other.
 */
#include "platform/files/output_device.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/dos_files.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

TEST(OutputDevice, PrinterPortsSpoolToTheirFilesInAnyCase) {
    TempDir dir;
    ScreenModel screen;
    const std::pair<const char*, const char*> ports[] = {
        {"LPT1:", "lpt1.prn"}, {"lpt2:", "lpt2.prn"}, {"Com1:", "com1.prn"}, {"COM2:", "com2.prn"}};
    for (const auto& [port, file] : ports) {
        auto device = OutputDevice::open(port, screen);
        ASSERT_TRUE(device) << port;
        EXPECT_FALSE(device->is_screen());
        EXPECT_TRUE(device->print("10 "));
        EXPECT_TRUE(device->print_line("m"));
        device->close();
        EXPECT_FALSE(device->print("x")) << "a closed device takes no more";
        EXPECT_EQ(dos::read_bytes(file).value(), "10 m\r\n") << port;
    }
    // Appends: a second open adds to what is there.
    OutputDevice::open("lpt1:", screen)->print_line(" ");
    EXPECT_EQ(dos::read_bytes("lpt1.prn").value(), "10 m\r\n \r\n");
    // Row 1 is still blank, so the port output did not also reach the screen.
    EXPECT_EQ(screen.row_text(1).find_first_not_of(' '), std::string::npos);
}

TEST(OutputDevice, UnknownPortsOpenNothingAndCreateNoFile) {
    TempDir dir;
    ScreenModel screen;
    // A port name needs its colon, a known number and no path in front; the spool file's own name
    // is not a port either.
    for (const char* name : {"LPT3:", "LPT1", "PRN", "../lpt1:", "lpt1.prn", "", "scrn"}) {
        EXPECT_FALSE(OutputDevice::open(name, screen)) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST(OutputDevice, UnwritableSpoolFileFailsToOpen) {
    TempDir dir;
    ScreenModel screen;
    std::filesystem::create_directory("lpt1.prn");
    EXPECT_FALSE(OutputDevice::open("LPT1:", screen));
}

TEST(OutputDevice, LinesLongerThan80AreBrokenAfter80) {
    TempDir dir;
    ScreenModel screen;
    std::string eighty(80, 'a');
    {
        // The block ends the device's life before the file is read below.
        auto device = OutputDevice::open("LPT1:", screen);
        device->print_line(eighty);           // exactly 80: no extra break
        device->print_line(eighty + "bc");    // 82: broken after 80
        device->print(std::string(79, 'x'));  // a line built from several prints
        // After 79 characters the y fills column 80 and the z starts a new line.
        device->print("yz");
        device->print_line("");
    }
    std::string expected =
        eighty + "\r\n" + eighty + "\r\nbc\r\n" + std::string(79, 'x') + "y\r\nz\r\n";
    EXPECT_EQ(dos::read_bytes("lpt1.prn").value(), expected);

    // A line left open by one device continues its count in the next.
    OutputDevice::open("LPT2:", screen)->print(std::string(78, 'p'));
    // The count resumes at 78 from what the first device left: q and r fill the line and s goes to
    // the next.
    OutputDevice::open("LPT2:", screen)->print_line("qrs");
    EXPECT_EQ(dos::read_bytes("lpt2.prn").value(), std::string(78, 'p') + "qr\r\ns\r\n");
}

TEST(OutputDevice, ScreenDevicePrintsAtTheCursor) {
    ScreenModel screen;
    // Two columns are left on row 3, so "abc" wraps after b; print_line then moves on, and d lands
    // on row 5.
    screen.locate(3, 79);
    auto device = OutputDevice::open("SCRN:", screen);
    ASSERT_TRUE(device && device->is_screen());
    device->print_line("abc");
    device->print("d");
    EXPECT_EQ(screen.row_text(3).substr(78), "ab");
    EXPECT_EQ(screen.row_text(4).substr(0, 2), "c ");
    EXPECT_EQ(screen.row_text(5).substr(0, 1), "d");
}

}  // namespace
}  // namespace miv
