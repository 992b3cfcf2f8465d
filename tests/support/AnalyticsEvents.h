#pragma once
// The events an analytics stand-in received, each as `name(param: value, ...)`, values in JSON
// so that 1, 1.0 and "1" differ.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/LocalAnalyticsSdk.h"

namespace orvane::testing {

inline std::vector<std::string> DescribeEvents(const LocalAnalyticsSdk& sdk) {
    std::vector<std::string> lines;
    for (const auto& event : sdk.Events()) {
        std::string line = event.name + "(";
        for (size_t i = 0; i < event.parameters.size(); ++i) {
            if (i > 0) line += ", ";
            line += event.parameters[i].name + ": " + LocalAnalyticsSdk::ToJson(event.parameters[i].value).dump();
        }
        lines.push_back(line + ")");
    }
    return lines;
}

}  // namespace orvane::testing
