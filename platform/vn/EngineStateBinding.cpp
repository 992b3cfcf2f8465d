/*
 * Connects the managers to saving, input and the game-state reset, so that they need not know
 * about these themselves. The constructor subscribes everything, and the subscriptions live until
 * DestroyService. Per-game state goes through named parts, while unlockables, volumes and text
 * settings go into the global and settings stores.
 */
#include "platform/vn/EngineStateBinding.h"

#include <nlohmann/json.hpp>

#include "platform/vn/Engine.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/actors/AudioManager.h"
#include "platform/vn/actors/BackgroundManager.h"
#include "platform/vn/actors/CharacterManager.h"
#include "platform/vn/actors/ChoiceHandlerManager.h"
#include "platform/vn/actors/InputManager.h"
#include "platform/vn/actors/TextPrinterManager.h"
#include "platform/vn/actors/UnlockableManager.h"

namespace orvane {

namespace {
// These strings are the keys that saving and loading share; with a changed key, records already
// saved under the old one are no longer found.
constexpr const char* kUnlockablesType = "orvane::UnlockableManager";
constexpr const char* kVolumesType = "orvane::AudioManager.Volumes";
constexpr const char* kTextSpeedType = "orvane::TextPrinterManager.Settings";

// Both lambdas hold the manager by reference, so it has to outlive the returned subscription.
template <class Manager>
Subscription AddPart(StateManager& state, const char* name, Manager& manager) {
    return state.AddGameStatePart(
        name, [&manager] { return manager.SaveState(); },
        [&manager](const nlohmann::json& part) -> Task<> {
            // With a null part the manager isn't called and keeps the state it has.
            if (!part.is_null()) manager.LoadState(part);
            co_return;
        });
}
}  // namespace

EngineStateBinding::EngineStateBinding(StateManager& state, ScriptPlayer& player, CharacterManager& characters,
                                       BackgroundManager& backgrounds, TextPrinterManager& printers,
                                       ChoiceHandlerManager& choices, AudioManager& audio, InputManager& input,
                                       UnlockableManager& unlockables)
    : printers_(printers), audio_(audio), unlockables_(unlockables) {
    subscriptions_.push_back(AddPart(state, "Characters", characters));
    subscriptions_.push_back(AddPart(state, "Backgrounds", backgrounds));
    subscriptions_.push_back(AddPart(state, "TextPrinters", printers));
    subscriptions_.push_back(AddPart(state, "ChoiceHandlers", choices));
    subscriptions_.push_back(AddPart(state, "Audio", audio));
    subscriptions_.push_back(input.ContinueRequested().Subscribe([&player] { player.Continue(); }));
    // A game-state reset clears what the reset steps name.
    subscriptions_.push_back(Engine::AddResetStep(Engine::ResetStep::StopPlayer, [&player] { player.Stop(); }));
    // ResetStateAsync calls ResetService on every service after the steps, so these managers, like
    // the printers and choices below, are reset twice in one pass and must tolerate that.
    subscriptions_.push_back(Engine::AddResetStep(Engine::ResetStep::ClearActors, [&characters, &backgrounds] {
        characters.ResetService();
        backgrounds.ResetService();
    }));
    subscriptions_.push_back(Engine::AddResetStep(Engine::ResetStep::ClearPrinters, [&printers] { printers.ResetService(); }));
    subscriptions_.push_back(Engine::AddResetStep(Engine::ResetStep::ClearChoices, [&choices] { choices.ResetService(); }));
}

bool EngineStateBinding::IsBoundTo(StoreKind kind) const {
    return kind == StoreKind::Global || kind == StoreKind::Settings;
}

void EngineStateBinding::SaveServiceState(StateStore& store) {
    if (store.Kind() == StoreKind::Global) store.SetRecordJson(kUnlockablesType, "", unlockables_.SaveState());
    if (store.Kind() == StoreKind::Settings) {
        store.SetRecordJson(kVolumesType, "", audio_.SaveVolumes());
        store.SetRecordJson(kTextSpeedType, "", printers_.SaveSettings());
    }
}

void EngineStateBinding::LoadServiceState(const StateStore& store) {
    if (store.Kind() == StoreKind::Global) {
        // Without a record nothing is loaded, so current values stay as they are; the settings
        // below work the same way.
        if (const auto* record = store.FindRecordJson(kUnlockablesType)) unlockables_.LoadState(*record);
    }
    if (store.Kind() == StoreKind::Settings) {
        if (const auto* record = store.FindRecordJson(kVolumesType)) audio_.LoadVolumes(*record);
        if (const auto* record = store.FindRecordJson(kTextSpeedType)) printers_.LoadSettings(*record);
    }
}

// The engine clears its locator only after every DestroyService call, so the managers that the
// lambdas refer to still exist here.
void EngineStateBinding::DestroyService() { subscriptions_.clear(); }

}  // namespace orvane
