#include "platform/terminal/key_decoder.h"

#include <array>
#include <vector>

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

// What the bytes at the front of the buffer make. overlong: a sequence cut at its length limit,
// whose further bytes are skipped too.
enum class Step { incomplete, key, swallowed, overlong };

struct Decoded {
    Step step = Step::incomplete;
    std::size_t used = 0;  // bytes taken from the front
    Key key{};             // with Step::key
};

constexpr Decoded incomplete() {
    return {};
}
constexpr Decoded swallowed(std::size_t used) {
    return {Step::swallowed, used, {}};
}
constexpr Decoded decoded(Key key, std::size_t used) {
    return {Step::key, used, key};
}

enum class Base { none, f_key, home, up, page_up, left, right, end, down, page_down, insert, del };

// The extended codes of one navigation key. Shift has none of its own and gives the plain code.
struct NavCodes {
    int plain, ctrl, alt;
};

// The PC's scan codes of each cursor and editing key, plain, with Ctrl and with Alt; by Base.
constexpr std::array<NavCodes, 12> kNavCodes = {{
    {0, 0, 0},       // none
    {0, 0, 0},       // f_key
    {71, 119, 151},  // home
    {72, 141, 152},  // up
    {73, 132, 153},  // page_up
    {75, 115, 155},  // left
    {77, 116, 157},  // right
    {79, 117, 159},  // end
    {80, 145, 160},  // down
    {81, 118, 161},  // page_down
    {82, 146, 162},  // insert
    {83, 147, 163},  // del
}};

// A key still to be given its modifiers: a function key's number, or a cursor or editing key.
struct KeyBase {
    Base base = Base::none;
    int fkey = 0;  // F1..F12 with Base::f_key
    int mods = 0;  // modifier bits the sequence itself carries
};

// F1..F12 (n) with modifier bits to the PC key.
Key function_key(int n, int mods) {
    const bool alt = (mods & (kAlt | kMeta | kCtrl)) != 0;
    const bool shift = (mods & kShift) != 0;
    if (n <= 10) {
        if (alt) return Key::extended(keys::kAltF1 + n - 1);
        if (shift) return Key::extended(keys::kShiftF1 + n - 1);
        return Key::extended(keys::kF1 + n - 1);
    }
    const int k = n - 11;  // F11, F12
    if (mods & (kAlt | kMeta)) return Key::extended(139 + k);
    if (mods & kCtrl) return Key::extended(137 + k);
    if (shift) return Key::extended(135 + k);
    return Key::extended(133 + k);
}

Key make_key(const KeyBase& k) {
    if (k.base == Base::f_key) return function_key(k.fkey, k.mods);
    const NavCodes& codes = kNavCodes[static_cast<std::size_t>(k.base)];
    if (k.mods & (kAlt | kMeta)) return Key::extended(codes.alt);
    if (k.mods & kCtrl) return Key::extended(codes.ctrl);
    return Key::extended(codes.plain);
}

// An ordinary key from a character code (kitty's CSI u and xterm's modifyOtherKeys report them).
std::optional<Key> plain_key(int code) {
    if (code == 13 || code == 10) return Key::ordinary(keys::kEnter);
    if (code == 127 || code == 8) return Key::ordinary(keys::kBackspace);
    if (code >= 1 && code < 127) return Key::ordinary(static_cast<char>(code));
    if (code >= 128) {
        if (auto byte = unicode_to_cp437(static_cast<char32_t>(code))) {
            return Key::ordinary(static_cast<char>(*byte));
        }
    }
    return std::nullopt;
}

