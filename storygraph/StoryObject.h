#pragma once
// One story part: its nodes and links in list order. The first match wins in every lookup, and
// the order of the links leaving a node is the order of its choices. Its name identifies it in
// the saved position.
#include <string>
#include <string_view>
#include <vector>

#include "storygraph/Link.h"
#include "storygraph/NodeData.h"

namespace orvane {

class StoryObject {
public:
    StoryObject() = default;
    explicit StoryObject(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<NodeData>& nodes() const { return nodes_; }
    const std::vector<Link>& links() const { return links_; }
    std::vector<NodeData>& mutableNodes() { return nodes_; }

    // The first start node; logs "You need a start node" and gives null without one.
    const NodeData* GetFirstNode() const;
    const NodeData* GetCurrentNode(std::string_view guid) const;
    // The target of link number `choiceId` among the links leaving `guid`, in list order.
    const NodeData* GetNextNode(std::string_view guid, int choiceId) const;
    void SetLists(std::vector<NodeData> nodes, std::vector<Link> links);

private:
    std::string name_;
    std::vector<NodeData> nodes_;
    std::vector<Link> links_;
};

}  // namespace orvane
