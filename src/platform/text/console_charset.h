// The character set of the terminal: the one of the locale.
#pragma once

#include <string>
#include <string_view>

namespace miv {

enum class ConsoleCharset {
    cp437,  // the bytes as the files hold them
    utf8,
};

// The character set of the locale the program set up (setlocale(LC_ALL, "") first).
ConsoleCharset console_charset();

// Code page 437 text as the console shows it; ASCII stays as it is, control codes included.
std::string console_text(std::string_view cp437, ConsoleCharset charset);

}  // namespace miv
