/*
 * Turns the raw bytes of a terminal into PC key texts, one key per call. feed appends to buffer_
 * and next_key decodes from its front; decode changes nothing itself but reports a Step and the
 * number of bytes used, which next_key then removes. An unfinished sequence stays in the buffer
 * until more bytes come, or until flush, meant for a pause in the input, settles what it was. A
 * sequence that grows too long sets skipping_, so that its remainder is dropped even when it
 * arrives in later feeds.
 */
#include "platform/terminal/key_decoder.h"

#include <array>
#include <vector>

#include "platform/terminal/keyboard.h"
#include "platform/text/cp437.h"

namespace miv {
namespace {

constexpr char kEsc = '\x1b';
// A sequence still without its final byte after this many bytes is junk, not a key arriving.
constexpr std::size_t kMaxSequence = 256;

// Modifier bits as xterm encodes them: parameter m = 1 + bits.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;

enum class Base { none, f_key, home, up, page_up, left, right, end, down, page_down, insert, del };

// The extended codes of one navigation key. Shift has none of its own and gives the plain code.
struct NavCodes {
    int plain, ctrl, alt;
};

NavCodes nav_codes(Base base) {
    switch (base) {
        case Base::home:
            return {71, 119, 151};
        case Base::up:
            return {72, 141, 152};
        case Base::page_up:
            return {73, 132, 153};
        case Base::left:
            return {75, 115, 155};
        case Base::right:
            return {77, 116, 157};
        case Base::end:
            return {79, 117, 159};
        case Base::down:
            return {80, 145, 160};
        case Base::page_down:
            return {81, 118, 161};
        case Base::insert:
            return {82, 146, 162};
        case Base::del:
            return {83, 147, 163};
        // Not reached through make_key: function keys go elsewhere, and the decoders set a base
        // before they call it.
        default:
            return {0, 0, 0};
    }
}

// F1..F12 (n) with modifier bits to the PC key text.
std::string function_key(int n, int mods) {
    // For F1 to F10, Ctrl gives the same code as Alt, and both win over Shift. F11 and F12 tell
    // the two apart below: Ctrl+F12 gives 137 + 1 = 138, Alt+F12 gives 139 + 1 = 140.
    bool alt = (mods & (kAlt | kMeta | kCtrl)) != 0;
    bool shift = (mods & kShift) != 0;
    if (n <= 10) {
        if (alt) return extended_key(keys::kAltF1 + n - 1);
        if (shift) return extended_key(keys::kShiftF1 + n - 1);
        return extended_key(keys::kF1 + n - 1);
    }
    int k = n - 11;  // F11, F12
    if (mods & (kAlt | kMeta)) return extended_key(139 + k);
    if (mods & kCtrl) return extended_key(137 + k);
    if (shift) return extended_key(135 + k);
    return extended_key(133 + k);
}

// Alt or Meta wins over Ctrl, and Ctrl over Shift: Ctrl+Alt+Up gives 152, Ctrl+Up 141, Shift+Up
// 72.
std::string nav_key(Base base, int mods) {
    NavCodes codes = nav_codes(base);
    if (mods & (kAlt | kMeta)) return extended_key(codes.alt);
    if (mods & kCtrl) return extended_key(codes.ctrl);
    return extended_key(codes.plain);
}

std::string make_key(Base base, int fkey, int mods) {
    return base == Base::f_key ? function_key(fkey, mods) : nav_key(base, mods);
}

// Modifier bits from an xterm parameter (1 + bits); absent or nonsense means none.
int modifier_bits(const std::vector<int>& params, std::size_t index) {
    // Four modifier bits allow 2 to 16: parameter 6 gives 5, which is Ctrl and Shift. A 1 means no
    // modifier.
    if (index >= params.size() || params[index] < 2 || params[index] > 16) return 0;
    return params[index] - 1;
}

// An ordinary key from a character code (kitty's CSI u and xterm's modifyOtherKeys report them).
std::optional<std::string> plain_key(int code) {
    // Enter and Backspace are tested first because 13, 10 and 8 also lie in the range passed on
    // unchanged below. Codes below 1, and characters that CP437 lacks, give nothing.
    if (code == 13 || code == 10) return std::string(1, keys::kEnter);
    if (code == 127 || code == 8) return std::string(1, keys::kBackspace);
    if (code >= 1 && code < 127) return std::string(1, static_cast<char>(code));
    if (code >= 128) {
        if (auto byte = unicode_to_cp437(static_cast<char32_t>(code))) {
            return std::string(1, static_cast<char>(*byte));
        }
    }
    return std::nullopt;
}

// "CSI n~" numbers, and rxvt's $ ^ @ finals on the same numbers. Plain 23 and 24, and every
// rxvt form of them, are Shift+F1 and Shift+F2; with an xterm modifier they are F11 and F12.
bool tilde_key(int n, bool rxvt, int& mods, Base& base, int& fkey) {
    // mods is read as well as changed: some numbers stand for a shifted key and add kShift. False
    // means that the number belongs to no key, and the caller swallows the sequence.
    switch (n) {
        case 1:
        case 7:
            base = Base::home;
            return true;
        case 2:
            base = Base::insert;
            return true;
        case 3:
            base = Base::del;
            return true;
        case 4:
        case 8:
            base = Base::end;
            return true;
        case 5:
            base = Base::page_up;
            return true;
        case 6:
            base = Base::page_down;
            return true;
        default:
            break;
    }
    // The numbers leave out 16, so the place in the table gives the key: 17 is at index 5 and
    // means F6.
    static constexpr std::array<int, 10> kFunction = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
    for (int i = 0; i < 10; ++i) {
        if (kFunction[i] == n) {
            base = Base::f_key;
            fkey = i + 1;
            return true;
        }
    }
    if (n == 23 || n == 24) {
        base = Base::f_key;
        // "CSI 23~" has no modifier and gives Shift+F1 (23 - 22); "CSI 23;5~" has mods 4 and gives
        // Ctrl+F11 (23 - 12). rxvt is tested as well because its final byte has already set mods
        // by now.
        if (mods == 0 || rxvt) {
            mods |= kShift;
            fkey = n - 22;  // Shift+F1, Shift+F2 (rxvt, Linux console)
        } else {
            fkey = n - 12;  // xterm F11, F12 with a modifier
        }
        return true;
    }
    // Continues after 23 and 24 with Shift+F3: 28 is at index 2 and gives Shift+F5.
    static constexpr std::array<int, 8> kShifted = {25, 26, 28, 29, 31, 32, 33, 34};
    for (int i = 0; i < 8; ++i) {
        if (kShifted[i] == n) {
            base = Base::f_key;
            fkey = i + 3;
            mods |= kShift;
            return true;
        }
    }
    return false;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    buffer_.append(bytes);
}

std::optional<std::string> KeyDecoder::next_key() {
    // Swallowed bytes give no key, but one may follow them in the buffer, so decoding goes on.
    // Each pass removes bytes or clears skipping_, which guarantees an end.
    while (!buffer_.empty()) {
        if (skipping_) {
            skip_overlong_rest();
            continue;
        }
        std::string key;
        std::size_t used = 0;
        Step step = decode(key, used);
        // Nothing is removed, so the sequence is decoded again from its first byte when more has
        // arrived.
        if (step == Step::incomplete) return std::nullopt;
        buffer_.erase(0, used);
        if (step == Step::overlong) skipping_ = true;
        if (step == Step::key) return key;
    }
    return std::nullopt;
}

void KeyDecoder::skip_overlong_rest() {
    std::size_t p = 0;
    while (p < buffer_.size() && buffer_[p] >= 0x20 && buffer_[p] <= 0x3F) ++p;
    // If the buffer ends before the sequence does, skipping_ stays set and the next feed is
    // skipped in the same way.
    if (p < buffer_.size()) {
        // Its final byte goes with it; any other byte starts what follows.
        if (buffer_[p] >= 0x40 && buffer_[p] <= 0x7E) ++p;
        skipping_ = false;
    }
    buffer_.erase(0, p);
}

std::optional<std::string> KeyDecoder::flush() {
    // Complete keys come out first; what is left after this is empty or an unfinished sequence.
    if (auto key = next_key()) return key;
    skipping_ = false;  // a pause ends whatever sequence was arriving
    if (buffer_.empty()) return std::nullopt;
    // A terminal sends a sequence in one write, so "ESC [" or "ESC O" followed by a pause is
    // Esc typed just before [ or O (or Alt+[ / Alt+O): both keys, not a broken sequence.
    const bool esc_then_key = buffer_.size() == 2 && (buffer_[1] == '[' || buffer_[1] == 'O');
    if (buffer_[0] == kEsc && (buffer_.size() == 1 || buffer_[1] == kEsc || esc_then_key)) {
        // Only the Esc is taken. The rest waits for the next call: after "ESC [" that call returns
        // "[".
        buffer_.erase(0, 1);
        return std::string(1, keys::kEscape);
    }
    // A cut-off sequence or UTF-8 character goes as a whole, so that its bytes do not turn up as
    // typed text.
    buffer_.clear();
    return std::nullopt;
}

KeyDecoder::Step KeyDecoder::decode(std::string& key, std::size_t& used) const {
    // Needs a buffer that is not empty, which the loop in next_key ensures.
    auto b = static_cast<unsigned char>(buffer_[0]);
    if (b == static_cast<unsigned char>(kEsc)) {
        if (buffer_.size() < 2) return Step::incomplete;
        char second = buffer_[1];
        if (second == '[' || second == 'O') return decode_sequence(0, false, key, used);
        // A second ESC in front of a sequence means Alt held with that key. The third byte must be
        // known before this can be told from Esc pressed twice.
        if (second == kEsc) {
            if (buffer_.size() < 3) return Step::incomplete;
            if (buffer_[2] == '[' || buffer_[2] == 'O') {
                Step step = decode_sequence(1, true, key, used);
                // The sequence counts its bytes from its own ESC, so the leading one is added:
                // "ESC ESC [ A" uses 3 + 1 = 4.
                if (step != Step::incomplete) ++used;
                return step;
            }
        }
        // Only the ESC is used, so Alt+x, sent as ESC x, comes out as two keys: Esc, then x.
        key = std::string(1, keys::kEscape);
        used = 1;
        return Step::key;
    }
    if (b >= 0x80) return decode_utf8(key, used);
    used = 1;
    if (b == 13 || b == 10) {
        key = std::string(1, keys::kEnter);
    } else if (b == 127 || b == 8) {
        key = std::string(1, keys::kBackspace);
    } else if (b == 0) {
        key = extended_key(3);  // Ctrl+@, as the PC reports it
    } else {
        key = std::string(1, static_cast<char>(b));
    }
    return Step::key;
}

KeyDecoder::Step KeyDecoder::decode_utf8(std::string& key, std::size_t& used) const {
    auto lead = static_cast<unsigned char>(buffer_[0]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4) {
        used = 1;  // a stray continuation byte or invalid lead
        return Step::swallowed;
    }
    // Keeps the payload bits of the lead byte: for length 2 the mask is 0x7F >> 2 = 0x1F. C3 A9
    // gives 3, then 3 * 64 + 41 = 233.
    char32_t ch = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= buffer_.size()) return Step::incomplete;
        auto c = static_cast<unsigned char>(buffer_[i]);
        if ((c & 0xC0) != 0x80) {
            used = i;  // broken character: drop what we have, decode the rest afresh
            return Step::swallowed;
        }
        ch = (ch << 6) | (c & 0x3F);
    }
    used = length;
    auto byte = unicode_to_cp437(ch);
    // Bytes below 32 are refused because they would read as control keys, not as the character
    // typed.
    if (!byte || *byte < 32) return Step::swallowed;
    key = std::string(1, static_cast<char>(*byte));
    return Step::key;
}

