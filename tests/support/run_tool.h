// Runs a built program as a process in the current directory and captures its console output.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace miv {

struct ToolRun {
    int status = -1;     // the exit status; 128 + n when signal n ended it
    std::string output;  // standard output, byte for byte, with standard error's lines among it
    std::string errors;  // standard error alone, when asked for apart
};

namespace detail {

inline ToolRun run_command(const std::string& command) {
    ToolRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    int status = ::pclose(pipe);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.status = 128 + WTERMSIG(status);
    return run;
}

inline std::string tool_command(const std::string& program, const std::string& args) {
    return "'" MIV_BINARY_DIR "/bin/" + program + "' " + args;
}

}  // namespace detail

// program is a file name under the build's bin folder; args is passed through the shell as is.
// The error lines come in the order the program wrote them among the others.
inline ToolRun run_tool(const std::string& program, const std::string& args = "") {
    return detail::run_command(detail::tool_command(program, args) + " 2>&1");
}

// The same with standard output in output and standard error in errors.
inline ToolRun run_tool_apart(const std::string& program, const std::string& args = "") {
    const std::string errors_file = "/tmp/miv-tool-errors-" + std::to_string(::getpid());
    ToolRun run =
        detail::run_command(detail::tool_command(program, args) + " 2>'" + errors_file + "'");
    std::ifstream in(errors_file, std::ios::binary);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(errors_file.c_str());
    return run;
}

}  // namespace miv
