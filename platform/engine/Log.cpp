/*
 * Sends log lines from any thread to one replaceable sink. Writing and swapping the sink hold the
 * same mutex, so another thread cannot replace it in the middle of a write. The printing sink
 * strips rich text markup and folds repeated lines; the capturing sink stores lines unchanged for
 * lookups, and ScopedLogCapture installs one for its own lifetime.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "platform/ui/RichText.h"

namespace orvane {

namespace {
// Worker threads (file writes) may log too.
std::recursive_mutex& SinkMutex() {
    // Recursive, so a sink that logs from within its own Write does not deadlock.
    static std::recursive_mutex mutex;
    return mutex;
}

std::shared_ptr<LogSink>& CurrentSink() {
    // Built on first use, so logging also works while other static objects are being initialised.
    static std::shared_ptr<LogSink> sink = std::make_shared<StderrLogSink>();
    return sink;
}
}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "?";
}

StderrLogSink::~StderrLogSink() { WriteRepeats(); }

void StderrLogSink::Write(LogLevel level, std::string_view text) {
    // Compared after stripping, so lines that differ only in markup count as repeats. Of three
    // equal lines the first is printed at once, and "(2 more times)" follows before the next
    // different line or in the destructor.
    LogLine line{level, RichText::Strip(text)};
    if (hasLast_ && line == last_) {
        ++repeats_;
        return;
    }
    // Must come before last_ is replaced, since the count is printed with the level of the line it
    // belongs to.
    WriteRepeats();
    std::fprintf(out_, "[%.*s] %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                 static_cast<int>(line.text.size()), line.text.data());
    last_ = std::move(line);
    hasLast_ = true;
}

void StderrLogSink::WriteRepeats() {
    if (repeats_ == 0) return;
    std::fprintf(out_, "[%.*s] (%zu more %s)\n", static_cast<int>(ToString(last_.level).size()),
                 ToString(last_.level).data(), repeats_, repeats_ == 1 ? "time" : "times");
    repeats_ = 0;
}

void CapturingLogSink::Write(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.level == level && line.text == text; });
}

bool CapturingLogSink::ContainsSubstring(LogLevel level, std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(part) != std::string::npos;
    });
}

size_t CapturingLogSink::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.level == level; }));
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(SinkMutex());
    // With a null sink installed, the line is dropped.
    if (auto& sink = CurrentSink()) sink->Write(level, text);
}

std::shared_ptr<LogSink> Log::SetSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(SinkMutex());
    auto previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::ResetSink() {
    std::lock_guard lock(SinkMutex());
    // The new sink remembers no earlier line. A replaced StderrLogSink prints its pending repeat
    // count if this releases its last owner.
    CurrentSink() = std::make_shared<StderrLogSink>();
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CapturingLogSink>()) { previous_ = Log::SetSink(sink_); }

// Nested captures must end in reverse order, because each puts back the sink it found, whatever is
// installed by then.
ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(std::move(previous_)); }

}  // namespace orvane