KeyDecoder::Step KeyDecoder::decode_sequence(std::size_t start, bool alt, std::string& key,
                                             std::size_t& used) const {
    // start is the index of the ESC that opens the sequence: 0, or 1 after an Alt prefix. used is
    // counted from there.
    return buffer_[start + 1] == '[' ? decode_csi(start, alt, key, used)
                                     : decode_ss3(start, alt, key, used);
}

// Works in three stages: find the final byte, read the numbers in front of it, then map both to a
// key. The whole sequence counts as used before it is judged, so an unknown one disappears without
// leaving stray characters.
KeyDecoder::Step KeyDecoder::decode_csi(std::size_t start, bool alt, std::string& key,
                                        std::size_t& used) const {
    std::size_t i = start + 2;
    if (i >= buffer_.size()) return Step::incomplete;
    if (buffer_[i] == '[') {  // Linux console F1..F5
        if (i + 1 >= buffer_.size()) return Step::incomplete;
        char c = buffer_[i + 1];
        // ESC, two brackets and the letter: with start 0, i is 2 and used is 4.
        used = i + 2 - start;
        if (c < 'A' || c > 'E') return Step::swallowed;
        key = function_key(c - 'A' + 1, alt ? kAlt : 0);
        return Step::key;
    }
    // Parameter and intermediate bytes, then a final byte; rxvt's '$' ends "CSI n$".
    std::size_t p = i;
    char final_byte = 0;
    for (;; ++p) {
        // Cut at the same byte however the sequence arrived; the rest of it is skipped.
        if (p - start > kMaxSequence) {
            // With start 0 this drops bytes 0 to 256; next_key then sets skipping_ for what
            // follows.
            used = p - start;
            return Step::overlong;
        }
        if (p >= buffer_.size()) return Step::incomplete;
        auto c = static_cast<unsigned char>(buffer_[p]);
        // '$' lies below 0x40 and would otherwise count as an intermediate byte; directly after a
        // digit it ends the sequence.
        if (c == '$' && p > i && buffer_[p - 1] >= '0' && buffer_[p - 1] <= '9') {
            final_byte = '$';
            break;
        }
        if (c >= 0x40 && c <= 0x7E) {
            final_byte = static_cast<char>(c);
            break;
        }
        if (c < 0x20 || c > 0x3F) {
            used = p - start;  // broken: drop up to the offending byte, decode it afresh
            return Step::swallowed;
        }
    }
    used = p + 1 - start;

    std::string_view text(buffer_.data() + i, p - i);
    std::vector<int> params;
    bool numeric = true;
    int value = 0;
    // Tells an omitted parameter, which counts as 1, from a written 0: ";5" gives 1 and 5.
    bool have = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // Stops the number before it can overflow: value never exceeds 1000009.
            if (value > 100000) {
                numeric = false;  // no key has such a number
            } else {
                value = value * 10 + (c - '0');
            }
            have = true;
        } else if (c == ';') {
            params.push_back(have ? value : 1);
            value = 0;
            have = false;
        } else {
            numeric = false;  // private markers, intermediates: not a key we know
        }
    }
    // The last number has no semicolon after it. As this push happens even for empty text,
    // params[0] exists in every case below.
    params.push_back(have ? value : 1);
    if (!numeric) return Step::swallowed;

    // "CSI 1;5A" has 5 at index 1, so mods is 4 and the key is Ctrl+Up, code 141.
    int mods = modifier_bits(params, 1) | (alt ? kAlt : 0);
    Base base = Base::none;
    int fkey = 0;
    switch (final_byte) {
        case 'A':
        // The lower-case arrows are rxvt's Shift+arrows; as Shift has no navigation code, they
        // need no modifier here.
        case 'a':
            base = Base::up;
            break;
        case 'B':
        case 'b':
            base = Base::down;
            break;
        case 'C':
        case 'c':
            base = Base::right;
            break;
        case 'D':
        case 'd':
            base = Base::left;
            break;
        case 'H':
            base = Base::home;
            break;
        case 'F':
            base = Base::end;
            break;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            base = Base::f_key;
            fkey = final_byte - 'P' + 1;
            break;
        case 'Z':
            key = extended_key(15);
            return Step::key;
        case 'u': {
            auto plain = plain_key(params[0]);
            if (!plain) return Step::swallowed;
            key = *plain;
            return Step::key;
        }
        case '~':
            // The character code is the third number: "CSI 27;5;13~" gives Enter. tilde_key knows
            // no 27, so this takes no key away from it.
            if (params[0] == 27 && params.size() >= 3) {  // xterm modifyOtherKeys
                auto plain = plain_key(params[2]);
                if (!plain) return Step::swallowed;
                key = *plain;
                return Step::key;
            }
            if (!tilde_key(params[0], false, mods, base, fkey)) return Step::swallowed;
            break;
        case '$':
        case '^':
        case '@':
            // rxvt puts the modifier in the final byte, so a second number does not belong here.
            if (params.size() != 1) return Step::swallowed;
            // "CSI 3^" adds kCtrl to Delete and gives code 147.
            mods |= final_byte == '$' ? kShift : final_byte == '^' ? kCtrl : kCtrl | kShift;
            if (!tilde_key(params[0], true, mods, base, fkey)) return Step::swallowed;
            break;
        default:
            return Step::swallowed;
    }
    key = make_key(base, fkey, mods);
    return Step::key;
}

