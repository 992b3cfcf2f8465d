// How long the story path takes: a play-through passing 500 event points, and the full replay of
// a 500-point path that every launch, chapter load and slot load runs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameSlotsService.h"
#include "platform/vn/ScriptVariables.h"
#include "story/EventPointsService.h"
#include "story/EventPointsStorage.h"
#include "story/HistoryPathVariablesService.h"
#include "story/PathHistoryService.h"

namespace {

using namespace orvane;

constexpr int kPoints = 500;

// The story-state services over a patch of kPoints points, each with three reward lines.
struct StoryState {
    StoryState() {
        std::vector<std::shared_ptr<EventPoint>> list;
        for (int i = 0; i < kPoints; ++i) {
            auto point = std::make_shared<EventPoint>();
            point->Name = "CH" + std::to_string(i / 50) + "_Point" + std::to_string(i);
            const std::string character = "g_Character" + std::to_string(i % 8);
            point->VariableRewards = {"add " + character + "Relationship 2", "reduce " + character + "Friendship",
                                      "set g_Open" + std::to_string(i % 8) + "Name true"};
            list.push_back(point);
            names.push_back(point->Name);
        }
        points.LoadPointsStorage(std::make_shared<EventPointsStorage>(list));
        history.InitializeAsync().Forget();
    }

    void VisitAll() {
        for (const auto& name : names) points.VisitPoint(name);
    }

    std::vector<std::string> names;
    ScriptVariables variables;
    EventPointsService points;
    GameSlotsService slots;
    PathHistoryService path{points, slots};
    HistoryPathVariablesService history{variables, path, points};
};

void VisitPointsOfAPlaythrough(benchmark::State& state) {
    StoryState story;
    for (auto _ : state) {
        story.path.ResetPath();
        story.VisitAll();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(VisitPointsOfAPlaythrough)->Unit(benchmark::kMicrosecond);

void RestoreVariablesOfAPath(benchmark::State& state) {
    StoryState story;
    story.VisitAll();
    for (auto _ : state) story.history.RestoreVariables().Forget();
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(RestoreVariablesOfAPath)->Unit(benchmark::kMicrosecond);

}  // namespace
