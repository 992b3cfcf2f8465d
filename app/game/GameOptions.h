#pragma once
// The command line (see Usage()). Parse reads the arguments; the device's language comes from the
// environment unless --locale names one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DateTime.h"

namespace orvane {

struct GameOptions {
    bool headless = false;
    bool help = false;     // --help: print the usage and stop
    bool version = false;  // --version: print the version and stop
    std::optional<std::filesystem::path> dataFolder;
    std::optional<uint64_t> seed;
    std::optional<std::string> clock;  // the wall clock's start (see ParseClock)
    std::optional<std::string> script;  // play this script instead of the game's start-up
    std::optional<std::string> locale;  // the device's culture, as a tag ("ru-RU")
    std::optional<std::string> chapter;  // start this chapter once the start-up has finished
    std::filesystem::path contentFolder;
    // Headless network clock: shifted from the wall clock by OFFSET ("+3h", "-90m", "01:00:00"),
    // or every reading fails.
    std::optional<std::string> serverTime;
    bool offline = false;  // also: the loading quotes are not downloaded (in the window too)
    bool testBuild = false;  // the developer menu and console, whatever the start-up settings say
    std::optional<std::filesystem::path> renderFile;  // headless: draw the final frame into this PNG

    // Throws std::invalid_argument with a message for a bad command line.
    static GameOptions Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
    static std::string Version();

    // ISO 8601 with an offset or "Z"; without one, a time of this machine's time zone; a date
    // alone is its midnight there. std::nullopt for anything else.
    static std::optional<DateTime> ParseClock(std::string_view text);
};

}  // namespace orvane
