/*
 * Feeds terminal byte sequences to KeyDecoder and compares the keys that come out with the PC's
 * key codes. Bytes enter through feed, next_key hands out the keys that are already certain, and
 * flush plays the part of a pause in typing, which settles bytes that could still begin a
 * sequence. The tests share decode_all, which takes those steps in that order on a fresh decoder;
 * where the place of a cut matters, they also drive a decoder by hand. Keys are compared as text:
 * one byte, or two with a zero in front.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "platform/terminal/keyboard.h"

namespace miv {
namespace {

using Keys = std::vector<std::string>;

// An extended key's text is a zero byte and then a code, so it can't be mistaken for the character
// with the same number: ext(72) is Up, while ch(72) is the letter H.
std::string ext(int code) {
    return extended_key(code);
}
std::string ch(char c) {
    return std::string(1, c);
}

// A key by its text, or nothing.
std::optional<std::string> text_of(const std::optional<Key>& key) {
    // Nothing stays distinct from every key's text, so a comparison with an expected string fails
    // when no key came, where calling text() on an empty optional would be undefined.
    if (!key) return std::nullopt;
    return key->text();
}

// Every key the bytes give, including what a pause (flush) releases at the end.
Keys decode_all(std::string_view bytes) {
    // A fresh decoder for each call keeps one case's unfinished bytes out of the next.
    KeyDecoder decoder;
    decoder.feed(bytes);
    Keys keys;
    while (auto key = decoder.next_key()) keys.push_back(key->text());
    while (auto key = decoder.flush()) keys.push_back(key->text());
    // flush gives one key at a time, so it is called until it has none; after that no byte may
    // still be waiting.
    EXPECT_FALSE(decoder.pending()) << "bytes left after flush";
    return keys;
}

struct KeyCase {
    const char* family;
    std::string bytes;
    std::string key;
};

// The whole list must equal one key, so a sequence that gives the right key and then leaks a stray
// character fails as well.
void expect_cases(const std::vector<KeyCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(decode_all(c.bytes), Keys{c.key})
            << c.family << " bytes " << testing::PrintToString(c.bytes);
    }
}

// F-keys: F1-F10 59-68, Shift 84-93, Ctrl and Alt both 104-113.
TEST(KeyDecoder, FunctionKeysInEveryFamily) {
    // The modifier after the semicolon picks the row: 2 is Shift, 3 Alt, 5 Ctrl, 6 Ctrl+Shift. CSI
    // 15 is F5, so 15~ gives 63, 15;2~ gives 84 + 4 = 88 and 15;3~ gives 104 + 4 = 108. The number
    // 23 has two readings: alone it is rxvt's Shift+F1 (84), but 23;2~ gives 135. Ctrl+Shift falls
    // in with Ctrl, and an extra Esc in front counts as Alt.
    std::vector<KeyCase> cases = {
        // xterm, tmux, screen: SS3 for F1-F4, CSI n~ for F5-F10, ";m" modifiers.
        {"xterm", "\x1bOP", ext(59)},
        {"xterm", "\x1bOQ", ext(60)},
        {"xterm", "\x1bOR", ext(61)},
        {"xterm", "\x1bOS", ext(62)},
        {"xterm", "\x1b[15~", ext(63)},
        {"xterm", "\x1b[17~", ext(64)},
        {"xterm", "\x1b[18~", ext(65)},
        {"xterm", "\x1b[19~", ext(66)},
        {"xterm", "\x1b[20~", ext(67)},
        {"xterm", "\x1b[21~", ext(68)},
        {"xterm", "\x1b[1;2P", ext(84)},
        {"xterm", "\x1b[1;2S", ext(87)},
        {"xterm", "\x1b[15;2~", ext(88)},
        {"xterm", "\x1b[21;2~", ext(93)},
        {"xterm", "\x1b[1;3P", ext(104)},
        {"xterm", "\x1b[15;3~", ext(108)},
        {"xterm", "\x1b[21;3~", ext(113)},
        {"xterm", "\x1b[1;5P", ext(104)},
        {"xterm", "\x1b[1;5Q", ext(105)},
        {"xterm", "\x1b[20;5~", ext(112)},
        {"xterm", "\x1b[21;5~", ext(113)},
        {"xterm", "\x1b[17;6~", ext(109)},
        {"xterm", "\x1bO2P", ext(84)},
        {"xterm", "\x1bO5R", ext(106)},
        {"xterm", "\x1b[23;2~", ext(135)},
        {"xterm", "\x1b[24;5~", ext(138)},
        // VT220 and rxvt: CSI 11~..14~ for F1-F4.
        {"vt220", "\x1b[11~", ext(59)},
        {"vt220", "\x1b[14~", ext(62)},
        // rxvt: Shift+F1..F10 as CSI 23~..34~, Shift $, Ctrl ^, Ctrl+Shift @.
        {"rxvt", "\x1b[23~", ext(84)},
        {"rxvt", "\x1b[24~", ext(85)},
        {"rxvt", "\x1b[25~", ext(86)},
        {"rxvt", "\x1b[26~", ext(87)},
        {"rxvt", "\x1b[28~", ext(88)},
        {"rxvt", "\x1b[29~", ext(89)},
        {"rxvt", "\x1b[31~", ext(90)},
        {"rxvt", "\x1b[32~", ext(91)},
        {"rxvt", "\x1b[33~", ext(92)},
        {"rxvt", "\x1b[34~", ext(93)},
        {"rxvt", "\x1b[33$", ext(92)},
        {"rxvt", "\x1b[34$", ext(93)},
        {"rxvt", "\x1b[11^", ext(104)},
        {"rxvt", "\x1b[21^", ext(113)},
        {"rxvt", "\x1b[23^", ext(104)},
        {"rxvt", "\x1b[15@", ext(108)},
        {"rxvt", "\x1b\x1b[11~", ext(104)},
        // Linux console: ESC [[A..E for F1-F5, VT220 forms above, Shift like rxvt.
        {"linux", "\x1b[[A", ext(59)},
        {"linux", "\x1b[[B", ext(60)},
        {"linux", "\x1b[[C", ext(61)},
        {"linux", "\x1b[[D", ext(62)},
        {"linux", "\x1b[[E", ext(63)},
        {"linux", "\x1b[17~", ext(64)},
        {"linux", "\x1b[25~", ext(86)},
    };
    expect_cases(cases);
}

// Home 71, Up 72, PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81, Ins 82, Del 83.
TEST(KeyDecoder, CursorAndEditingKeysInEveryFamily) {
    // Case matters in the final letter: CSI A and CSI a both give Up, but SS3 D is Left (75) and
    // SS3 d is Ctrl+Left (115). The keypad letters are the plain character plus 0x40: q is 0x71
    // and gives 0x31, the digit 1; k gives + and M gives 13 in the same way.
    std::vector<KeyCase> cases = {
        {"xterm", "\x1b[A", ext(72)},
        {"xterm", "\x1b[B", ext(80)},
        {"xterm", "\x1b[C", ext(77)},
        {"xterm", "\x1b[D", ext(75)},
        {"xterm", "\x1bOA", ext(72)},
        {"xterm", "\x1bOD", ext(75)},
        {"xterm", "\x1b[H", ext(71)},
        {"xterm", "\x1b[F", ext(79)},
        {"xterm", "\x1bOH", ext(71)},
        {"xterm", "\x1bOF", ext(79)},
        {"xterm", "\x1b[5~", ext(73)},
        {"xterm", "\x1b[6~", ext(81)},
        {"xterm", "\x1b[2~", ext(82)},
        {"xterm", "\x1b[3~", ext(83)},
        {"tmux", "\x1b[1~", ext(71)},
        {"tmux", "\x1b[4~", ext(79)},
        {"rxvt", "\x1b[7~", ext(71)},
        {"rxvt", "\x1b[8~", ext(79)},
        // Shift gives the plain key; Ctrl and Alt give the PC's own codes.
        {"xterm", "\x1b[1;2A", ext(72)},
        {"rxvt", "\x1b[a", ext(72)},
        {"rxvt", "\x1b[5$", ext(73)},
        {"xterm", "\x1b[1;5D", ext(115)},
        {"xterm", "\x1b[1;5C", ext(116)},
        {"rxvt", "\x1bOd", ext(115)},
        {"xterm", "\x1b[1;3A", ext(152)},
        {"xterm", "\x1b[3;5~", ext(147)},
        {"rxvt", "\x1b\x1b[A", ext(152)},
        // Keypad in application mode.
        {"xterm", "\x1bOM", ch(13)},
        {"xterm", "\x1bOq", ch('1')},
        {"xterm", "\x1bOk", ch('+')},
    };
    expect_cases(cases);
}

TEST(KeyDecoder, OrdinaryKeys) {
    // Terminals differ in what Enter and Backspace send, so CR and LF both become 13, DEL and BS
    // both 8. A zero byte becomes ext(3), since a zero in front already marks an extended key; it
    // is built with a count because a literal would end at it. UTF-8 characters arrive as their
    // single CP437 byte.
    std::vector<KeyCase> cases = {
        {"CR", "\r", ch(13)},
        {"LF", "\n", ch(13)},
        {"DEL", "\x7f", ch(8)},
        {"BS", "\b", ch(8)},
        {"Tab", "\t", ch(9)},
        {"Shift+Tab", "\x1b[Z", ext(15)},
        {"space", " ", ch(' ')},
        {"Ctrl+A", "\x01", ch(1)},
        {"Ctrl+@", std::string(1, '\0'), ext(3)},
        {"UTF-8 micro", "\xc2\xb5", ch('\xe6')},
        {"UTF-8 degree", "\xc2\xb0", ch('\xf8')},
        {"kitty Enter", "\x1b[13u", ch(13)},
        {"modifyOtherKeys", "\x1b[27;5;97~", ch('a')},
    };
    expect_cases(cases);
    // All 95 printable characters go in as one read and must come out singly and in order.
    std::string printable;
    Keys expected;
    for (char c = ' '; c <= '~'; ++c) {
        printable += c;
        expected.push_back(ch(c));
    }
    EXPECT_EQ(decode_all(printable), expected);
}

// Esc is both a key and the first byte of every sequence, so next_key must hold it back and report
// it as pending. Only flush may decide that it was the key itself, and it must do so once: a
// second flush finds nothing.
TEST(KeyDecoder, LoneEscWaitsForThePause) {
    KeyDecoder decoder;
    decoder.feed("\x1b");
    EXPECT_EQ(decoder.next_key(), std::nullopt);
    EXPECT_TRUE(decoder.pending());
    EXPECT_EQ(decoder.flush(), Key::ordinary(27));
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decoder.flush(), std::nullopt);

    // Two Escs in one read stay two Escs.
    EXPECT_EQ(decode_all("\x1b\x1b"), (Keys{ch(27), ch(27)}));
}

// An Esc that turns out to start no sequence is given as a key, and the byte after it is kept too.
// Esc Esc O P is different: it is complete as Alt+F1 and gives the single key 104.
TEST(KeyDecoder, EscFollowedByAKeyKeepsBothKeys) {
    // The literal is split because e is a hexadecimal digit and would otherwise be taken into the
    // \x1b escape.
    EXPECT_EQ(decode_all("\x1b"
                         "e"),
              (Keys{ch(27), ch('e')}));
    EXPECT_EQ(decode_all("\x1b\r"), (Keys{ch(27), ch(13)}));
    EXPECT_EQ(decode_all("\x1b\x1bOP"), (Keys{ext(104)}));
    EXPECT_EQ(decode_all("\x1b\x1bx"), (Keys{ch(27), ch(27), ch('x')}));
    // Esc typed just before [ or O looks like the start of a sequence until the pause.
    EXPECT_EQ(decode_all("\x1bO"), (Keys{ch(27), ch('O')}));
    EXPECT_EQ(decode_all("\x1b["), (Keys{ch(27), ch('[')}));
    EXPECT_EQ(decode_all("\x1b\x1bO"), (Keys{ch(27), ch(27), ch('O')}));
    EXPECT_EQ(decode_all("a\x1b[A"
                         "b\x1bOPc"),
              (Keys{ch('a'), ext(72), ch('b'), ext(59), ch('c')}));
}

TEST(KeyDecoder, SequenceSplitAcrossFeeds) {
    // One sample of each shape: a CSI with parameters, the console's double bracket, SS3, an Esc
    // prefix and a two-byte UTF-8 character.
    const std::string sequences[] = {"\x1b[15;2~", "\x1b[[B", "\x1bOS", "\x1b\x1b[A", "\xc2\xb5"};
    for (const auto& whole : sequences) {
        // Each cut leaves at least one byte on both sides. The first part must give no key and
        // stay pending, however much it looks like an Esc typed alone.
        for (std::size_t cut = 1; cut < whole.size(); ++cut) {
            KeyDecoder decoder;
            decoder.feed(whole.substr(0, cut));
            EXPECT_EQ(decoder.next_key(), std::nullopt)
                << testing::PrintToString(whole) << " cut " << cut;
            EXPECT_TRUE(decoder.pending());
            decoder.feed(whole.substr(cut));
            // The expected key is the one the uncut bytes give, so this test holds only that
            // cutting changes nothing; the tables above hold the codes themselves.
            EXPECT_EQ(text_of(decoder.next_key()), decode_all(whole).front());
            EXPECT_FALSE(decoder.pending());
        }
    }
}

TEST(KeyDecoder, JunkIsSwallowedWhole) {
    // The x at the end shows where swallowing stops: it must survive, and nothing before it may.
    // After \xc2 the x is no continuation byte, so only the broken lead byte is dropped. A
    // sequence that already has parameters, such as CSI 1;5, gives nothing at a pause, whereas a
    // bare Esc [ gives two keys.
    std::vector<std::pair<std::string, Keys>> cases = {
        {"\x1b[99~x", {ch('x')}},                            // unknown number
        {"\x1b[?1;2cx", {ch('x')}},                          // a device attributes report
        {"\x1b[200~x", {ch('x')}},                           // bracketed paste marker
        {"\x1b[[Zx", {ch('x')}},                             // unknown console key
        {"\x1bOzx", {ch('x')}},                              // unknown SS3 key
        {"\x1b[1;5", {}},                                    // cut off, then a pause
        {"\x1b[12\x1b[A", {ext(72)}},                        // broken by a new sequence
        {"\x1b[" + std::string(40, '1') + "~x", {ch('x')}},  // overlong
        {"\x80\xffx", {ch('x')}},                            // invalid UTF-8
        {"\xe2\x82\xacx", {ch('x')}},                        // a character CP437 lacks (euro)
        {"\xc2x", {ch('x')}},                                // broken UTF-8
    };
    for (const auto& [bytes, keys] : cases) {
        EXPECT_EQ(decode_all(bytes), keys) << testing::PrintToString(bytes);
    }
}

// A sequence past the length limit is cut at the same byte whether it came in one read or
// in several, and the rest of it is skipped up to its final byte: none of it becomes keys.
TEST(KeyDecoder, OverlongSequencesAreSkippedWholeInAnyPieces) {
    const std::string csi = "\x1b[" + std::string(300, '7') + "~x";
    const std::string ss3 = "\x1bO" + std::string(300, '2') + "Px";
    // The tail ends in A, the final byte of Up, so a decoder that forgot the overlong front could
    // give a false arrow key here.
    const std::string params =
        "\x1b[" + std::string(200, '+') + "3150" + std::string(100, '7') + "Ax";
    for (const std::string& bytes : {csi, ss3, params}) {
        EXPECT_EQ(decode_all(bytes), Keys{ch('x')}) << testing::PrintToString(bytes);
        // These sizes make the length limit fall at different places within a read; a piece of 1
        // checks it after every byte.
        for (std::size_t piece : {1, 2, 7, 100}) {
            KeyDecoder decoder;
            Keys keys;
            for (std::size_t at = 0; at < bytes.size(); at += piece) {
                decoder.feed(std::string_view(bytes).substr(at, piece));
                while (auto key = decoder.next_key()) keys.push_back(key->text());
            }
            while (auto key = decoder.flush()) keys.push_back(key->text());
            EXPECT_EQ(keys, Keys{ch('x')}) << "pieces of " << piece;
        }
    }
    // A pause ends the skipping: the next key is a key.
    KeyDecoder decoder;
    // The final byte never comes, so the decoder is still skipping when the pause arrives. Without
    // the flush, the digits fed next would count as more of the same sequence.
    decoder.feed("\x1b[" + std::string(300, '1'));
    EXPECT_FALSE(decoder.next_key());
    EXPECT_FALSE(decoder.flush());
    decoder.feed("12");
    EXPECT_EQ(decoder.next_key(), Key::ordinary('1'));
}

// Keys typed fast arrive glued together and cut anywhere; the keys must come out the same.
TEST(KeyDecoder, GluedKeysCutAtRandomDecodeAsEachAlone) {
    // Every piece is complete in itself. A lone Esc must not be added: it would join the piece
    // after it, and the keys would no longer be those of each piece alone.
    const std::vector<std::string> pieces = {"\x1bOP",    "\x1b[15;2~", "\x1b[[C",  "\x1b[23~",
                                             "\x1b[1;5D", "\x1b[3~",    "\x1b[11^", "\x1b\x1b[A",
                                             "a",         "Z",          "\r",       "\x7f",
                                             "\t",        "\xc2\xb0",   "\x1b[99~", "\x1b[Z"};
    // A fixed seed makes a failing round come back on the next run.
    std::mt19937 random(12345);
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        Keys expected;
        for (int k = 0; k < 12; ++k) {
            const std::string& piece = pieces[random() % pieces.size()];
            bytes += piece;
            // A piece may add no key at all: CSI 99~ is unknown and must vanish between its
            // neighbours.
            for (auto& key : decode_all(piece)) expected.push_back(key);
        }
        KeyDecoder decoder;
        Keys keys;
        for (std::size_t at = 0; at < bytes.size();) {
            // Reads of 1 to 5 bytes can split a sequence or join the end of one to the start of
            // the next; substr shortens the last read by itself.
            std::size_t length = 1 + random() % 5;
            decoder.feed(std::string_view(bytes).substr(at, length));
            at += length;
            while (auto key = decoder.next_key()) keys.push_back(key->text());
        }
        // No flush is needed, because the input ends with a whole piece.
        EXPECT_FALSE(decoder.pending());
        EXPECT_EQ(keys, expected) << testing::PrintToString(bytes);
    }
}

TEST(KeyDecoder, RandomBytesNeverLeaveAnythingBehindAPause) {
    std::mt19937 random(54321);
    // Mostly bytes that open, continue or end a sequence, with broken UTF-8 among them, so that
    // random strings often reach half-finished states.
    const std::string alphabet = "\x1b[O;0123456789~$^@ABCDHPQRSZabcdu\r\x7f\x80\xc2\xe2x";
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        for (int k = 0; k < 16; ++k) bytes += alphabet[random() % alphabet.size()];
        // decode_all checks that nothing is pending; the loop adds that each key has one of the
        // two valid shapes.
        for (const auto& key : decode_all(bytes)) {
            EXPECT_TRUE(key.size() == 1 || (key.size() == 2 && key[0] == '\0'))
                << testing::PrintToString(bytes);
        }
    }
}

}  // namespace
}  // namespace miv
