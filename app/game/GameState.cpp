#include "app/game/GameState.h"

#include <nlohmann/json.hpp>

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
}

}  // namespace orvane
