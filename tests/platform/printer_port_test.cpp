/*
 * Checks the printer device from port name to spooled bytes. A recognised name, in upper or lower
 * case, gives a device that appends to a file in the current directory. An unrecognised one gives
 * nothing and leaves no file behind. Text passes through print and print_line into that file,
 * where a line that outgrows 80 characters is broken, and the tests read the bytes back after the
 * device has been closed or destroyed.
 */
#include "platform/files/printer_port.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/dos_files.h"
#include "support/temp_dir.h"

namespace miv {
namespace {

TEST(PrinterPort, PrinterPortsSpoolToTheirFilesInAnyCase) {
    TempDir dir;
    const std::pair<const char*, const char*> ports[] = {
        {"LPT1:", "lpt1.prn"}, {"lpt2:", "lpt2.prn"}, {"Com1:", "com1.prn"}, {"COM2:", "com2.prn"}};
    for (const auto& [port, file] : ports) {
        auto device = PrinterPort::open(port);
        ASSERT_TRUE(device) << port;
        EXPECT_EQ(device->spool_file(), file);
        EXPECT_TRUE(device->print("10 "));
        EXPECT_TRUE(device->print_line("m"));
        device->close();
        EXPECT_FALSE(device->print("x")) << "a closed device takes no more";
        EXPECT_EQ(dos::read_bytes(file).value(), "10 m\r\n") << port;
    }
    // Appends: a second open adds to what is there.
    PrinterPort::open("lpt1:")->print_line(" ");
    EXPECT_EQ(dos::read_bytes("lpt1.prn").value(), "10 m\r\n \r\n");
}

TEST(PrinterPort, UnknownPortsOpenNothingAndCreateNoFile) {
    TempDir dir;
    for (const char* name : {"LPT3:", "LPT1", "PRN", "../lpt1:", "lpt1.prn", "", "scrn", "SCRN:"}) {
        EXPECT_FALSE(PrinterPort::open(name)) << name;
    }
    // The spool names are relative, so a file made by mistake for one of these names would turn up
    // here.
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST(PrinterPort, UnwritableSpoolFileFailsToOpen) {
    TempDir dir;
    // A directory in the file's place blocks the open for every user, whereas permission bits
    // would not stop root.
    std::filesystem::create_directory("lpt1.prn");
    EXPECT_FALSE(PrinterPort::open("LPT1:"));
}

TEST(PrinterPort, LinesLongerThan80AreBrokenAfter80) {
    TempDir dir;
    std::string eighty(80, 'a');
    {
        auto device = PrinterPort::open("LPT1:");
        device->print_line(eighty);           // exactly 80: no extra break
        device->print_line(eighty + "bc");    // 82: broken after 80
        device->print(std::string(79, 'x'));  // a line built from several prints
        device->print("yz");
        device->print_line("");
    }
    std::string expected =
        eighty + "\r\n" + eighty + "\r\nbc\r\n" + std::string(79, 'x') + "y\r\nz\r\n";
    EXPECT_EQ(dos::read_bytes("lpt1.prn").value(), expected);

    // A line left open by one device continues its count in the next.
    PrinterPort::open("LPT2:")->print(std::string(78, 'p'));
    // The first device was a temporary and is gone by now, so the 78 is carried over from outside
    // it: q and r fill columns 79 and 80, and s starts a new line.
    PrinterPort::open("LPT2:")->print_line("qrs");
    EXPECT_EQ(dos::read_bytes("lpt2.prn").value(), std::string(78, 'p') + "qr\r\ns\r\n");
}

}  // namespace
}  // namespace miv
