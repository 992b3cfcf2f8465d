/*
 * Finds nodes and follows links by scanning the two lists from the front. The pointers it gives
 * point into nodes_, so they do not outlive a call to SetLists.
 */
#include "storygraph/StoryObject.h"

#include "platform/engine/Log.h"

namespace orvane {

const NodeData* StoryObject::GetFirstNode() const {
    for (const auto& node : nodes_) {
        if (node.startNode) return &node;
    }
    Log::Error("You need a start node");
    return nullptr;
}

const NodeData* StoryObject::GetCurrentNode(std::string_view guid) const {
    for (const auto& node : nodes_) {
        if (node.guid == guid) return &node;
    }
    return nullptr;
}

// With links A to X, B to Y and A to Z, choice 1 from A gives Z; a choice past the last link, or a
// target guid without a node, gives null.
const NodeData* StoryObject::GetNextNode(std::string_view guid, int choiceId) const {
    if (choiceId < 0) return nullptr;
    int seen = 0;
    for (const auto& link : links_) {
        if (link.guid != guid) continue;
        if (seen == choiceId) return GetCurrentNode(link.targetGuid);
        ++seen;
    }
    return nullptr;
}

void StoryObject::SetLists(std::vector<NodeData> nodes, std::vector<Link> links) {
    nodes_ = std::move(nodes);
    links_ = std::move(links);
}

}  // namespace orvane
