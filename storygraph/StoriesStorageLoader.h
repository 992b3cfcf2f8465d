#pragma once
// Reads a story graph file (JSON, one per chapter, under "storygraph/" in the content) into a
// stories storage. Missing fields keep their defaults. Content mistakes are warned about, naming
// the file and the node, and mended where there is one sound reading: choices outside 1 to 3 are
// clamped, negative prices become 0, whitespace-only conditions become empty. A file that is not
// JSON, or not a graph, is an error line and gives no storage.
#include <memory>
#include <string>
#include <string_view>

#include "storygraph/StoriesStorage.h"

namespace orvane {

class StoriesStorageLoader {
public:
    static constexpr const char* kFolder = "storygraph/";

    // The content resource kFolder + name + ".json"; null (and an error line) when it is missing
    // or unreadable.
    static std::shared_ptr<StoriesStorage> Load(std::string_view name);
    // `fileName` only names the file in the log lines.
    static std::shared_ptr<StoriesStorage> Parse(std::string_view text, std::string fileName);
};

}  // namespace orvane
