// Terminal bytes to PC keys: an ordinary key's character, or an extended key's PC scan code.
//
// The decoder knows the byte forms itself, without terminfo, so the same keys work whatever TERM
// says: xterm (SS3 and CSI, with ";m" modifiers Shift 2, Alt 3, Ctrl 5 and their sums), VT220
// "CSI n~", rxvt (Shift+F-keys as "CSI 23~".."CSI 34~", "CSI n$" Shift, "CSI n^" Ctrl,
// "CSI n@" Ctrl+Shift, "CSI a".."d" and "SS3 a".."d" arrows), the Linux console ("ESC [[A".."E"),
// tmux and screen (which send xterm and VT220 forms).
//
// Choices:
// - Enter is 13 for CR or LF; Backspace is 8 for DEL or BS; Tab 9; Shift+Tab is extended 15.
// - Ctrl+F1..F10 (and Ctrl+Alt, Ctrl+Shift) give the Alt+F1..F10 codes 104-113, because desktops
//   take most Alt+F-keys for themselves. Ctrl's own codes 94-103 are never produced: nothing in
//   the program asks for them, and Ctrl+Fn is the only way many users can reach Alt+Fn.
// - Shift with a cursor or editing key gives the plain key, as on the PC; Ctrl and Alt give the
//   PC's Ctrl and Alt codes for that key (Ctrl+Left 115, Alt+Up 152, ...).
// - The plain "CSI 23~" and "CSI 24~" are Shift+F1 and Shift+F2 (rxvt and the Linux console send
//   them for those keys; xterm's F11/F12 collide with them and have no use here). F11/F12 with
//   an xterm modifier give the PC's F11/F12 codes.
// - ESC followed by an ordinary key is Esc and then that key, never Alt+key: the program has no
//   Alt+letter keys, and an Esc typed or scripted just before a letter must keep both keys.
//   ESC ESC followed by a sequence is rxvt's Alt form of that key.
// - Unknown or broken sequences are swallowed whole; their bytes never leak as characters.
// - UTF-8 characters become their CP437 byte when CP437 has one, else they are dropped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/keyboard.h"

namespace miv {

class KeyDecoder {
public:
    // Appends bytes read from the terminal.
    void feed(std::string_view bytes);
    // The next complete key, if the bytes so far make one.
    std::optional<Key> next_key();
    // Bytes held back: an incomplete sequence, character or a lone Esc.
    bool pending() const { return !buffer_.empty(); }
    // Called after about 25 ms without further bytes: a held-back Esc becomes the Esc key (one
    // per call), and so does the Esc of a lone "ESC [" or "ESC O", whose [ or O follows as its
    // own key; any other incomplete sequence is dropped.
    std::optional<Key> flush();

private:
    void skip_overlong_rest();

    std::string buffer_;
    bool skipping_ = false;  // inside the rest of an overlong sequence
};

}  // namespace miv
