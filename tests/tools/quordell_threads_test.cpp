// The sorter when threads cannot start or memory runs out: the same sorted file and console with
// fewer threads, down to none, and nothing of the user's lost when memory runs out.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/files/dos_files.h"
#include "support/temp_dir.h"
#include "support/tool_files.h"
#include "tools/quordell/quordell.h"

namespace miv::quordell::threads_test {
namespace {

struct Outcome {
    int status;
    std::string console;
};

Outcome quordell(const Threads& threads) {
    std::istringstream keyboard;
    std::ostringstream console;
    int status =
        run_quordell("data.txt", keyboard, console, console, MergeMethod::fast, {}, threads);
    return {status, console.str()};
}

// Large enough that every step shares its work out (the file is read in several pieces, its
// 320 runs sorted and ranked on several threads), with keys that repeat in every letter case.
std::string input_lines() {
    std::string text;
    std::uint32_t seed = 7;
    for (int i = 0; i < 80000; ++i) {
        seed = seed * 1103515245 + 12345;
        std::string word = "metre kelvin Ampere " + std::to_string((seed >> 16) % 900);
        for (char& c : word) {
            seed = seed * 1103515245 + 12345;
            if ((seed >> 20) & 1)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        text += word + "\r\n";
    }
    return text;
}

// Starts threads until `allowed` have started, then throws what a failed start throws (or,
// with no_memory, what running out of memory throws); counts the starts asked for.
Threads failing_after(int allowed, int& asked, bool no_memory = false) {
    return {[&asked, allowed, no_memory](std::function<void()> work) {
        if (asked++ >= allowed) {
            if (no_memory) throw std::bad_alloc();
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return Thread(std::move(work));
    }};
}

struct Reference {
    Outcome run;
    std::string sorted;
    int starts = 0;
};

Reference reference_run(const std::string& input) {
    TempDir dir;
    EXPECT_TRUE(dos::write_bytes("data.txt", input));
    Reference ref;
    ref.run = quordell(failing_after(1 << 30, ref.starts));
    ref.sorted = contents("data.txt");
    return ref;
}

TEST(QuordellThreads, AThreadThatCannotStartLeavesItsWorkToTheOthers) {
    const std::string input = input_lines();
    const Reference ref = reference_run(input);
    ASSERT_EQ(ref.run.status, 0) << ref.run.console;
    ASSERT_GT(ref.starts, 8);
    for (int allowed : {0, 1, 3, 8}) {
        TempDir dir;
        ASSERT_TRUE(dos::write_bytes("data.txt", input));
        int asked = 0;
        Outcome run = quordell(failing_after(allowed, asked));
        EXPECT_GT(asked, allowed);
        EXPECT_EQ(run.status, 0) << allowed;
        EXPECT_EQ(run.console, ref.run.console) << allowed;
        EXPECT_TRUE(contents("data.txt") == ref.sorted) << allowed;
        EXPECT_EQ(folder(), std::vector<std::string>{"data.txt"}) << allowed;
    }
}

TEST(QuordellThreads, MemoryThatRunsOutAtAnyStepLeavesTheFolderAsItWas) {
    const std::string input = input_lines();
    const Reference ref = reference_run(input);
    ASSERT_EQ(ref.run.status, 0);
    // Running out as each thread starts: in every step that shares out its work, from reading
    // the file to the merge file's last writes and the run files' removal.
    for (int at = 0; at < ref.starts; ++at) {
        TempDir dir;
        ASSERT_TRUE(dos::write_bytes("data.txt", input));
        int asked = 0;
        Outcome run = quordell(failing_after(at, asked, true));
        EXPECT_EQ(run.status, 1) << at;
        EXPECT_NE(run.console.find("\nError > out of memory: DATA.TXT\n"), std::string::npos)
            << at << run.console;
        EXPECT_EQ(folder(), std::vector<std::string>{"data.txt"}) << at;
        EXPECT_TRUE(contents("data.txt") == input) << at;
    }
}

}  // namespace
}  // namespace miv::quordell::threads_test
