/*
 * Feeds a stream from a file descriptor by polling in short waits, asking the stop function before
 * each one, so a silent input cannot hold the program.
 */
#include "app/game/InterruptibleInput.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include <utility>

namespace orvane {

namespace {
// How long one wait lasts before `stop` is asked again; a signal cuts it short.
constexpr int kPollMilliseconds = 100;
}  // namespace

InterruptibleInput::InterruptibleInput(int fd, std::function<bool()> stop) : fd_(fd), stop_(std::move(stop)) {}

InterruptibleInput::int_type InterruptibleInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    while (!stop_()) {
        pollfd watched{fd_, POLLIN, 0};
        const int ready = ::poll(&watched, 1, kPollMilliseconds);
        // EINTR is no failure: the loop goes round and asks `stop_` at once.
        if (ready < 0 && errno != EINTR) return traits_type::eof();
        if (ready <= 0) continue;
        const ssize_t count = ::read(fd_, buffer_.data(), buffer_.size());
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // A count of 0 is the end of the input, such as a closed pipe.
        if (count <= 0) return traits_type::eof();
        // A short read is enough; waiting for a full buffer would hold back a typed line.
        setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
        return traits_type::to_int_type(*gptr());
    }
    return traits_type::eof();
}

}  // namespace orvane
