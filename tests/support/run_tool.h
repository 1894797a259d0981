// Runs a built program as a process in the current directory and captures its console output.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace miv {

struct ToolRun {
    int status = -1;
    std::string output;  // standard output, byte for byte
};

// program is a file name under the build's bin folder; args is passed through the shell as is.
inline ToolRun run_tool(const std::string& program, const std::string& args = "") {
    std::string command = "'" MIV_BINARY_DIR "/bin/" + program + "' " + args;
    ToolRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace miv
