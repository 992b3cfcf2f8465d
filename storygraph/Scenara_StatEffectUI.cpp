/*
 * Shows a popup for each stat grant, one after another. The grant event fills a queue, and a
 * single running task takes grants from it, picks a popup by stat type and sign, and waits for its
 * effect within a time limit. Update is a second guard that hides popups past their deadline.
 * Disabling the component drops the queue, cancels the task and hides what is still up. Popups are
 * kept as raw pointers, so code that runs later checks them against the UI manager first.
 */
#include "storygraph/Scenara_StatEffectUI.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/tasks/Awaitables.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizedStaticField.h"
#include "platform/vn/TextManager.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/CharacterManager.h"
#include "story/RelationshipEffectUI.h"
#include "storygraph/StatsManager.h"
#include "storygraph/TextTrim.h"

namespace orvane {

Scenara_StatEffectUI* Scenara_StatEffectUI::instance = nullptr;
std::string Scenara_StatEffectUI::ReputationLabel = "Репутация";

// Maps an id to the one the character manager is asked for; used only after the text records gave
// no name.
const std::map<std::string, std::string, Scenara_StatEffectUI::IgnoringCase> Scenara_StatEffectUI::CharacterIdAliases = {
    {"Pelk", "Brannic"}};

// Text record keys by character id. Two ids may share a key, as Pelk and Brannic do.
const std::map<std::string, std::string, Scenara_StatEffectUI::IgnoringCase> Scenara_StatEffectUI::NameKeys = {
    {"Tovren", "T_OpenTovrenName"},   {"Miral", "T_OpenMiralName"},    {"Daro", "T_OpenDaroName"},
    {"Zirk", "T_OpenZirkName"},       {"Pelk", "T_OpenBrannicName"},   {"Brannic", "T_OpenBrannicName"},
    {"Kelvo", "T_OpenUnit29Name"},    {"Unit29", "T_OpenUnit29Name"},
};

namespace {
const bool registered = StaticState::OnReset([] { Scenara_StatEffectUI::instance = nullptr; });
// Filled from the "ScenaraUI" text records on every locale change.
const bool labelRegistered = LocalizedStaticField::Register("Scenara_StatEffectUI", "ReputationLabel",
                                                            &Scenara_StatEffectUI::ReputationLabel, "Репутация", "ScenaraUI");
}

void Scenara_StatEffectUI::Awake() {
    (void)registered;
    (void)labelRegistered;
    instance = this;
}

void Scenara_StatEffectUI::OnEnable() {
    granted_ = StatsManager::StatGranted().Subscribe(
        [this](StatType type, const std::string& character, int delta, int value) { OnStatGranted(type, character, delta, value); });
}

void Scenara_StatEffectUI::OnDisable() {
    // Unsubscribing comes first, so no new grant can enter the queue while it is being torn down.
    granted_.Reset();
    queue_.clear();
    isProcessing_ = false;
    queueSource_.Cancel();
    for (auto* popup : AliveSpawned()) ForceHide(popup);
}

std::vector<RelationshipEffectUI*> Scenara_StatEffectUI::AliveSpawned() const {
    // The popups belong to the UI manager, which may already be gone when the scene ends.
    std::vector<RelationshipEffectUI*> alive;
    auto* ui = Engine::TryGetService<UIManager>();
    if (!ui) return alive;
    const auto all = ui->GetAllUIs();
    for (auto* popup : spawned_) {
        // Only the addresses are compared here; a popup must not be dereferenced until it is found
        // in the manager's list.
        if (std::find(all.begin(), all.end(), popup) != all.end()) alive.push_back(popup);
    }
    return alive;
}

void Scenara_StatEffectUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Scenara_StatEffectUI::OnStatGranted(StatType type, const std::string& character, int delta, int) {
    queue_.push_back({type, character, delta});
    // The running task will reach the new entry itself; a second task would show two popups at
    // once.
    if (isProcessing_) return;
    // OnDisable cancels the old source and a cancelled source stays cancelled, so each run needs a
    // fresh one.
    queueSource_ = CancellationSource();
    ProcessQueue(queueSource_.Token()).Forget();
}

Task<> Scenara_StatEffectUI::WaitUntilIdle() {
    // The instance is read again at each check, so the wait also ends when the component is
    // destroyed.
    co_await WaitUntil([] { return !instance || !instance->IsPlaying(); });
}

Task<> Scenara_StatEffectUI::ProcessQueue(CancellationToken token) {
    isProcessing_ = true;
    while (!queue_.empty()) {
        StatGrant grant = queue_.front();
        // The grant leaves the queue before the wait, since OnDisable may clear the queue in the
        // meantime.
        queue_.pop_front();
        co_await ShowOne(std::move(grant), token);
        // The gap follows the last popup too, with isProcessing_ still set, so a grant arriving
        // then is taken by this loop.
        co_await Delay(gapBetweenPopups, TimeKind::Scaled, token);
    }
    isProcessing_ = false;
}

Task<> Scenara_StatEffectUI::ShowOne(StatGrant grant, CancellationToken token) {
    const std::string label = ResolveDisplayLabel(grant);
    RelationshipEffectUI* popup = nullptr;
    // Types other than Romantic, Reputation included, use the friendship popups.
    const bool love = grant.Type == StatType::Romantic;
    if (grant.Delta > 0) {
        popup = love ? Resolve(loveIncreaseTemplate, "LoveEffectUI") : Resolve(friendshipIncreaseTemplate, "FriendshipEffectUI");
    } else {
        popup = love ? Resolve(loveDecreaseTemplate, "DecreaseLoveEffectUI")
                     : Resolve(friendshipDecreaseTemplate, "DecreaseFriendshipEffectUI");
    }
    if (!popup) co_return;
    // Set before the effect starts, because Update hides a visible popup that has no deadline.
    // With a displayDuration of 2 the loop below gives up after 2.5 s and this deadline falls at 3
    // s.
    hideAt_[popup] = Time::RealtimeSinceStartup() + displayDuration + 1;
    // The sign has already chosen the popup, so only the size is passed: a Romantic delta of -3
    // shows the love decrease popup with 3.
    Task<> effect = popup->ShowEffect(label, std::abs(grant.Delta), displayDuration);
    double waited = 0;
    // Polling with a limit instead of awaiting the effect keeps one that never completes from
    // blocking the queue.
    while (!effect.IsCompleted() && waited < displayDuration + 0.5) {
        co_await NextFrame(token);
        waited += Time::UnscaledDeltaTime();
    }
    ForceHide(popup);
}

RelationshipEffectUI* Scenara_StatEffectUI::Resolve(const Template& source, const char* typeName) {
    RelationshipEffectUI* popup = source ? source() : nullptr;
    if (!popup) {
        Log::Error(std::string("[Scenara] Missing ") + typeName + " template");
        return nullptr;
    }
    // A template may hand back the same popup again; it is set up and listed only once.
    if (std::find(spawned_.begin(), spawned_.end(), popup) == spawned_.end()) {
        popup->SetSortingOrder(1000);
        popup->SetModal(false);
        spawned_.push_back(popup);
    }
    return popup;
}

std::string Scenara_StatEffectUI::ResolveDisplayLabel(const StatGrant& grant) const {
    // Reputation is shown under its own label, and the grant's character is ignored.
    if (grant.Type == StatType::Reputation) return ReputationLabel;
    return GetLocalizedCharacterName(grant.Character);
}

std::string Scenara_StatEffectUI::GetLocalizedCharacterName(const std::string& id) {
    if (id.empty()) return {};
    // The text record comes first, then the character manager, then the id after aliasing. For
    // Pelk that is the record T_OpenBrannicName, then the display name of Brannic, then the plain
    // text Brannic.
    if (auto key = NameKeys.find(id); key != NameKeys.end()) {
        if (auto* texts = Engine::TryGetService<TextManager>()) {
            auto record = texts->TryGetText("Script", key->second);
            if (record && !IsBlankText(*record)) return *record;
        }
    }
    auto alias = CharacterIdAliases.find(id);
    const std::string character = alias != CharacterIdAliases.end() ? alias->second : id;
    // A failed lookup is only logged, so the popup still gets a label.
    try {
        if (auto* characters = Engine::TryGetService<CharacterManager>()) {
            std::string name = characters->GetDisplayName(character);
            if (!name.empty()) return name;
        }
    } catch (const std::exception& error) {
        Log::Warning("[Scenara] Display name for '" + id + "' failed: " + error.what());
    }
    return character;
}

void Scenara_StatEffectUI::ForceHide(RelationshipEffectUI* popup) {
    if (!popup) return;
    // An exception stops here, so the remaining popups in a caller's loop are still hidden.
    try {
        popup->Hide();
    } catch (const std::exception& error) {
        Log::Warning(std::string("[Scenara] SetVisibility: ") + error.what());
    }
}

void Scenara_StatEffectUI::Update() {
    if (spawned_.empty()) return;
    const double now = Time::RealtimeSinceStartup();
    for (auto* popup : AliveSpawned()) {
        if (!popup->IsVisible()) continue;
        auto due = hideAt_.find(popup);
        // The deadline uses real time, so it passes even while game time stands still.
        if (due == hideAt_.end() || now > due->second) ForceHide(popup);
    }
}

}  // namespace orvane
