// A small program over the terminal layer alone, for the terminal tests: it draws frames,
// glyphs and colors, lists the keys it receives (z empties the list), and on a letter runs the
// shell, starts PLAX, crashes or takes the fatal-stop path.
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/shell/command_processor.h"
#include "platform/shell/fatal_stop.h"
#include "platform/terminal/terminal.h"
#include "platform/terminal/terminal_glyphs.h"
#include "platform/text/cp437.h"

namespace {

using miv::ScreenModel;

// Lays out the whole frame anew from the two texts, so a change to either shows only at the next
// call.
void draw(ScreenModel& screen, const std::string& keys, const std::string& note) {
    screen.set_colors(miv::Colors{7, 0});
    screen.clear();
    screen.print_line("\xda\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xbf");
    screen.print_line("\xb3 \xaf\xfb\xf6\xe3\xf8 \xb3");
    screen.print_line("\xc0\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xd9");
    screen.locate(5, 1);
    screen.print("keys:" + keys);
    screen.locate(7, 1);
    screen.set_colors(miv::Colors{14, 1});
    screen.print("HI");
    screen.set_colors(miv::Colors{16 + 12, 0});
    screen.print("BL");
    screen.set_colors(miv::Colors{7, 0});
    screen.locate(9, 1);
    screen.print(note);
    // Six characters from column 75 fill columns 75 to 80.
    screen.locate(25, 75);
    screen.print("end!!!");  // the last cell of the screen, without scrolling it
    // The last locate decides where the cursor rests while the program waits for a key.
    screen.locate(5, 40);
}

// The "0;" prefix keeps an extended key apart from a plain one with the same number: code 72 gives
// "0;72" or "72".
std::string key_code(const miv::Key& key) {
    if (key.kind == miv::KeyKind::extended) return "0;" + std::to_string(key.code);
    return std::to_string(key.code);
}

}  // namespace

int main() {
    std::setlocale(LC_ALL, "");
    // The temporary stream closes at the end of this statement, so the process number is in the
    // file before the terminal is set up.
    std::ofstream("probe.pid") << ::getpid() << '\n';
    ScreenModel screen;
    try {
        // Declared inside the try so that it is destroyed before a handler or the final line
        // prints; the screen it refers to is declared outside and outlives it.
        miv::Terminal terminal(screen);
        std::string keys;
        std::string note = "ready";
        for (;;) {
            draw(screen, keys, note);
            const miv::Key key = terminal.wait_key();
            if (key.is('q')) break;
            if (key.is('s')) {
                screen.clear();
                screen.print_line("type EXIT to return");
                screen.print_line("");
                // The result becomes the note, which the next pass draws.
                note = miv::run_command_shell(terminal) ? "back from shell" : "no shell";
                continue;
            }
            if (key.is('p')) {
                note = miv::start_plax(terminal) ? "plax?" : "plax not started";
                continue;
            }
            if (key.is('c')) std::raise(SIGSEGV);
            if (key.is('z')) {
                keys.clear();
                continue;
            }
            if (key.is('f')) throw miv::FatalStop({"Error > probe stop", "", "The max is 250."});
            keys += " " + key_code(key);
            // Drops the oldest characters, even in the middle of a code: with "keys:" the line
            // then takes 5 + 75 = 80 columns.
            if (keys.size() > 75) keys.erase(0, keys.size() - 75);
        }
    } catch (const miv::TerminationRequested& request) {
        std::cout << "terminated by signal " << request.signal_number << std::endl;
        // The shell's convention for a death by signal: SIGTERM, 15, gives 143.
        return 128 + request.signal_number;
    } catch (const miv::FatalStop& stop) {
        for (const auto& line : stop.lines()) std::cout << miv::cp437_to_utf8(line) << '\n';
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "terminal_probe: " << error.what() << '\n';
        return 2;
    }
    std::cout << "probe done" << std::endl;
    return 0;
}
