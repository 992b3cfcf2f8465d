#include "app/game/GameState.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/game/HeadlessDriver.h"
#include "core/BalanceService.h"
#include "platform/engine/TimeFormat.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/SdkHost.h"
#include "platform/ui/RichText.h"
#include "platform/vn/Engine.h"
#include "story/community/LoadingQuotes.h"
#include "wardrobe/WardrobeSlotsService.h"
#include "story/ChapterStateService.h"
#include "story/EventPointsService.h"
#include "story/PathHistoryService.h"

namespace orvane {

namespace {
nlohmann::json Reminders(const std::vector<LocalNotification>& notifications) {
    auto list = nlohmann::json::array();
    for (const auto& n : notifications) list.push_back({{"title", n.title}, {"at", TimeFormat::FormatIso8601(n.deliveryTime)}});
    return list;
}

std::set<std::string> CompletedChapters(ChapterStateService& states) {
    std::set<std::string> completed;
    for (const auto& list : {states.AllChapters(), states.AllSideChapters()}) {
        for (const auto* chapter : list) {
            if (states.GetChapterState(*chapter) == ChapterStateEnum::Completed) completed.insert(chapter->ID);
        }
    }
    return completed;
}

}  // namespace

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
    HeadlessDriver::AddStateSection("costumes", []() -> nlohmann::json {
        auto* wardrobe = Engine::TryGetService<WardrobeSlotsService>();
        if (!wardrobe) return nullptr;
        return nlohmann::json(wardrobe->StoryCostumes())["Characters"];
    });
    HeadlessDriver::AddStateSection("loadingQuote", []() -> nlohmann::json { return RichText::Strip(LoadingQuotes::LastShownText()); });
    // What the notifications stand-in holds: queued in the foreground, handed to the system in the background.
    HeadlessDriver::AddStateSection("notifications", []() -> nlohmann::json {
        auto* local = dynamic_cast<LocalNotifications*>(SdkHost::Shared().notifications.get());
        if (!local) return nullptr;
        return {{"queued", Reminders(local->Queued())}, {"pending", Reminders(local->PendingWithSystem())}};
    });
    // The end of a chapter, as it happens.
    HeadlessDriver::AddNoticeSource([](HeadlessDriver::Writer write) -> Subscription {
        auto* states = Engine::TryGetService<ChapterStateService>();
        if (!states) return {};
        auto completed = std::make_shared<std::set<std::string>>(CompletedChapters(*states));
        return states->ChapterStatesChangedEvent().Subscribe([states, completed, write] {
            auto now = CompletedChapters(*states);
            for (const auto& id : now) {
                if (!completed->contains(id)) write("chapter " + id + " completed");
            }
            *completed = std::move(now);
        });
    });
}

}  // namespace orvane
