#pragma once
// Standard input as a stream that can be given up: a read waits for bytes or for `stop` to hold,
// and ends the input when it does. A std::getline on std::cin would block in read() until the
// next line, past the signal that asked to quit.
#include <array>
#include <functional>
#include <streambuf>

namespace orvane {

class InterruptibleInput final : public std::streambuf {
public:
    InterruptibleInput(int fd, std::function<bool()> stop);

protected:
    int_type underflow() override;

private:
    int fd_;
    std::function<bool()> stop_;
    std::array<char, 4096> buffer_{};
};

}  // namespace orvane