// "CSI n~" numbers, and rxvt's $ ^ @ finals on the same numbers (rxvt: the final gave the
// modifiers). Plain 23 and 24, and every rxvt form of them, are Shift+F1 and Shift+F2; with an
// xterm modifier they are F11 and F12.
std::optional<KeyBase> tilde_key(int n, bool rxvt, int mods) {
    switch (n) {
        case 1:
        case 7:
            return KeyBase{Base::home, 0, mods};
        case 2:
            return KeyBase{Base::insert, 0, mods};
        case 3:
            return KeyBase{Base::del, 0, mods};
        case 4:
        case 8:
            return KeyBase{Base::end, 0, mods};
        case 5:
            return KeyBase{Base::page_up, 0, mods};
        case 6:
            return KeyBase{Base::page_down, 0, mods};
        default:
            break;
    }
    static constexpr std::array<int, 10> kFunction = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
    for (int i = 0; i < 10; ++i) {
        if (kFunction[i] == n) return KeyBase{Base::f_key, i + 1, mods};
    }
    if (n == 23 || n == 24) {
        if (mods == 0 || rxvt) return KeyBase{Base::f_key, n - 22, mods | kShift};  // rxvt, Linux
        return KeyBase{Base::f_key, n - 12, mods};  // xterm F11, F12 with a modifier
    }
    static constexpr std::array<int, 8> kShifted = {25, 26, 28, 29, 31, 32, 33, 34};
    for (int i = 0; i < 8; ++i) {
        if (kShifted[i] == n) return KeyBase{Base::f_key, i + 3, mods | kShift};
    }
    return std::nullopt;
}

// The cursor keys and Home/End by their final byte, in CSI and SS3 alike.
std::optional<Base> cursor_base(char final_byte) {
    switch (final_byte) {
        case 'A':
            return Base::up;
        case 'B':
            return Base::down;
        case 'C':
            return Base::right;
        case 'D':
            return Base::left;
        case 'H':
            return Base::home;
        case 'F':
            return Base::end;
        default:
            return std::nullopt;
    }
}

// One CSI sequence's frame: how far it reaches, and the parameter bytes between "CSI" and its
// final byte. Step::key: the frame is whole (its key is still to be found); else incomplete,
// overlong or swallowed.
struct CsiFrame {
    Step step = Step::incomplete;
    std::size_t used = 0;
    std::string_view parameters;
    char final_byte = 0;
};

// Parameter and intermediate bytes, then a final byte; rxvt's '$' ends "CSI n$". The sequence
// starts at start (its ESC); i is the first byte after "CSI".
CsiFrame scan_csi_frame(std::string_view buffer, std::size_t start, std::size_t i) {
    for (std::size_t p = i;; ++p) {
        // Cut at the same byte however the sequence arrived; the rest of it is skipped.
        if (p - start > kMaxSequence) return {Step::overlong, p - start, {}, 0};
        if (p >= buffer.size()) return {};
        const auto c = static_cast<unsigned char>(buffer[p]);
        const bool rxvt_dollar = c == '$' && p > i && buffer[p - 1] >= '0' && buffer[p - 1] <= '9';
        if (rxvt_dollar || (c >= 0x40 && c <= 0x7E)) {
            return {Step::key, p + 1 - start, buffer.substr(i, p - i), static_cast<char>(c)};
        }
        // Broken: drop up to the offending byte, which is decoded afresh.
        if (c < 0x20 || c > 0x3F) return {Step::swallowed, p - start, {}, 0};
    }
}

// The numbers of "n;m;..." (an empty one is 1); not numeric with any other byte.
struct CsiParameters {
    bool numeric = true;
    std::vector<int> values;
    // Modifier bits from an xterm parameter (1 + bits); absent or nonsense means none.
    int modifier_bits(std::size_t index) const {
        if (index >= values.size() || values[index] < 2 || values[index] > 16) return 0;
        return values[index] - 1;
    }
};

CsiParameters read_parameters(std::string_view text) {
    CsiParameters out;
    int value = 0;
    bool have = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (value > 100000) {
                out.numeric = false;  // no key has such a number
            } else {
                value = value * 10 + (c - '0');
            }
            have = true;
        } else if (c == ';') {
            out.values.push_back(have ? value : 1);
            value = 0;
            have = false;
        } else {
            out.numeric = false;  // private markers, intermediates: not a key we know
        }
    }
    out.values.push_back(have ? value : 1);
    return out;
}

