/*
 * Collects output in one 64 KiB block and hands it to the descriptor. overflow, xsputn, sync and
 * the destructor all empty the block through write_held, which drops what it holds once a write
 * has failed, so callers still see success.
 */
#include "platform/files/descriptor_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace miv::dos {

namespace {

constexpr std::size_t kBlock = 1 << 16;

}  // namespace

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd), by_line_(::isatty(fd) == 1) {
    held_.resize(kBlock);
    setp(held_.data(), held_.data() + held_.size());
}

DescriptorOutput::~DescriptorOutput() {
    write_held();
}

void DescriptorOutput::write_held() {
    const char* at = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    // After a failure the rest is dropped: the reason is kept, and the run goes on.
    while (left > 0 && error_ == 0) {
        ssize_t written = ::write(fd_, at, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A result of 0 sets no errno, so EIO records the failure.
            error_ = written < 0 ? errno : EIO;
            break;
        }
        // A write may take only part: with 100 bytes held and 60 taken, the next turn sends the
        // other 40.
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    // Emptied even after a failure: overflow stores its character right after this call, and
    // xsputn would loop forever without room.
    setp(held_.data(), held_.data() + held_.size());
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    write_held();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    if (by_line_ && traits_type::to_char_type(c) == '\n') write_held();
    return c;
}

std::streamsize DescriptorOutput::xsputn(const char* text, std::streamsize size) {
    std::streamsize done = 0;
    while (done < size) {
        if (pptr() == epptr()) write_held();
        const std::streamsize room = epptr() - pptr();
        const std::streamsize part = std::min(room, size - done);
        std::memcpy(pptr(), text + done, static_cast<std::size_t>(part));
        pbump(static_cast<int>(part));
        done += part;
    }
    // One newline anywhere sends everything held, an unfinished last line included.
    if (by_line_ && std::memchr(text, '\n', static_cast<std::size_t>(size)) != nullptr) {
        write_held();
    }
    return size;
}

int DescriptorOutput::sync() {
    write_held();
    if (tell_ && error_ != 0) {
        // Set again, as later calls may have changed errno since the failure.
        errno = error_;
        return -1;
    }
    return 0;
}

}  // namespace miv::dos
