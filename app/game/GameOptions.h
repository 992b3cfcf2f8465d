#pragma once
// The command line: `orvane [--headless] [--data DIR] [--seed N] [--clock ISO-8601]
// [--script NAME] [--content DIR] [--server-time OFFSET] [--offline]`.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

struct GameOptions {
    bool headless = false;
    std::optional<std::filesystem::path> dataFolder;
    std::optional<uint64_t> seed;
    std::optional<std::string> clock;  // the wall clock's start, ISO 8601
    std::optional<std::string> script;  // play this script instead of the game's start-up
    std::filesystem::path contentFolder;
    // Headless network clock: shifted from the wall clock by OFFSET ("+3h", "-90m", "01:00:00"),
    // or every reading fails.
    std::optional<std::string> serverTime;
    bool offline = false;

    // Throws std::invalid_argument with a message for a bad command line.
    static GameOptions Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

}  // namespace orvane
