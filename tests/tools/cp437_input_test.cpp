#include "tools/common/cp437_input.h"

#include <gtest/gtest.h>

#include <string>

namespace miv {
namespace {

// Plain ASCII comes back as it is, whatever its length; a UTF-8 character anywhere in a line,
// in its first, middle or last bytes, makes the line one of code page 437.
TEST(Cp437Input, FindsAUtf8CharacterWhereverItStands) {
    Cp437Input input;
    for (std::size_t length = 0; length <= 20; ++length) {
        const std::string ascii(length, 'a');
        auto same = input.take(ascii);
        ASSERT_TRUE(same);
        EXPECT_EQ(same->data(), ascii.data()) << length;
        for (std::size_t at = 0; at <= length; ++at) {
            std::string line = ascii;
            line.insert(at, "\xC2\xB5");  // µ, 230 in code page 437
            std::string expected = ascii;
            expected.insert(at, "\xE6");
            auto taken = input.take(line);
            ASSERT_TRUE(taken);
            EXPECT_EQ(std::string(*taken), expected) << length << " " << at;
        }
    }
    EXPECT_EQ(input.converted(), 21 * 22 / 2);  // every line with a µ
}

}  // namespace
}  // namespace miv
