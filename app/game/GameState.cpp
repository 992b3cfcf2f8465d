/*
 * Gives the headless driver what it cannot know about the game: extra keys for the `state` line,
 * the buy popups as open windows, a note beside a priced choice, and a notice when a chapter ends.
 * A single registering call hands over callbacks and reads no service itself; a callback looks its
 * service up when the driver runs it, so the call can come before the engine starts. Registering
 * twice would add the callbacks twice and print the notices twice. A static reset empties the
 * driver's lists, after which the call has to be made again.
 */
#include "app/game/GameState.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/game/HeadlessDriver.h"
#include "core/BalanceService.h"
#include "core/CurrencyConversion.h"
#include "core/TimeService.h"
#include "core/VibrationManager.h"
#include "monetization/PopupService.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ShaderValues.h"
#include "platform/engine/TimeFormat.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/LocalVibration.h"
#include "platform/sdk/SdkHost.h"
#include "platform/ui/RichText.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/actors/AudioManager.h"
#include "platform/vn/actors/TextPrinterManager.h"
#include "platform/vn/actors/ChoiceHandlerManager.h"
#include "story/AdsChoiceHandlerButton.h"
#include "story/DressPaidChoiceHandlerButton.h"
#include "story/ChapterStateService.h"
#include "story/EventPointsService.h"
#include "story/PaidChoiceHandlerButton.h"
#include "story/PaidChoicesService.h"
#include "story/PathHistoryService.h"
#include "story/community/LoadingQuotes.h"
#include "wardrobe/WardrobeSlotsService.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace orvane {

namespace {
// Starting from an explicit array makes an empty queue read as [] and not as null. The order of
// the notifications is kept.
nlohmann::json Reminders(const std::vector<LocalNotification>& notifications) {
    auto list = nlohmann::json::array();
    for (const auto& n : notifications) list.push_back({{"title", n.title}, {"at", TimeFormat::FormatIso8601(n.deliveryTime)}});
    return list;
}

// A snapshot over main and side chapters together. Because it is a set of ids, two snapshots can
// be compared by lookup, and an id found in both lists counts once.
std::set<std::string> CompletedChapters(ChapterStateService& states) {
    std::set<std::string> completed;
    for (const auto& list : {states.AllChapters(), states.AllSideChapters()}) {
        for (const auto* chapter : list) {
            if (states.GetChapterState(*chapter) == ChapterStateEnum::Completed) completed.insert(chapter->ID);
        }
    }
    return completed;
}

// How a paid or ad-gated choice reads on the screen: its price, "bought", or "ad".
std::string ChoiceNote(const ChoiceState& choice) {
    // The price is known to the button and not to the choice, so the button is looked up by the
    // choice's id. With no handler service or no button the pointer is null, the casts below give
    // null too, and the note ends up empty.
    auto* handlers = Engine::TryGetService<ChoiceHandlerManager>();
    auto* button = handlers ? handlers->DefaultHandler().TryGetButton(choice.id) : nullptr;
    if (dynamic_cast<AdsChoiceHandlerButton*>(button)) return "ad: watch a video";
    Price price;
    if (auto* paid = dynamic_cast<PaidChoiceHandlerButton*>(button)) {
        // Asked before the price, so a choice already paid for shows "bought" and no longer a
        // price.
        if (paid->IsBought()) return "bought";
        price = paid->CurrentPrice();
    } else if (auto* dress = dynamic_cast<DressPaidChoiceHandlerButton*>(button)) {
        if (dress->IsBought()) return "bought";
        price = dress->CurrentPrice();
    } else {
        // An empty note makes the driver print the choice's summary alone, without brackets.
        return {};
    }
    // A price of 30 in soul currency reads "paid: 30 souls". Whatever is not soul currency is
    // taken as time and written as a duration.
    if (price.type == CurrencyType::SoulCurrency) return "paid: " + std::to_string(price.value) + " souls";
    return "paid: " + CurrencyConversion::ConversionTime(static_cast<float>(price.value)) + " of time";
}

// Without a popup service the list is empty, so the callers below can loop over it without a check
// of their own.
std::vector<const Widget*> ShownPopups() {
    auto* popups = PopupService::Instance();
    return popups ? popups->ShownPopups() : std::vector<const Widget*>{};
}

}  // namespace

