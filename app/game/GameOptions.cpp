#include "app/game/GameOptions.h"

#include <charconv>
#include <stdexcept>

namespace orvane {

GameOptions GameOptions::Parse(const std::vector<std::string>& arguments) {
    GameOptions options;
    options.contentFolder = ORVANE_CONTENT_DIR;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--data") {
            options.dataFolder = value();
        } else if (argument == "--seed") {
            const auto& text = value();
            uint64_t seed = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (error != std::errc() || end != text.data() + text.size()) {
                throw std::invalid_argument("--seed needs a whole number, not '" + text + "'");
            }
            options.seed = seed;
        } else if (argument == "--clock") {
            options.clock = value();
        } else if (argument == "--script") {
            options.script = value();
        } else if (argument == "--content") {
            options.contentFolder = value();
        } else if (argument == "--server-time") {
            options.serverTime = value();
        } else if (argument == "--offline") {
            options.offline = true;
        } else {
            throw std::invalid_argument("unknown option '" + argument + "'");
        }
    }
    return options;
}

std::string GameOptions::Usage() {
    return "usage: orvane [--headless] [--data DIR] [--seed N] [--clock ISO-8601] [--script NAME] [--content DIR]"
           " [--server-time OFFSET] [--offline]";
}

}  // namespace orvane
