#pragma once
// The game binary as a child process, with pipes for its standard input and output and its log
// in a file: for tests of how a real process starts, ends and what it leaves behind. Every wait
// is bounded; a child still running when the object goes is killed.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace orvane::testing {

class GameProcess {
public:
    GameProcess(const std::string& binary, const std::vector<std::string>& arguments, const std::filesystem::path& log) {
        // A write to a child that has gone must fail here, not end the test program.
        ::signal(SIGPIPE, SIG_IGN);
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        std::vector<std::string> words{binary};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        const std::string logPath = log.string();
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("no fork");
        if (pid_ == 0) {
            const int error = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (error < 0 || ::dup2(input[0], 0) < 0 || ::dup2(output[1], 1) < 0 || ::dup2(error, 2) < 0) ::_exit(127);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(input[0]);
        ::close(output[1]);
        in_ = input[1];
        out_ = output[0];
    }

    ~GameProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        CloseInput();
        CloseOutput();
    }

    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // To the game's standard input; false when it no longer reads.
    bool Send(const std::string& text) {
        size_t done = 0;
        while (in_ >= 0 && done < text.size()) {
            const ssize_t written = ::write(in_, text.data() + done, text.size() - done);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            done += static_cast<size_t>(written);
        }
        return in_ >= 0;
    }
    void CloseInput() { CloseFd(in_); }
    // Nobody reads the game's output any more.
    void CloseOutput() { CloseFd(out_); }

    // Reads output until a line satisfies `wanted` and answers it; nothing when the output ends
    // or `seconds` pass first.
    std::optional<std::string> ReadUntil(const std::function<bool(const std::string&)>& wanted, double seconds = 30) {
        const auto deadline = Clock::now() + Seconds(seconds);
        for (;;) {
            for (; next_ < lines_.size(); ++next_) {
                if (wanted(lines_[next_])) return lines_[next_++];
            }
            if (out_ < 0) return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return std::nullopt;
            pollfd watched{out_, POLLIN, 0};
            if (::poll(&watched, 1, static_cast<int>(left)) <= 0) continue;
            char buffer[4096];
            const ssize_t count = ::read(out_, buffer, sizeof buffer);
            if (count <= 0) {
                CloseOutput();
                continue;
            }
            pending_.append(buffer, static_cast<size_t>(count));
            for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
                lines_.push_back(pending_.substr(0, end));
                pending_.erase(0, end + 1);
            }
        }
    }
    // Every output line read so far.
    const std::vector<std::string>& Lines() const { return lines_; }

    // The exit code, or 128 + the signal that killed it; nothing when it is still running after
    // `seconds` (the destructor kills it).
    std::optional<int> Wait(double seconds = 30) {
        const auto deadline = Clock::now() + Seconds(seconds);
        while (!status_) {
            int status = 0;
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else if (Clock::now() > deadline) {
                return std::nullopt;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        return status_;
    }

private:
    using Clock = std::chrono::steady_clock;
    static Clock::duration Seconds(double seconds) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }
    static void CloseFd(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::optional<int> status_;
    std::vector<std::string> lines_;
    size_t next_ = 0;
    std::string pending_;
};

}  // namespace orvane::testing
