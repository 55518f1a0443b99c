/*
 * Moves bytes between file descriptors and the caller with plain read and write calls. Lines are
 * cut in place out of one input block, which is refilled when no whole line is left; answers pile
 * up in the output buffer until it is full or the reader is about to wait. The reader keeps a
 * reference to that buffer, so the buffer must outlive it.
 */
#include "Line_io.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace velmora {
namespace {

constexpr std::size_t output_piece = 1 << 20;
constexpr std::size_t input_block = 1 << 16;

} // namespace

Output_buffer::Output_buffer(int fd) : fd_(fd) {
    text_.reserve(output_piece + input_block);
}

Output_buffer::~Output_buffer() {
    Flush();
}

void Output_buffer::Line_done() {
    text_ += '\n';
    if (text_.size() >= output_piece)
        Flush();
}

void Output_buffer::Flush() {
    // write may take only part of the text, so each pass goes on from the count already written.
    std::size_t written = 0;
    while (written < text_.size()) {
        const ssize_t n = write(fd_, text_.data() + written, text_.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // nobody reads any more: the rest is dropped, as a stream would
        written += static_cast<std::size_t>(n);
    }
    text_.clear();
}

Line_reader::Line_reader(int fd, Output_buffer& output)
    : fd_(fd), output_(output), buffer_(input_block) {}

bool Line_reader::Next(std::string_view& line) {
    for (;;) {
        const char* const first = buffer_.data() + start_;
        if (const void* newline = std::memchr(first, '\n', end_ - start_)) {
            const char* const last = static_cast<const char*>(newline);
            line = {first, static_cast<std::size_t>(last - first)};
            start_ += line.size() + 1;
            return true;
        }
        // Bytes after the last '\n' are returned once as a line; an input that ends in '\n' gives
        // no extra empty line.
        if (at_end_) {
            line = {first, end_ - start_};
            start_ = end_;
            return !line.empty();
        }
        Read_more();
    }
}

bool Line_reader::Input_waits() const {
    pollfd request{fd_, POLLIN, 0};
    return poll(&request, 1, 0) > 0;
}

void Line_reader::Read_more() {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
    // Without free room read would be asked for 0 bytes, return 0 and be taken for the end of
    // input.
    if (end_ == buffer_.size())
        buffer_.resize(buffer_.size() * 2); // a line longer than the buffer
    if (!Input_waits())
        output_.Flush();
    for (;;) {
        const ssize_t n = read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            at_end_ = true;
        else
            end_ += static_cast<std::size_t>(n);
        return;
    }
}

} // namespace velmora
