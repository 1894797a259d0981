#include "app/command_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace miv {
namespace {

CommandLine parse(std::initializer_list<const char*> words) {
    std::vector<const char*> argv{"miv"};
    argv.insert(argv.end(), words);
    return parse_command_line(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ATailWithoutALeadingDashIsTheDosTail) {
    struct Case {
        std::initializer_list<const char*> words;
        std::string tail;
    };
    for (const Case& c : {Case{{}, ""}, Case{{"/N"}, "/N"}, Case{{"/n"}, "/n"},
                          Case{{"banner", "-x"}, "banner -x"}, Case{{"-"}, "-"}}) {
        const CommandLine command = parse(c.words);
        EXPECT_EQ(command.action, CommandAction::screens) << c.tail;
        EXPECT_EQ(command.tail, c.tail);
        EXPECT_FALSE(command.here);
    }
}

TEST(CommandLine, HelpAndVersionInTheirShortAndLongForms) {
    EXPECT_EQ(parse({"-h"}).action, CommandAction::help);
    EXPECT_EQ(parse({"--help"}).action, CommandAction::help);
    EXPECT_EQ(parse({"--here", "--help"}).action, CommandAction::help);
    EXPECT_EQ(parse({"-V"}).action, CommandAction::version);
    EXPECT_EQ(parse({"--version"}).action, CommandAction::version);
    EXPECT_NE(miv_usage().find("usage: miv"), std::string::npos);
}

TEST(CommandLine, HereAndNoBannerTogether) {
    CommandLine command = parse({"--here", "/N"});
    EXPECT_EQ(command.action, CommandAction::screens);
    EXPECT_TRUE(command.here);
    EXPECT_EQ(command.tail, "/N");
    command = parse({"--here"});
    EXPECT_TRUE(command.here);
    EXPECT_EQ(command.tail, "");
    // After "--" the rest is the DOS tail, dash or not.
    command = parse({"--here", "--", "-x", "y"});
    EXPECT_EQ(command.action, CommandAction::screens);
    EXPECT_EQ(command.tail, "-x y");
}

TEST(CommandLine, UnknownOptionsAndStrayWordsAreUsageErrors) {
    CommandLine command = parse({"--colour"});
    EXPECT_EQ(command.action, CommandAction::usage_error);
    EXPECT_EQ(command.error, "unknown option '--colour'");
    EXPECT_EQ(parse({"-x", "--help"}).action, CommandAction::usage_error);
    command = parse({"--here", "metric.dat"});
    EXPECT_EQ(command.action, CommandAction::usage_error);
    EXPECT_EQ(command.error, "unexpected argument 'metric.dat'");
}

}  // namespace
}  // namespace miv