KeyDecoder::Step KeyDecoder::decode_ss3(std::size_t start, bool alt, std::string& key,
                                        std::size_t& used) const {
    // SS3, optional modifier digits (old xterm "SS3 2 P"), one final byte.
    std::size_t p = start + 2;
    int mods = alt ? kAlt : 0;
    int value = 0;
    for (;; ++p) {
        if (p >= buffer_.size()) return Step::incomplete;
        char c = buffer_[p];
        if (c < '0' || c > '9') break;
        // Caps value at 9999, so a long run of digits cannot overflow it; anything above 16 is
        // ignored as a modifier anyway.
        if (value < 1000) value = value * 10 + (c - '0');
        if (p - start > kMaxSequence) {
            // The digit just read is dropped too; skip_overlong_rest takes the remaining digits
            // and the final byte.
            used = p + 1 - start;
            return Step::overlong;
        }
    }
    // "SS3 5 P" gives 5 - 1 = 4, which is Ctrl with F1. An Alt from the prefix is kept.
    if (value >= 2 && value <= 16) mods |= value - 1;
    char final_byte = buffer_[p];
    used = p + 1 - start;
    Base base = Base::none;
    int fkey = 0;
    switch (final_byte) {
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            base = Base::f_key;
            fkey = final_byte - 'P' + 1;
            break;
        case 'A':
            base = Base::up;
            break;
        case 'B':
            base = Base::down;
            break;
        case 'C':
            base = Base::right;
            break;
        case 'D':
            base = Base::left;
            break;
        case 'a':
            base = Base::up;
            mods |= kCtrl;
            break;  // rxvt Ctrl+arrows
        case 'b':
            base = Base::down;
            mods |= kCtrl;
            break;
        case 'c':
            base = Base::right;
            mods |= kCtrl;
            break;
        case 'd':
            base = Base::left;
            mods |= kCtrl;
            break;
        case 'H':
            base = Base::home;
            break;
        case 'F':
            base = Base::end;
            break;
        case 'M':  // keypad Enter in application mode
            key = std::string(1, keys::kEnter);
            return Step::key;
        default:
            // Keypad in application mode: j..y are * + , - . / 0..9, X is =.
            if (final_byte >= 'j' && final_byte <= 'y') {
                // The letter's distance from 'j' picks the character: 'p' is 6 further on and
                // gives '0'.
                key = std::string(1, "*+,-./0123456789"[final_byte - 'j']);
                return Step::key;
            }
            if (final_byte == 'X') {
                key = std::string(1, '=');
                return Step::key;
            }
            if (static_cast<unsigned char>(final_byte) < 0x20) {
                // p is no longer counted: after "ESC O", a new ESC leaves used at 2 and opens the
                // next sequence.
                used = p - start;  // broken: decode the control byte afresh
            }
            return Step::swallowed;
    }
    key = make_key(base, fkey, mods);
    return Step::key;
}

}  // namespace miv
