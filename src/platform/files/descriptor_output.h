// A stream buffer over a file descriptor that a utility's report goes through: a write that
// fails (a full disk, a pipe nobody reads) does not stop the run, whose files matter more than
// its report, and the reason of the first failure is kept to be said at the end.
#pragma once

#include <cstddef>
#include <streambuf>
#include <vector>

namespace miv::dos {

class DescriptorOutput final : public std::streambuf {
public:
    // Line by line on a terminal, so that progress shows as it comes; in blocks otherwise.
    explicit DescriptorOutput(int fd);
    ~DescriptorOutput() override;
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // From now on a sync fails when any write has failed, with errno set to that first
    // failure's reason: what a check of the stream at the end reads (standard_output_reached).
    void tell_failures() { tell_ = true; }
    int first_error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

private:
    void write_held();

    int fd_;
    bool by_line_;
    bool tell_ = false;
    int error_ = 0;
    std::vector<char> held_;
};

}  // namespace miv::dos
