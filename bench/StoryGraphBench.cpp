// The story-graph player's costs: a node advance with its event lines (what a tap does before
// the display), the event language alone, and loading the demo's story graph.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/DataFolder.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "storygraph/DisplayBase.h"
#include "storygraph/NodeEventExecutor.h"
#include "storygraph/StoriesStorageLoader.h"

namespace {

using namespace orvane;

// Player preferences in a folder of their own, and the game's content.
struct Setup {
    Setup() {
        folder = std::filesystem::temp_directory_path() / "orvane-bench-storygraph";
        std::filesystem::create_directories(folder);
        // The folder is switched before the preferences are reloaded and cleared, so the benchmark
        // starts empty and leaves a player's own saved values alone.
        DataFolder::SetPath(folder);
        PlayerPrefs::Reload();
        PlayerPrefs::DeleteAll();
        Resources::SetRoot(ORVANE_CONTENT_DIR);
    }
    ~Setup() {
        // The overload with an error code reports a failed removal there instead of throwing,
        // which in a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

void BM_NodeAdvanceWithEvents(benchmark::State& state) {
    Setup setup;
    auto storage = StoriesStorageLoader::Load("Chapter12");
    DisplayBase player;
    player.storiesStorage = storage;
    player.ChooseStartPosition();
    int choice = 0;
    for (auto _ : state) {
        if (player.lastNode || !player.currentNode) {
            // The first part ends where the second begins; the second ends the chapter.
            const NodeData* end = player.currentNode;
            if (end && end->nextStoryPart) {
                player.story = end->nextStoryPart;
                player.currentNode = player.story->GetFirstNode();
                // Cleared by hand because the position was set without NextNode; left true, the
                // next pass would take the new first node for an end.
                player.lastNode = false;
            } else {
                player.StartFromFirstNode();
            }
            continue;
        }
        const NodeData& node = *player.currentNode;
        // The counter is shared by all branching nodes and moves only on them: with three choices
        // at each, the picks run 0, 1, 2, 0. Other nodes take 0, which also keeps a count of zero
        // out of the modulo.
        const int id = node.choices > 1 ? choice++ % node.choices : 0;
        NodeEventExecutor::ExecuteAll(node.GetChoiceEvents(id));
        player.NextNode(id);
        // The reference above still means the node just left, so the entered one is read from the
        // player again, and it may be null.
        if (player.currentNode) NodeEventExecutor::ExecuteAll(player.currentNode->GetNodeEvents());
        player.Save();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NodeAdvanceWithEvents);

void BM_EventLines(benchmark::State& state) {
    Setup setup;
    const std::vector<std::string> lines = {
        "Tovren_romantic_+1", "Miral_FriendshipStat_-1", "reputation_+2", "met_the_witch",
        ">Tovren_romantic_3&tovren_close=tovren_far", "<reputation_1&low=>Daro_friendship_2&ok=nope",
        ">highromanticinterest_Tovren&fav=other", "Tovren_romantic_5",
    };
    for (auto _ : state) {
        for (const auto& line : lines) NodeEventExecutor::Execute(line);
    }
    // Eight lines run per pass, so 1,000 passes count as 8,000 items and the rate is per line.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(BM_EventLines);

void BM_LoadDemoGraph(benchmark::State& state) {
    Setup setup;
    for (auto _ : state) {
        auto storage = StoriesStorageLoader::Load("Chapter12");
        // Keeps the otherwise unused result from being optimized away.
        benchmark::DoNotOptimize(storage);
    }
}
BENCHMARK(BM_LoadDemoGraph)->Unit(benchmark::kMillisecond);

}  // namespace
