/*
 * Turns short lists of words into the CommandLine that parse_command_line makes of them, and
 * checks the action chosen together with the fields that belong to it: the DOS tail, the here
 * flag, the convert request or the error text. The words go through parse(), which puts the
 * program name in front, so the lists hold just what a user types after it. Nothing is carried out
 * and no state passes from one test to the next. Accepted lines are compared field by field, while
 * refused ones mostly run in tables where the action alone is checked.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace miv {
namespace {

// The count includes "miv", so an empty list arrives as a count of 1. Unlike main's argv, the
// array has no null pointer after the last word, so the parser has to stop by the count.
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
    // The first word decides: after "banner" even "-x" is plain text, and the words are joined
    // with one blank. A lone "-" counts as a tail too, and the case of "/n" is kept.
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
    // An option in front does not hide the request for help.
    EXPECT_EQ(parse({"--here", "--help"}).action, CommandAction::help);
    EXPECT_EQ(parse({"-V"}).action, CommandAction::version);
    EXPECT_EQ(parse({"--version"}).action, CommandAction::version);
    EXPECT_NE(miv_usage().find("usage: miv"), std::string::npos);
}

TEST(CommandLine, HereAndNoBannerTogether) {
    // "/N" may follow --here as the tail, whereas a bare word such as "metric.dat" in the same
    // place is refused below.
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
    // The unknown option wins over a --help that comes after it.
    EXPECT_EQ(parse({"-x", "--help"}).action, CommandAction::usage_error);
    command = parse({"--here", "metric.dat"});
    EXPECT_EQ(command.action, CommandAction::usage_error);
    EXPECT_EQ(command.error, "unexpected argument 'metric.dat'");
}

TEST(CommandLine, ConvertTakesItsValueWhateverItBeginsWith) {
    // The dash of "-40" does not make it an option here, because it stands where -c expects its
    // value.
    CommandLine command = parse({"-c", "-40", "C", "F"});
    ASSERT_EQ(command.action, CommandAction::convert);
    EXPECT_EQ(command.oneshot.value, "-40");
    EXPECT_EQ(command.oneshot.words, (std::vector<std::string>{"C", "F"}));

    // Options may stand before -c or after the units, with the value as the next word or behind
    // "=". The "in" stays among the words; the parser does not drop it.
    command = parse({"--decimals", "2", "-c", "1", "mile", "in", "km", "--table=metric"});
    ASSERT_EQ(command.action, CommandAction::convert);
    EXPECT_EQ(command.oneshot.words, (std::vector<std::string>{"mile", "in", "km"}));
    EXPECT_EQ(command.oneshot.decimals, 2);
    EXPECT_EQ(command.oneshot.table, "metric");

    // A fraction after a whole number belongs to the value.
    command = parse({"-c", "3", "3/8", "in", "cm"});
    // "3" and "3/8" arrive as two arguments and are joined with a blank, otherwise "3/8" would be
    // taken for the unit to convert from.
    EXPECT_EQ(command.oneshot.value, "3 3/8");
    EXPECT_EQ(command.oneshot.words, (std::vector<std::string>{"in", "cm"}));
    EXPECT_EQ(parse({"-c", "-", "in", "cm"}).oneshot.value, "-");

    // After --, the words are -c's, not a tail dropped unsaid.
    for (std::initializer_list<const char*> words :
         {std::initializer_list<const char*>{"-c", "--", "-40", "C", "F"},
          {"-c", "-40", "--", "C", "F"},
          {"-c", "-40", "C", "--", "F"}}) {
        // Wherever "--" stands, it disappears and the value and both units come out the same.
        command = parse(words);
        ASSERT_EQ(command.action, CommandAction::convert);
        EXPECT_EQ(command.oneshot.value, "-40");
        EXPECT_EQ(command.oneshot.words, (std::vector<std::string>{"C", "F"}));
    }
    // With nothing behind "--" this is the same as a bare -c, but "5 mi" is a value with only one
    // unit, so the target is missing.
    EXPECT_EQ(parse({"-c", "--"}).action, CommandAction::prompt);
    EXPECT_EQ(parse({"-c", "--", "5", "mi"}).action, CommandAction::usage_error);

    command = parse({"--list", "--table", "kitchen"});
    EXPECT_EQ(command.action, CommandAction::list);
    EXPECT_EQ(command.oneshot.table, "kitchen");
}

TEST(CommandLine, ConvertWithNoValueIsThePromptAndStopOnErrorIsTaken) {
    EXPECT_EQ(parse({"-c"}).action, CommandAction::prompt);
    // "--table" directly after -c is read as an option, not as the value, unlike "-40" above. With
    // no value left over, the request is the prompt, and it still carries the settings.
    CommandLine command = parse({"-c", "--table", "kitchen", "--decimals", "2"});
    ASSERT_EQ(command.action, CommandAction::prompt);
    EXPECT_EQ(command.oneshot.table, "kitchen");
    EXPECT_EQ(command.oneshot.decimals, 2);
    command = parse({"-c", "-", "in", "cm", "--stop-on-error"});
    ASSERT_EQ(command.action, CommandAction::convert);
    EXPECT_TRUE(command.oneshot.stop_on_error);
    EXPECT_FALSE(parse({"-c", "-", "in", "cm"}).oneshot.stop_on_error);
}

TEST(CommandLine, ConvertRequestsThatDoNotFitTheUsage) {
    for (std::initializer_list<const char*> words : {std::initializer_list<const char*>{"-c", "5"},
                                                     {"-c", "5", "mi"},
                                                     {"-c", "5", "mi", "km", "--list"},
                                                     {"-c", "5", "mi", "km", "--decimals", "23"},
                                                     {"-c", "5", "mi", "km", "--decimals", "x"},
                                                     {"-c", "5", "mi", "km", "--decimals"},
                                                     {"-c", "5", "mi", "km", "--table"},
                                                     {"--list", "--decimals", "2"},
                                                     {"--table", "metric"},
                                                     {"-c", "5", "mi", "-x"},
                                                     {"-c", "--list"},
                                                     {"-c", "--table", "metric", "mi"}}) {
        // The last word is printed to tell the cases apart; reading it needs lists that are not
        // empty.
        EXPECT_EQ(parse(words).action, CommandAction::usage_error) << *(words.end() - 1);
    }
    // Both ends of the range are allowed, so 23 is the first number too large.
    EXPECT_EQ(parse({"-c", "5", "mi", "km", "--decimals", "23"}).error,
              "--decimals takes a whole number from 0 to 22, not '23'");
}

TEST(CommandLine, FractionsUnitListsAndTheModelsUnits) {
    CommandLine command = parse({"-c", "8.5", "cm", "in", "--fraction", "16"});
    EXPECT_EQ(command.action, CommandAction::convert);
    EXPECT_EQ(command.oneshot.fraction, 16);
    command = parse({"-c", "5 ft 11 in", "cm"});  // a value with its units needs only TO
    EXPECT_EQ(command.action, CommandAction::convert);
    // The quoted value is one argument that brings its own units. A bare number needs both units,
    // which is why "-c 5 cm" is refused at the end of this test.
    EXPECT_EQ(command.oneshot.words, std::vector<std::string>{"cm"});
    command = parse({"--units", "length"});
    EXPECT_EQ(command.action, CommandAction::units);
    EXPECT_EQ(command.units_kind, "length");
    EXPECT_EQ(parse({"--units"}).action, CommandAction::units);
    command = parse({"--list", "MW"});
    EXPECT_EQ(command.action, CommandAction::list);
    // The word after --list lands in the same field as the units of a conversion.
    EXPECT_EQ(command.oneshot.words, std::vector<std::string>{"MW"});
    // Zero is refused as a fraction just like a word that is no number. The message prints the
    // second word, so a list added here needs at least two.
    for (auto words : {std::initializer_list<const char*>{"-c", "1", "cm", "in", "--fraction", "0"},
                       {"-c", "1", "cm", "in", "--fraction", "x"},
                       {"--list", "--fraction", "8"},
                       {"--units", "--table", "metric"},
                       {"-c", "5", "cm"}})
        EXPECT_EQ(parse(words).action, CommandAction::usage_error) << *(words.begin() + 1);
}

}  // namespace
}  // namespace miv
