#include "platform/files/standard_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "platform/files/descriptor_output.h"

namespace miv {
namespace {

// A stream buffer whose every flush fails with a chosen reason, as a full disk's does.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(int reason) : reason_(reason) {}

protected:
    int_type overflow(int_type c) override { return c; }
    int sync() override {
        errno = reason_;
        return -1;
    }

private:
    int reason_;
};

TEST(StandardOutput, AWriteThatReachedItsFileIsSuccessAndSaysNothing) {
    std::ostringstream out, err;
    out << "converted\n";
    EXPECT_TRUE(standard_output_reached(out, "mivdat", err));
    EXPECT_EQ(err.str(), "");
}

TEST(StandardOutput, AFailedFlushIsSaidWithItsReason) {
    const std::pair<int, std::string> cases[] = {
        {ENOSPC, "mivdat: cannot write: No space left on device\n"},
        {EPIPE, "mivdat: cannot write: Broken pipe\n"},
        {0, "mivdat: cannot write: Input/output error\n"},  // a failure without a reason
    };
    for (const auto& [reason, said] : cases) {
        FailingBuffer buffer(reason);
        std::ostream out(&buffer);
        std::ostringstream err;
        out << "a line\n";
        EXPECT_FALSE(standard_output_reached(out, "mivdat", err));
        EXPECT_EQ(err.str(), said);
    }
}

// A utility's report through a descriptor that refuses it: the run is never stopped by it, and
// the first failure's reason is the one said at the end.
TEST(StandardOutput, AReportThatCannotBeWrittenIsSaidAtTheEndWithTheFirstReason) {
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    {
        dos::DescriptorOutput buffer(full);
        std::ostream out(&buffer);
        std::ostringstream err;
        for (int i = 0; i < 10000; ++i) out << "..creating file: sortdata. " << i << '\n';
        out.flush();
        EXPECT_TRUE(out.good());  // the run goes on
        buffer.tell_failures();
        EXPECT_FALSE(standard_output_reached(out, "quordell", err));
        EXPECT_EQ(err.str(), "quordell: cannot write: No space left on device\n");
    }
    ::close(full);

    // A pipe that nobody reads any more.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    sighandler_t before = ::signal(SIGPIPE, SIG_IGN);
    {
        dos::DescriptorOutput buffer(ends[1]);
        std::ostream out(&buffer);
        std::ostringstream err;
        out << "..sort completed\n" << std::flush;
        buffer.tell_failures();
        EXPECT_FALSE(standard_output_reached(out, "quordell", err));
        EXPECT_EQ(err.str(), "quordell: cannot write: Broken pipe\n");
    }
    ::signal(SIGPIPE, before);
    ::close(ends[1]);

    // Every byte of a report that can be written reaches the file, past the first block too.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        dos::DescriptorOutput buffer(::fileno(file));
        std::ostream out(&buffer);
        std::ostringstream err;
        out << std::string(70000, 'x') << "\nlast\n";
        buffer.tell_failures();
        EXPECT_TRUE(standard_output_reached(out, "quordell", err));
        EXPECT_EQ(err.str(), "");
    }
    std::string read(70006, '\0');
    EXPECT_EQ(::lseek(::fileno(file), 0, SEEK_END), 70006);
    EXPECT_EQ(::pread(::fileno(file), read.data(), read.size(), 0), 70006);
    EXPECT_EQ(read, std::string(70000, 'x') + "\nlast\n");
    std::fclose(file);
}

}  // namespace
}  // namespace miv
