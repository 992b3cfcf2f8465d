#pragma once
// Runs node event lines: a conditional command, else a stat command, else a flag name; anything
// else is warned about and changes nothing.
#include <string_view>
#include <vector>
#include <string>

namespace orvane {

class NodeEventExecutor {
public:
    static void ExecuteAll(const std::vector<std::string>& events);
    static void Execute(std::string_view raw);
};

}  // namespace orvane
