/*
 * Picks a popup variant from indexes kept in player preferences, builds the popup from its JSON
 * template and shows it on the service's own canvas. ShowPopup asks GetPopupName, which reads the
 * stored index while the period lasts and otherwise has GenerateNewDayData move the families on
 * and stamp the moment. Initialize must run first: it makes the instance and fills the name table
 * that NamesOf reads.
 */
#include "monetization/PopupService.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/TimeFormat.h"
#include "platform/engine/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"
#include "platform/vn/UIManager.h"

namespace orvane {

namespace {

// Owns the singleton. A static-state reset destroys it along with its canvas, so a pointer from
// Instance must not be kept across one.
std::unique_ptr<PopupService>& Slot() {
    static std::unique_ptr<PopupService> instance;
    static const bool registered = StaticState::OnReset([] { instance.reset(); });
    (void)registered;
    return instance;
}

// The families GenerateNewDayData moves on; one missing here would keep its index for good.
constexpr PopupType kFamilies[] = {PopupType::RewardAds, PopupType::BuySmall, PopupType::BuyBig};

const char* KeyOf(PopupType type) {
    switch (type) {
        case PopupType::RewardAds: return PopupService::RewardAdsKey;
        case PopupType::BuySmall: return PopupService::BuySmallKey;
        case PopupType::BuyBig: return PopupService::BuyBigKey;
    }
    throw std::out_of_range("popupType");
}

DateTime Now() { return WallClock::Current().LocalNow(); }

void StampNow() { PlayerPrefs::SetString(PopupService::LastChangeDataKey, TimeFormat::FormatIso8601(Now())); }

}  // namespace

PopupService::PopupService() : canvas_(std::make_unique<Canvas>(kCanvasName, kCanvasSortingOrder)) {}

void PopupService::Initialize() {
    auto& instance = Slot();
    // A repeated call keeps the instance, and with it the canvas and its open popups.
    if (!instance) instance.reset(new PopupService());
    instance->popupNamesByType_ = {
        {PopupType::RewardAds, {"RewardAds1", "RewardAds2", "RewardAds3"}},
        {PopupType::BuySmall, {"BuySmall1", "BuySmall2", "BuySmall3"}},
        {PopupType::BuyBig, {"BuyBig1", "BuyBig2", "BuyBig3"}},
    };
}

PopupService* PopupService::Instance() { return Slot().get(); }

void PopupService::ShowPopup(PopupType type) {
    const std::string name = GetPopupName(type);
    auto content = Resources::LoadJson("Popups/" + name);
    if (!content) {
        Log::Error("Popup " + name + " not found in Resources/Popups");
        return;
    }
    auto popup = std::make_unique<Popup>(name);
    // Kept inactive until its labels, button and remaining time are in place.
    popup->SetActive(false);
    popup->SetBlocking(true);  // the screen below takes no taps while a popup is open
    // A text without a "name" makes at() throw. The popup is still owned here, so returning
    // discards it before it reaches the canvas. A template without "texts" is valid and gives just
    // the Close button.
    try {
        for (const auto& text : content->value("texts", nlohmann::json::array())) {
            popup->AddChild<Label>(text.at("name").get<std::string>(), text.value("text", ""));
        }
    } catch (const std::exception& error) {
        Log::Error("Popup " + name + " is invalid: " + error.what());
        return;
    }
    auto& close = popup->AddChild<Button>("Close");
    close.AddChild<Label>("Caption", "Close");
    // Taken before the popup is moved to the canvas, because the Close handler and the lines below
    // still need to reach it.
    Popup* shown = popup.get();
    shown->subscriptions_ += close.OnClick().Subscribe([this, shown] { HidePopup(shown); });

    GetPopupsCanvas().AddChild(std::move(popup));
    // GetPopupName has already renewed a stamp that was due, so this counts from the current
    // period: changed 2 days ago gives 7 - 2 = 5 days.
    shown->SetRemainingTime(LastChange() + std::chrono::days(DayDelta) - Now());
    shown->SetActive(true);
}

void PopupService::HidePopup(Popup* popup) {
    if (!popup) {
        Log::Error("Popup instance is null");
        return;
    }
    popup->SetActive(false);
    canvas_->RemoveChild(*popup);
}

std::string PopupService::GetPopupName(PopupType type) {
    const char* key = KeyOf(type);
    const auto stored = TimeFormat::ParseIso8601(PlayerPrefs::GetString(LastChangeDataKey));
    // Exactly DayDelta days counts as passed. A stamp in the future, after the clock was set back,
    // gives a negative age and keeps the current variant.
    if (stored && Now() - *stored < std::chrono::days(DayDelta)) {
        const auto& names = NamesOf(type);
        const int index = PlayerPrefs::GetInt(key);
        // A stored index past the list (content shrank) starts the family over.
        return names.at(index >= 0 && static_cast<size_t>(index) < names.size() ? index : 0);
    }
    if (!stored) StampNow();
    // A missing stamp moves the families on as well: a stored index of 0 becomes 1 and the second
    // name is shown.
    return GenerateNewDayData(type);
}

std::string PopupService::GenerateNewDayData(PopupType type) {
    KeyOf(type);  // an unknown family changes nothing
    for (PopupType family : kFamilies) {
        const auto count = static_cast<int>(NamesOf(family).size());
        // Wraps at the end of the list: with three names, index 2 gives 3 % 3 = 0. A negative
        // stored index can leave a negative remainder, such as -5 giving -4 % 3 = -1, which is
        // stored as 0. An empty list skips the division.
        const int next = count == 0 ? 0 : (PlayerPrefs::GetInt(KeyOf(family)) + 1) % count;
        PlayerPrefs::SetInt(KeyOf(family), next < 0 ? 0 : next);
    }
    StampNow();
    PlayerPrefs::Save();
    return NamesOf(type).at(PlayerPrefs::GetInt(KeyOf(type)));
}

Canvas& PopupService::GetPopupsCanvas() {
    // Done on each call and not once in the constructor, because the service is made before the
    // engine starts and there may be no UI manager yet.
    if (auto* uiManager = Engine::TryGetService<UIManager>()) uiManager->Stack().Add(*canvas_);
    return *canvas_;
}

std::vector<const Widget*> PopupService::ShownPopups() const {
    std::vector<const Widget*> shown;
    for (const auto* child : canvas_->Children()) {
        if (child->IsActiveSelf()) shown.push_back(child);
    }
    return shown;
}

const std::vector<std::string>& PopupService::NamesOf(PopupType type) const {
    auto found = popupNamesByType_.find(type);
    if (found == popupNamesByType_.end()) throw std::out_of_range("popupType");
    return found->second;
}

DateTime PopupService::LastChange() {
    if (auto stored = TimeFormat::ParseIso8601(PlayerPrefs::GetString(LastChangeDataKey))) return *stored;
    // Written back, so later calls count down from this moment instead of starting a full period
    // each time.
    StampNow();
    return Now();
}

}  // namespace orvane
