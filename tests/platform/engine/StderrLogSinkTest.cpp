// What the console log shows a person: plain text, and a repeated line once.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace orvane {
namespace {

// Runs the lines through a sink writing into a temporary file and answers what it wrote; the
// sink goes before the file is read, so its closing note is in.
std::string Written(const std::vector<LogLine>& lines) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (!file) return {};
    {
        StderrLogSink sink(file);
        for (const auto& line : lines) sink.Write(line.level, line.text);
    }
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

TEST(StderrLogSinkTest, WritesPlainTextAndARepeatedLineOnce) {
    struct Case {
        const char* what;
        std::vector<LogLine> lines;
        std::string written;
    };
    const std::string waiting = "<b><AdsService</b> Reward ads the didn't load";
    const std::vector<Case> cases = {
        {"markup tags are left out, stray brackets stay",
         {{LogLevel::Info, waiting}, {LogLevel::Warning, "<color=#FF0000>red</color> and a < b"}},
         "[Info] <AdsService Reward ads the didn't load\n[Warning] red and a < b\n"},
        {"a line logged every frame is written once, with its count when another follows",
         {{LogLevel::Info, "<b>AdsService</b> Start loading reward ads"},
          {LogLevel::Info, waiting},
          {LogLevel::Info, waiting},
          {LogLevel::Info, waiting},
          {LogLevel::Info, "<b><AdsService</b> Reward ads loading time is out"}},
         "[Info] AdsService Start loading reward ads\n"
         "[Info] <AdsService Reward ads the didn't load\n"
         "[Info] (2 more times)\n"
         "[Info] <AdsService Reward ads loading time is out\n"},
        {"repeats at the end are counted when the sink goes",
         {{LogLevel::Error, "Save failed"}, {LogLevel::Error, "Save failed"}},
         "[Error] Save failed\n[Error] (1 more time)\n"},
        {"the same text at another level is another line",
         {{LogLevel::Info, "x"}, {LogLevel::Error, "x"}, {LogLevel::Info, "x"}},
         "[Info] x\n[Error] x\n[Info] x\n"},
        {"lines that differ only in markup are the same line",
         {{LogLevel::Info, "<b>x</b>"}, {LogLevel::Info, "x"}},
         "[Info] x\n[Info] (1 more time)\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Written(c.lines), c.written) << c.what;
}

}  // namespace
}  // namespace orvane
