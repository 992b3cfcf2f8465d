/*
 * Holds the ids of bought choices and stores them as one record of the global state. When it
 * initializes it registers the choice button factories, if it was given templates, and queues a
 * task for after engine start that turns old preference keys into currency. Ids are compared as
 * plain strings, so they have to be in lower case: ChoiceId builds them so and loading converts
 * stored ones, while AddChoice and HasChoice take an id as given.
 */
#include "story/PaidChoicesService.h"

#include <algorithm>

#include "core/BalanceService.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/actors/ChoiceButtonTemplates.h"
#include "story/AdsChoiceHandlerButton.h"
#include "story/DressPaidChoiceHandlerButton.h"
#include "story/PaidChoiceHandlerButton.h"
#include "story/commands/ChoiceCommand.h"

namespace orvane {

const std::vector<std::pair<std::string, int>>& PaidChoicesService::Compensation() {
    static const std::vector<std::pair<std::string, int>> table = {
        {"Tovren.", 5}, {"Miral.", 5}, {"Daro.", 5}, {"Pelk.", 5}, {"Agree.", 4}, {"Obey.", 4},
    };
    return table;
}

std::string PaidChoicesService::ChoiceId(std::string_view chapter, std::string_view group, std::string_view analyticId) {
    std::string id(chapter);
    id += '|';
    id += group;
    id += '|';
    id += analyticId;
    return ToLowerAscii(id);
}

// Changes the list in memory only; unlike ResetAllChoices it starts no save, so the caller has to
// see to one.
void PaidChoicesService::AddChoice(const std::string& choiceId) {
    if (!HasChoice(choiceId)) purchasedChoices_.push_back(choiceId);
}

bool PaidChoicesService::HasChoice(const std::string& choiceId) const {
    return std::find(purchasedChoices_.begin(), purchasedChoices_.end(), choiceId) != purchasedChoices_.end();
}

void PaidChoicesService::ResetAllChoices() {
    purchasedChoices_.clear();
    if (auto* stateManager = Engine::TryGetService<StateManager>()) stateManager->SaveGlobalAsync().Forget();
}

void PaidChoicesService::RegisterChoiceButtons(ChoiceButtonTemplates& templates) {
    templates.Register(ChoiceButtonPaths::kPaidChoicePathPrefix, [] { return std::make_unique<PaidChoiceHandlerButton>(); });
    templates.Register(ChoiceButtonPaths::kAdsChoicePathPrefix, [] { return std::make_unique<AdsChoiceHandlerButton>(); });
    templates.Register(DressPaidChoiceHandlerButton::kTemplatePath, [] { return std::make_unique<DressPaidChoiceHandlerButton>(); });
    for (const char* number : {"1", "2", "3"}) {
        const std::string path = std::string(ChoiceButtonPaths::kCharacteristicChoicePathPrefix) + number;
        // The factory copies the path because it is called after the loop has ended. The button
        // gets what follows the last slash; a path without a slash is passed whole, since npos + 1
        // wraps to 0.
        templates.Register(path, [path] { return std::make_unique<ChoiceButton>(path.substr(path.rfind('/') + 1)); });
    }
}

Task<> PaidChoicesService::InitializeAsync() {
    if (templates_) RegisterChoiceButtons(*templates_);
    compensationTask_ = Engine::AddPostInitializationTask([this]() -> Task<> {
        Compensate();
        co_return;
    });
    co_return;
}

void PaidChoicesService::DestroyService() {
    // The queued task captures this, so it has to be withdrawn before the service goes away.
    if (compensationTask_.IsValid()) Engine::RemovePostInitializationTask(std::exchange(compensationTask_, {}));
}

void PaidChoicesService::Compensate() {
    auto* balance = Engine::TryGetService<BalanceService>();
    // Leaving before a key is touched keeps the old keys for a later start.
    if (!balance) return;
    const Price& choicePrice = balance->Configuration().PriceChoice;
    for (const auto& [key, prices] : Compensation()) {
        if (!PlayerPrefs::HasKey(key)) continue;
        // The key is deleted and flushed before the grant, so a stop between the two cannot pay it
        // out twice. With a choice price of 10, "Agree." then grants 10 × 4 = 40.
        PlayerPrefs::DeleteKey(key);
        PlayerPrefs::Save();
        balance->IncreaseBalance(Price(choicePrice.type, choicePrice.value * prices));
    }
}

void PaidChoicesService::SaveServiceState(StateStore& store) { store.SetRecord(GlobalState{purchasedChoices_}); }

void PaidChoicesService::LoadServiceState(const StateStore& store) {
    auto state = store.TryGetRecord<GlobalState>();
    // Without a record the list in memory stays as it is.
    if (!state) return;
    purchasedChoices_.clear();
    // Adding through AddChoice merges stored ids that differ only in case: "Ch1|A|x" and "ch1|a|x"
    // become one entry.
    for (auto& id : state->PurchasedChoices) AddChoice(ToLowerAscii(id));
}

void to_json(nlohmann::json& json, const PaidChoicesService::GlobalState& state) {
    json = {{"PurchasedChoices", state.PurchasedChoices}};
}

void from_json(const nlohmann::json& json, PaidChoicesService::GlobalState& state) {
    state.PurchasedChoices.clear();
    if (!json.is_object()) return;
    auto found = json.find("PurchasedChoices");
    if (found == json.end() || !found->is_array()) return;
    for (const auto& id : *found) {
        if (id.is_string()) state.PurchasedChoices.push_back(id.get<std::string>());
    }
}

}  // namespace orvane
