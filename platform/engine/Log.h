#pragma once
// Game-wide log lines. Callers pass the exact text; the sink decides where it goes.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

// Writes "[Info] text" lines to standard error (or the given stream); the default sink. What a
// person reads: rich-text tags are left out, and a line that repeats the one before (a wait
// that logs every frame) is written once, with "(N more times)" when a different line follows
// or the sink goes.
class StderrLogSink final : public LogSink {
public:
    explicit StderrLogSink(std::FILE* out = stderr) : out_(out) {}
    ~StderrLogSink() override;
    void Write(LogLevel level, std::string_view text) override;

private:
    void WriteRepeats();

    std::FILE* out_;
    LogLine last_{LogLevel::Info, {}};
    bool hasLast_ = false;
    size_t repeats_ = 0;
};

// Keeps every line in memory so tests can assert the exact texts.
class CapturingLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(LogLevel level, std::string_view text) const;
    bool ContainsSubstring(LogLevel level, std::string_view part) const;
    size_t Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; returns the previous one so a scope can restore it.
    static std::shared_ptr<LogSink> SetSink(std::shared_ptr<LogSink> sink);
    static void ResetSink();
};

// Captures log lines for the lifetime of the object (tests).
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CapturingLogSink& operator*() { return *sink_; }
    CapturingLogSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<CapturingLogSink> sink_;
    std::shared_ptr<LogSink> previous_;
};

}  // namespace orvane
