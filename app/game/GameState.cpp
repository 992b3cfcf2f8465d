#include "app/game/GameState.h"

#include <nlohmann/json.hpp>

#include "app/game/HeadlessDriver.h"
#include "core/BalanceService.h"
#include "platform/vn/Engine.h"
#include "story/ChapterStateService.h"
#include "story/EventPointsService.h"
#include "story/PathHistoryService.h"

namespace orvane {

void RegisterGameStateSections() {
    HeadlessDriver::AddStateSection("balance", []() -> nlohmann::json {
        auto* balance = Engine::TryGetService<BalanceService>();
        if (!balance) return nullptr;
        return {{"TimeCurrency", balance->Balance().TimeCurrency}, {"SoulCurrency", balance->Balance().SoulCurrency}};
    });
    HeadlessDriver::AddStateSection("chapters", []() -> nlohmann::json {
        auto* states = Engine::TryGetService<ChapterStateService>();
        if (!states) return nullptr;
        nlohmann::json chapters = nlohmann::json::object();
        for (const auto* chapter : states->AllChapters()) chapters[chapter->ID] = ToString(states->GetChapterState(*chapter));
        for (const auto* chapter : states->AllSideChapters()) chapters[chapter->ID] = ToString(states->GetChapterState(*chapter));
        return chapters;
    });
    HeadlessDriver::AddStateSection("purchased", []() -> nlohmann::json {
        auto* states = Engine::TryGetService<ChapterStateService>();
        if (!states) return nullptr;
        return states->PurchasedChapterIDs();
    });
    HeadlessDriver::AddStateSection("path", []() -> nlohmann::json {
        auto* path = Engine::TryGetService<PathHistoryService>();
        if (!path) return nullptr;
        return path->Path();
    });
    HeadlessDriver::AddStateSection("visited", []() -> nlohmann::json {
        auto* points = Engine::TryGetService<EventPointsService>();
        if (!points) return nullptr;
        return points->VisitedPointsNames();
    });
}

}  // namespace orvane