// The key of a whole CSI sequence by its final byte; nothing for one we do not know.
std::optional<Key> dispatch_csi(char final_byte, const CsiParameters& params, bool alt) {
    const int mods = params.modifier_bits(1) | (alt ? kAlt : 0);
    if (auto base = cursor_base(final_byte)) return make_key({*base, 0, mods});
    switch (final_byte) {
        case 'a':  // rxvt's Shift+arrows: the plain key, as Shift gives on the PC
            return make_key({Base::up, 0, mods});
        case 'b':
            return make_key({Base::down, 0, mods});
        case 'c':
            return make_key({Base::right, 0, mods});
        case 'd':
            return make_key({Base::left, 0, mods});
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return make_key({Base::f_key, final_byte - 'P' + 1, mods});
        case 'Z':
            return Key::extended(15);
        case 'u':
            return plain_key(params.values[0]);
        case '~': {
            if (params.values[0] == 27 && params.values.size() >= 3) {  // xterm modifyOtherKeys
                return plain_key(params.values[2]);
            }
            auto k = tilde_key(params.values[0], false, mods);
            return k ? std::optional<Key>(make_key(*k)) : std::nullopt;
        }
        case '$':
        case '^':
        case '@': {
            if (params.values.size() != 1) return std::nullopt;
            const int rxvt_mods = final_byte == '$'   ? kShift
                                  : final_byte == '^' ? kCtrl
                                                      : kCtrl | kShift;
            auto k = tilde_key(params.values[0], true, mods | rxvt_mods);
            return k ? std::optional<Key>(make_key(*k)) : std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

Decoded decode_csi(std::string_view buffer, std::size_t start, bool alt) {
    const std::size_t i = start + 2;
    if (i >= buffer.size()) return incomplete();
    if (buffer[i] == '[') {  // Linux console F1..F5
        if (i + 1 >= buffer.size()) return incomplete();
        const char c = buffer[i + 1];
        const std::size_t used = i + 2 - start;
        if (c < 'A' || c > 'E') return swallowed(used);
        return decoded(function_key(c - 'A' + 1, alt ? kAlt : 0), used);
    }
    const CsiFrame frame = scan_csi_frame(buffer, start, i);
    if (frame.step != Step::key) return {frame.step, frame.used, {}};
    const CsiParameters params = read_parameters(frame.parameters);
    if (!params.numeric) return swallowed(frame.used);
    if (auto key = dispatch_csi(frame.final_byte, params, alt)) return decoded(*key, frame.used);
    return swallowed(frame.used);
}

// The key of an SS3 final byte, with the modifier bits that came before it.
std::optional<Key> dispatch_ss3(char final_byte, int mods) {
    if (auto base = cursor_base(final_byte)) return make_key({*base, 0, mods});
    switch (final_byte) {
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return make_key({Base::f_key, final_byte - 'P' + 1, mods});
        case 'a':  // rxvt Ctrl+arrows
            return make_key({Base::up, 0, mods | kCtrl});
        case 'b':
            return make_key({Base::down, 0, mods | kCtrl});
        case 'c':
            return make_key({Base::right, 0, mods | kCtrl});
        case 'd':
            return make_key({Base::left, 0, mods | kCtrl});
        case 'M':  // keypad Enter in application mode
            return Key::ordinary(keys::kEnter);
        case 'X':  // keypad = in application mode
            return Key::ordinary('=');
        default:
            // Keypad in application mode: j..y are * + , - . / 0..9.
            if (final_byte >= 'j' && final_byte <= 'y') {
                return Key::ordinary("*+,-./0123456789"[final_byte - 'j']);
            }
            return std::nullopt;
    }
}

Decoded decode_ss3(std::string_view buffer, std::size_t start, bool alt) {
    // SS3, optional modifier digits (old xterm "SS3 2 P"), one final byte.
    std::size_t p = start + 2;
    int mods = alt ? kAlt : 0;
    int value = 0;
    for (;; ++p) {
        if (p >= buffer.size()) return incomplete();
        const char c = buffer[p];
        if (c < '0' || c > '9') break;
        if (value < 1000) value = value * 10 + (c - '0');
        if (p - start > kMaxSequence) return {Step::overlong, p + 1 - start, {}};
    }
    if (value >= 2 && value <= 16) mods |= value - 1;
    const char final_byte = buffer[p];
    if (auto key = dispatch_ss3(final_byte, mods)) return decoded(*key, p + 1 - start);
    // Broken by a control byte: that byte is decoded afresh.
    if (static_cast<unsigned char>(final_byte) < 0x20) return swallowed(p - start);
    return swallowed(p + 1 - start);
}

Decoded decode_sequence(std::string_view buffer, std::size_t start, bool alt) {
    return buffer[start + 1] == '[' ? decode_csi(buffer, start, alt)
                                    : decode_ss3(buffer, start, alt);
}

Decoded decode_utf8(std::string_view buffer) {
    const auto lead = static_cast<unsigned char>(buffer[0]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // A stray continuation byte or invalid lead.
    if (length == 0 || lead > 0xF4) return swallowed(1);
    char32_t ch = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= buffer.size()) return incomplete();
        const auto c = static_cast<unsigned char>(buffer[i]);
        // Broken character: drop what we have, decode the rest afresh.
        if ((c & 0xC0) != 0x80) return swallowed(i);
        ch = (ch << 6) | (c & 0x3F);
    }
    const auto byte = unicode_to_cp437(ch);
    if (!byte || *byte < 32) return swallowed(length);
    return decoded(Key::ordinary(static_cast<char>(*byte)), length);
}

Decoded decode(std::string_view buffer) {
    const auto b = static_cast<unsigned char>(buffer[0]);
    if (b == static_cast<unsigned char>(kEsc)) {
        if (buffer.size() < 2) return incomplete();
        const char second = buffer[1];
        if (second == '[' || second == 'O') return decode_sequence(buffer, 0, false);
        if (second == kEsc) {
            if (buffer.size() < 3) return incomplete();
            if (buffer[2] == '[' || buffer[2] == 'O') {
                Decoded d = decode_sequence(buffer, 1, true);
                if (d.step != Step::incomplete) ++d.used;
                return d;
            }
        }
        return decoded(Key::ordinary(keys::kEscape), 1);
    }
    if (b >= 0x80) return decode_utf8(buffer);
    if (b == 13 || b == 10) return decoded(Key::ordinary(keys::kEnter), 1);
    if (b == 127 || b == 8) return decoded(Key::ordinary(keys::kBackspace), 1);
    if (b == 0) return decoded(Key::extended(3), 1);  // Ctrl+@, as the PC reports it
    return decoded(Key::ordinary(static_cast<char>(b)), 1);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    buffer_.append(bytes);
}

std::optional<Key> KeyDecoder::next_key() {
    while (!buffer_.empty()) {
        if (skipping_) {
            skip_overlong_rest();
            continue;
        }
        const Decoded d = decode(buffer_);
        if (d.step == Step::incomplete) return std::nullopt;
        buffer_.erase(0, d.used);
        if (d.step == Step::overlong) skipping_ = true;
        if (d.step == Step::key) return d.key;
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

std::optional<Key> KeyDecoder::flush() {
    if (auto key = next_key()) return key;
    skipping_ = false;  // a pause ends whatever sequence was arriving
    if (buffer_.empty()) return std::nullopt;
    // A terminal sends a sequence in one write, so "ESC [" or "ESC O" followed by a pause is
    // Esc typed just before [ or O (or Alt+[ / Alt+O): both keys, not a broken sequence.
    const bool esc_then_key = buffer_.size() == 2 && (buffer_[1] == '[' || buffer_[1] == 'O');
    if (buffer_[0] == kEsc && (buffer_.size() == 1 || buffer_[1] == kEsc || esc_then_key)) {
        buffer_.erase(0, 1);
        return Key::ordinary(keys::kEscape);
    }
    buffer_.clear();
    return std::nullopt;
}

}  // namespace miv
