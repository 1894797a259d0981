// The state MIV keeps for the whole run, composed in one object that start-up builds and every
// screen reaches by reference.
#pragma once

#include <functional>
#include <string>

#include "platform/keyboard.h"
#include "platform/screen_model.h"
#include "screen/toolkit.h"

namespace miv {

struct Versions {
    std::string program = "1.4";
    std::string calculator = "1.1";
};

// Names of the files MIV opens, all in the current directory, and their record lengths.
struct FileNames {
    std::string data_file;       // the current data file, e.g. "metric1.dat"
    std::string data_base;       // before its first "."
    std::string data_extension;  // after it
    std::string data_index;      // data_base + ".ndx"
    std::string reference_text = "miv.txt";
    std::string reference_index = "miv.ndx";
    std::string directory_list = "dir.tmp";
    int data_record_length = 105;
    int data_index_record_length = 10;
    int reference_record_length = 78;
    int reference_index_record_length = 10;
};

// What only the real machine can do. Headless runs leave these empty: no shell is started and
// PLAX counts as not installed.
struct Machine {
    std::function<void()> run_command_shell;  // the user's shell until it exits
    std::function<bool()> plax_installed;     // plax.cfg is present
    std::function<bool()> start_plax;         // replaces MIV; returns only when it could not
};

struct Application {
    Application(ScreenModel& screen, Keyboard& keyboard) : tk(screen, keyboard) {}

    Toolkit tk;
    Versions versions;
    FileNames files;
    Machine machine;
    std::string command_tail;  // as given, before any upper-casing
    double current_result = 0;
    double calculator_start = 0;
};

}  // namespace miv
