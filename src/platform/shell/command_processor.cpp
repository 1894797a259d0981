/*
 * Gives the terminal to another program, either a child shell that is waited for or PLAX in place
 * of this process. For a shell, full-screen mode is suspended, start-up files are written to a
 * temporary folder, the path becomes arguments and environment, and a fork runs it. The folder has
 * to last until the shell has ended, and full-screen mode resumes on each path that returns after
 * a suspend.
 */
#include "platform/shell/command_processor.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/files/dos_files.h"

namespace miv {
namespace {

namespace fs = std::filesystem;

// A private folder for the shell's start-up files, removed when the shell has ended.
class ShellSetup {
public:
    ShellSetup() {
        std::string pattern = (fs::temp_directory_path() / "miv-shell-XXXXXX").string();
        // mkdtemp fills in the X's in place. On failure folder_ stays empty, write returns empty
        // names, and the shell is started without these files.
        if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    }
    ~ShellSetup() {
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    ShellSetup(const ShellSetup&) = delete;
    ShellSetup& operator=(const ShellSetup&) = delete;

    // The file's full path, or empty when it could not be written.
    std::string write(const std::string& name, const std::string& text) const {
        if (folder_.empty()) return {};
        fs::path path = folder_ / name;
        std::ofstream out(path);
        out << text;
        // Closed before the test, because buffered text may fail to reach the disk only at this
        // point.
        out.close();
        return out ? path.string() : std::string();
    }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
};

// Both spellings end the shell; the user's own start-up files run first.
constexpr const char* kPosixExit = "EXIT() { exit \"$@\"; }\n";

struct ShellCommand {
    std::vector<std::string> argv;
    std::vector<std::pair<std::string, std::string>> environment;
};

ShellCommand shell_command(const std::string& shell, const ShellSetup& setup) {
    std::string kind = fs::path(shell).filename().string();
    // A leading dash is the mark of a login shell: "-bash" is matched as "bash", while argv keeps
    // the path as given.
    if (!kind.empty() && kind[0] == '-') kind.erase(0, 1);
    ShellCommand command;
    const char* user_env = std::getenv("ENV");
    // ENV is about to be replaced, so the user's value travels under another name and env.sh reads
    // that file first.
    command.environment.emplace_back("MIV_USER_ENV", user_env ? user_env : "");
    std::string posix_rc = setup.write(
        "env.sh", std::string("if [ -n \"${MIV_USER_ENV:-}\" ] && [ -r \"$MIV_USER_ENV\" ]; then "
                              ". \"$MIV_USER_ENV\"; fi\n") +
                      kPosixExit);
    if (!posix_rc.empty()) command.environment.emplace_back("ENV", posix_rc);

    if (kind == "bash") {
        std::string rc = setup.write(
            "bashrc", std::string("if [ -f \"$HOME/.bashrc\" ]; then . \"$HOME/.bashrc\"; fi\n") +
                          kPosixExit);
        command.argv = {shell, "-i"};
        // --rcfile takes the place of ~/.bashrc, which is why the written file sources it. Bash
        // wants its long options before -i.
        if (!rc.empty()) command.argv = {shell, "--rcfile", rc, "-i"};
    } else if (kind == "zsh") {
        const char* user_dir = std::getenv("ZDOTDIR");
        command.environment.emplace_back("MIV_USER_ZDOTDIR", user_dir ? user_dir : "");
        // Expanded by zsh, not here; ":-" falls back to $HOME when the variable is unset or empty.
        const std::string home = "${MIV_USER_ZDOTDIR:-$HOME}";
        setup.write(".zshenv", "[ -f \"" + home + "/.zshenv\" ] && . \"" + home + "/.zshenv\"\n");
        // zsh reads .zshenv and then .zshrc from ZDOTDIR. The second file points ZDOTDIR back at
        // the user's folder, so whatever zsh looks up there later is the user's own.
        std::string rc = setup.write(
            ".zshrc", "ZDOTDIR=\"" + home +
                          "\"\n[ -f \"$ZDOTDIR/.zshrc\" ] && . \"$ZDOTDIR/.zshrc\"\n" + kPosixExit);
        if (!rc.empty()) command.environment.emplace_back("ZDOTDIR", setup.folder().string());
        command.argv = {shell, "-i"};
    } else if (kind == "fish") {
        // fish runs the -C text after its own configuration, so it needs no file.
        command.argv = {shell, "-i", "-C", "function EXIT; exit $argv; end"};
    } else {
        command.argv = {shell, "-i"};
    }
    return command;
}

// Runs the command, returns whether it could be started.
bool run_and_wait(const ShellCommand& command) {
    // Tells the parent whether exec failed: the pipe closes on a successful exec.
    int status_pipe[2];
    if (::pipe2(status_pipe, O_CLOEXEC) != 0) return false;
    // Ctrl+C at the terminal also reaches this process while it waits. Ignoring it must precede
    // the fork, and since ignored signals stay ignored across exec, the child sets them back to
    // default.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction old_int {};
    struct sigaction old_quit {};
    ::sigaction(SIGINT, &ignore, &old_int);
    ::sigaction(SIGQUIT, &ignore, &old_quit);

    pid_t child = ::fork();
    if (child == 0) {
        // The shell owns Ctrl+C and Ctrl+\ again.
        ::close(status_pipe[0]);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGQUIT, SIG_DFL);
        ::signal(SIGXFSZ, SIG_DFL);  // ignored by miv for its own writes only
        int failure = 0;
        // Set after the fork, so this process's own environment stays as it was.
        for (const auto& [name, value] : command.environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        for (const auto& arg : command.argv) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        // Saved at once, before another call can change errno.
        failure = errno;
        [[maybe_unused]] auto ignored = ::write(status_pipe[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(status_pipe[1]);
    bool started = child > 0;
    if (started) {
        int failure = 0;
        ssize_t n;
        // The read ends with 0 bytes when a successful exec closes the child's end, or with the
        // errno value when exec failed. The parent's own write end has to be closed by now, or the
        // read would wait forever.
        do {
            n = ::read(status_pipe[0], &failure, sizeof failure);
        } while (n < 0 && errno == EINTR);
        if (n > 0) started = false;
        int status = 0;
        // The child is reaped even after a failed exec. The shell's exit status is not looked at:
        // a shell that ran and ended with an error still counts as started.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(status_pipe[0]);

    // A job-control shell hands the terminal back when it ends; if it died without doing so,
    // take it back, or the next terminal write would stop this process.
    if (::tcgetpgrp(STDIN_FILENO) != ::getpgrp()) {
        // tcsetpgrp called from a background process group raises SIGTTOU itself, which would stop
        // this process, so the signal is ignored around the call.
        struct sigaction old_ttou {};
        ::sigaction(SIGTTOU, &ignore, &old_ttou);
        ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
        ::sigaction(SIGTTOU, &old_ttou, nullptr);
    }
    ::sigaction(SIGINT, &old_int, nullptr);
    ::sigaction(SIGQUIT, &old_quit, nullptr);
    return started;
}

}  // namespace

bool run_command_shell(FullScreen& terminal, const std::vector<std::string>& lines) {
    terminal.suspend();
    for (const auto& line : lines) std::cout << terminal.for_terminal(line) << '\n';
    std::cout.flush();

    // Declared outside both attempts so that its folder outlives whichever shell runs.
    ShellSetup setup;
    const char* user_shell = std::getenv("SHELL");
    bool started = false;
    if (user_shell != nullptr && *user_shell != '\0') {
        started = run_and_wait(shell_command(user_shell, setup));
    }
    // Tried when $SHELL is unset, empty or could not be started.
    if (!started) started = run_and_wait(shell_command("/bin/sh", setup));
    if (!started) {
        std::cout << "The command shell could not be started. Press Enter to return." << std::endl;
        std::string ignored;
        std::getline(std::cin, ignored);
        // Ctrl+D instead of Enter leaves std::cin at end of file, and later reads would fail
        // without this.
        std::cin.clear();
    }
    terminal.resume();
    return started;
}

bool run_command_shell(FullScreen& terminal) {
    const ScreenModel& screen = terminal.shown();
    std::vector<std::string> lines;
    // The cursor's own row is left out: with the cursor on row 4, rows 1 to 3 are copied. This
    // happens before the other overload suspends the screen.
    for (int row = 1; row < screen.cursor_row(); ++row) {
        std::string text = screen.row_bytes(row);
        // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row becomes
        // an empty line and is still printed.
        text.erase(text.find_last_not_of(' ') + 1);
        lines.push_back(text);
    }
    return run_command_shell(terminal, lines);
}

bool plax_installed() {
    return dos::can_read("plax.cfg");
}

// The checks come before suspend, so a refusal leaves the screen untouched.
bool start_plax(FullScreen& terminal) {
    if (!plax_installed()) return false;
    auto program = dos::resolve("plax");
    if (!program || ::access(program->c_str(), X_OK) != 0) return false;
    // The name as resolved, which may differ in case from "plax"; argv[0] is "plax" either way.
    std::string path = "./" + program->filename().string();
    terminal.suspend();
    std::cout.flush();
    // A successful execv discards whatever is still buffered, so both output layers are flushed
    // first.
    std::fflush(nullptr);
    char* argv[] = {const_cast<char*>("plax"), nullptr};
    // PLAX gets the file size limit's signal as any program does; miv ignores it for itself.
    const auto file_size_signal = ::signal(SIGXFSZ, SIG_DFL);
    ::execv(path.c_str(), argv);
    ::signal(SIGXFSZ, file_size_signal);
    // Reached only when execv failed, as a successful one does not return.
    terminal.resume();
    return false;
}

}  // namespace miv
