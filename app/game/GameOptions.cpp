/*
 * Turns the command-line words into the options a run is built from, and reads the start time
 * given to the wall clock. Parse walks the words once from left to right, so a repeated option
 * keeps its last value, and it throws at the first word it cannot accept. The clock text is only
 * checked there and stays a string; GameHost calls ParseClock again when it builds a headless
 * clock.
 */
#include "app/game/GameOptions.h"

#include <charconv>
#include <ctime>
#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/TimeFormat.h"

namespace orvane {

namespace {

// The offset this machine's time zone has at that clock time.
int LocalOffsetMinutes(const DateTime::Civil& civil) {
    // std::tm counts years from 1900 and months from 0, so 5 March 2024 goes in as year 124, month
    // 2, day 5.
    std::tm fields{};
    fields.tm_year = civil.year - 1900;
    fields.tm_mon = civil.month - 1;
    fields.tm_mday = civil.day;
    fields.tm_hour = civil.hour;
    fields.tm_min = civil.minute;
    fields.tm_sec = civil.second;
    fields.tm_isdst = -1;  // let the zone's rules say whether summer time applies
    // -1 is how mktime reports failure; the clock time then counts as UTC.
    if (std::mktime(&fields) == static_cast<std::time_t>(-1)) return 0;
    // mktime has filled in tm_gmtoff, the seconds east of UTC with summer time included: 10800
    // gives 180 minutes.
    return static_cast<int>(fields.tm_gmtoff / 60);
}

}  // namespace

GameOptions GameOptions::Parse(const std::vector<std::string>& arguments) {
    GameOptions options;
    options.contentFolder = ORVANE_CONTENT_DIR;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next word and moves the loop past it, so it must be called once per option.
        // The reference argument still names the option itself, which the error message relies on.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(argument + " needs a value");
            return arguments[++i];
        };
        // Returns at once: words after it are not checked, and the environment is not asked for a
        // language.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return options;
        } else if (argument == "--version") {
            options.version = true;
            return options;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--data") {
            options.dataFolder = value();
            if (options.dataFolder->empty()) throw std::invalid_argument("--data needs a folder");
        } else if (argument == "--seed") {
            const auto& text = value();
            uint64_t seed = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
            // The second test refuses trailing characters: "12abc" parses as 12 but stops before
            // the end. A sign, an empty text or a number beyond 64 bits fails in from_chars.
            if (error != std::errc() || end != text.data() + text.size()) {
                throw std::invalid_argument("--seed needs a whole number, not '" + text + "'");
            }
            options.seed = seed;
        } else if (argument == "--clock") {
            options.clock = value();
            if (!ParseClock(*options.clock)) {
                throw std::invalid_argument("--clock needs an ISO 8601 date or time, not '" + *options.clock + "'");
            }
        } else if (argument == "--script") {
            options.script = value();
            if (options.script->empty()) throw std::invalid_argument("--script needs a script name");
        } else if (argument == "--chapter") {
            options.chapter = value();
        } else if (argument == "--test-build") {
            options.testBuild = true;
        } else if (argument == "--content") {
            options.contentFolder = value();
            if (options.contentFolder.empty()) throw std::invalid_argument("--content needs a folder");
        } else if (argument == "--locale") {
            const auto& text = value();
            auto tag = Application::CultureTag(text);
            if (tag.empty()) {
                throw std::invalid_argument("--locale needs a language tag such as ru or en-US, not '" + text + "'");
            }
            // Keeps the tag that CultureTag made of the text, not the text as typed.
            options.locale = tag;
        } else if (argument == "--render") {
            options.renderFile = value();
        } else if (argument.starts_with("-")) {
            throw std::invalid_argument("unknown option '" + argument + "'");
        } else {
            throw std::invalid_argument("unexpected argument '" + argument + "'");
        }
    }
    // An empty culture leaves the option unset, and GameHost then leaves the application's culture
    // alone.
    if (!options.locale) {
        auto culture = Application::CultureFromEnvironment();
        if (!culture.empty()) options.locale = culture;
    }
    return options;
}

std::string GameOptions::Usage() {
    return "usage: orvane [--headless] [--data DIR] [--seed N] [--clock ISO-8601] [--script NAME] [--chapter ID] [--content DIR]\n"
           "              [--locale TAG] [--test-build] [--render FILE.png] [--help] [--version]\n"
           "The game reads one command a line from standard input; the command help lists them.";
}

std::string GameOptions::Version() { return "orvane " ORVANE_VERSION; }

std::optional<DateTime> GameOptions::ParseClock(std::string_view text) {
    if (auto moment = TimeFormat::ParseIso8601(text)) return moment;
    // Read the clock time as if in UTC, then place it in the local zone.
    std::string asUtc(text);
    // Ten characters are the length of a bare date: "2024-03-05" becomes "2024-03-05T00:00:00Z",
    // while "2024-03-05T10:30:00" only gains the "Z".
    asUtc += asUtc.size() == 10 ? "T00:00:00Z" : "Z";
    auto fields = TimeFormat::ParseIso8601(asUtc);
    if (!fields) return std::nullopt;
    auto civil = fields->Local();
    // The offset is looked up for this very date, since summer time can change it within a year.
    // In a zone three hours ahead of UTC, 10:30 stays 10:30 with an offset of 180 minutes, which
    // is 07:30 UTC.
    return DateTime::FromCivil(civil.year, civil.month, civil.day, civil.hour, civil.minute, civil.second,
                               civil.subsecondTicks, LocalOffsetMinutes(civil));
}

}  // namespace orvane
