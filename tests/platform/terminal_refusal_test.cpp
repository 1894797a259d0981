#include <gtest/gtest.h>

#include "platform/terminal/terminal.h"

namespace miv {
namespace {

// The refusal names the TERM it was given, but never passes its control bytes to the terminal.
TEST(TerminalRefusal, NamesTheTermWithoutItsControlBytes) {
    EXPECT_EQ(needs_full_screen_text("dumb"),
              "MIV needs a full-screen terminal; TERM=dumb cannot place the cursor (miv -c "
              "converts without one)");
    const std::string odd = needs_full_screen_text("du\x1b[2J\nmb");
    EXPECT_EQ(odd.find('\x1b'), std::string::npos);
    EXPECT_NE(odd.find("TERM=du[2Jmb "), std::string::npos);
    EXPECT_NE(needs_full_screen_text(nullptr).find("TERM= cannot"), std::string::npos);
}

}  // namespace
}  // namespace miv
