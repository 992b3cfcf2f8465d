#pragma once
// The story-graph player in the headless driver: `next` and `choose N` tap its buttons,
// `screen` shows the node with its choices, prices and whether each is open, `state` adds
// "storygraph" (chapter, part, node, stats, flags) and the transcript shows each node once its
// text is revealed.
namespace orvane {

void RegisterStoryGraphHeadless();

}  // namespace orvane
