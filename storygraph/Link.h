#pragma once
// An edge of a story part: from the node `guid` to the node `targetGuid`. The order of the links
// leaving a node is the order of its choices; `portId` is the authoring tool's and is not read.
#include <string>

namespace orvane {

struct Link {
    std::string guid;
    std::string targetGuid;
    int portId = 0;
};

}  // namespace orvane