void RegisterGameStateSections() {
    // The driver keeps one note function, so this replaces an earlier one, while sections and
    // sources add up.
    HeadlessDriver::SetChoiceNote(ChoiceNote);
    // The buy popups on screen, by template name.
    HeadlessDriver::AddStateSection("popups", []() -> nlohmann::json {
        nlohmann::json names = nlohmann::json::array();
        for (const auto* popup : ShownPopups()) names.push_back(popup->Name());
        return names;
    });
    // A buy popup waits for its Close as a window does.
    HeadlessDriver::AddWindowSource([] {
        std::vector<std::pair<std::string, const Widget*>> shown;
        // The driver appends "/" and child names to this path, and `tap` cuts it at the first
        // slash: the canvas name becomes the UI, the popup's name the start of the widget path.
        // That needs a canvas name without a slash.
        for (const auto* popup : ShownPopups()) shown.emplace_back(std::string(PopupService::kCanvasName) + "/" + popup->Name(), popup);
        return shown;
    });
    // The global shader values (the background filter in use).
    HeadlessDriver::AddStateSection("shader", []() -> nlohmann::json {
        nlohmann::json globals = nlohmann::json::object();
        for (const auto& [name, value] : ShaderValues::Current().Globals()) {
            // A value that is not a string has to be a float: std::get throws on another
            // alternative, and the driver then shows an error under this key alone.
            if (const auto* texture = std::get_if<std::string>(&value)) {
                globals[name] = *texture;
            } else {
                globals[name] = std::get<float>(value);
            }
        }
        return globals;
    });
    HeadlessDriver::AddStateSection("boughtChoices", []() -> nlohmann::json {
        auto* paid = Engine::TryGetService<PaidChoicesService>();
        // Null says the service is absent, which differs from an empty list of purchases. The
        // sections below keep to the same rule.
        if (!paid) return nullptr;
        return paid->PurchasedChoices();
    });
    // The reader's settings as they apply now.
    HeadlessDriver::AddStateSection("settings", []() -> nlohmann::json {
        // Volumes are kept as floats; three decimals show them as they were set.
        auto volume = [](float value) { return std::round(static_cast<double>(value) * 1000) / 1000; };
        // Here a missing service leaves out its own keys and the rest still show, so the result
        // stays an object, if need be an empty one.
        nlohmann::json settings = nlohmann::json::object();
        if (auto* audio = Engine::TryGetService<AudioManager>()) {
            // For example, 0.7f widens to about 0.69999999; times 1000 it rounds to 700, and 700 /
            // 1000 prints as 0.7.
            settings["musicVolume"] = volume(audio->MusicVolume());
            settings["soundVolume"] = volume(audio->SfxVolume());
            settings["voiceVolume"] = volume(audio->VoiceVolume());
        }
        if (auto* printers = Engine::TryGetService<TextPrinterManager>()) settings["textSpeed"] = printers->RevealSpeed();
        if (auto* localization = Engine::TryGetService<LocalizationManager>()) settings["language"] = localization->SelectedLocale();
        if (auto* vibration = Engine::TryGetService<VibrationManager>()) settings["vibration"] = vibration->Enable();
        return settings;
    });
    // What the vibration stand-in was asked to do, as "peek 100".
    HeadlessDriver::AddStateSection("vibrations", []() -> nlohmann::json {
        auto* local = dynamic_cast<LocalVibration*>(SdkHost::Shared().vibration.get());
        if (!local) return nullptr;
        nlohmann::json records = nlohmann::json::array();
        for (const auto& record : local->Records()) {
            // The durations follow the kind in their order, so a record with 100 and 50 ends in
            // "100 50".
            std::string line = record.kind;
            for (auto ms : record.milliseconds) line += " " + std::to_string(ms);
            records.push_back(line);
        }
        return records;
    });
    HeadlessDriver::AddStateSection("balance", []() -> nlohmann::json {
        auto* balance = Engine::TryGetService<BalanceService>();
        if (!balance) return nullptr;
        return {{"TimeCurrency", balance->Balance().TimeCurrency}, {"SoulCurrency", balance->Balance().SoulCurrency}};
    });
    HeadlessDriver::AddStateSection("chapters", []() -> nlohmann::json {
        auto* states = Engine::TryGetService<ChapterStateService>();
        if (!states) return nullptr;
        nlohmann::json chapters = nlohmann::json::object();
        // Main and side chapters share one object keyed by id, so an id present in both lists
        // would keep the side chapter's state.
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
    HeadlessDriver::AddStateSection("stamps", []() -> nlohmann::json {
        auto* collections = Engine::TryGetService<CollectionsManager>();
        auto* states = Engine::TryGetService<ChapterStateService>();
        if (!collections || !states) return nullptr;
        nlohmann::json stamps = nlohmann::json::object();
        const auto& stored = collections->CollectionState().Entries;
        for (const auto* chapter : states->AllChapters()) {
            for (auto type : {CollectionItemType::Normal, CollectionItemType::VIP}) {
                const auto id = CollectionsManager::GetItemID(chapter->ID, type);
                // A chapter need not have both stamps; one without a resource is left out, so that
                // it does not look like a locked one.
                if (!Resources::Exists(std::string(CollectionsManager::DefaultPathPrefix) + "/" + id)) continue;
                auto found = stored.find(id);
                // A stamp with no stored entry is reported as Lock, so the section lists the
                // stamps still to be earned as well.
                stamps[id] = ToString(found == stored.end() ? CollectionItemState::Lock : found->second);
            }
        }
        return stamps;
    });
    HeadlessDriver::AddStateSection("serverTime", []() -> nlohmann::json {
        auto* time = Engine::TryGetService<TimeService>();
        if (!time || !time->HasServerTime()) return nullptr;
        return TimeFormat::FormatIso8601(time->LocalTime());
    });
    HeadlessDriver::AddStateSection("visited", []() -> nlohmann::json {
        auto* points = Engine::TryGetService<EventPointsService>();
        if (!points) return nullptr;
        return points->VisitedPointsNames();
    });
    HeadlessDriver::AddStateSection("costumes", []() -> nlohmann::json {
        auto* wardrobe = Engine::TryGetService<WardrobeSlotsService>();
        if (!wardrobe) return nullptr;
        // If the converted object has no such key, operator[] on this temporary adds it as null,
        // and the section reads null.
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
        // Runs when the driver subscribes, not at registration. The subscription must not outlive
        // the service, since the handler keeps a plain pointer to it.
        auto* states = Engine::TryGetService<ChapterStateService>();
        if (!states) return {};
        // Chapters completed before this moment form the baseline and give no notice. The set is
        // shared so that the handler can replace it from one event to the next.
        auto completed = std::make_shared<std::set<std::string>>(CompletedChapters(*states));
        return states->ChapterStatesChangedEvent().Subscribe([states, completed, write] {
            // The event does not say which chapter changed, so the whole set is taken again and
            // compared: from {a} to {a, b} writes "chapter b completed".
            auto now = CompletedChapters(*states);
            for (const auto& id : now) {
                // The old set is replaced, not merged, so a chapter that loses its completed state
                // and regains it later is announced again.
                if (!completed->contains(id)) write("chapter " + id + " completed");
            }
            *completed = std::move(now);
        });
    });
}

}  // namespace orvane
