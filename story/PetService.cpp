/*
 * Keeps one helper name per game slot and moves it between the script variable and a map. Saving a
 * slot takes the variable's name and writes it to the map on commit; loading a slot sets the
 * variable from the map, or records the current name if the slot has none. The map goes to and
 * from the global store as JSON. The slot steps are registered in InitializeAsync and removed
 * once, by DestroyService or the destructor.
 */
#include "story/PetService.h"

#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/GameSlotTransaction.h"
#include "core/GameSlotsService.h"
#include "core/IReadOnlyGameSlot.h"
#include "platform/engine/Log.h"
#include "platform/vn/ScriptVariables.h"

namespace orvane {

namespace {

constexpr const char* kSaveStep = "OnSaveSlot";
constexpr const char* kLoadStep = "OnLoadSlot";

bool IsBlank(const std::string& text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    }
    return true;
}

}  // namespace

void to_json(nlohmann::json& json, const SerializablePetNames& names) {
    json = nlohmann::json::object();
    // JSON object keys are text, so slot 3 is written under "3" and parsed back in from_json.
    for (const auto& [id, name] : names.Entries) json[std::to_string(id)] = name;
}

void from_json(const nlohmann::json& json, SerializablePetNames& names) {
    if (!json.is_object()) throw std::invalid_argument("the helper names are not an object");
    names.Entries.clear();
    for (const auto& [key, value] : json.items()) {
        int id = 0;
        auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        // The whole key must be a number that fits an int: "12a" stops early, while an empty or
        // too large key sets the error. Only that entry is dropped; the others are still read.
        if (error != std::errc() || end != key.data() + key.size()) {
            Log::Warning("Skipped the helper name of slot \"" + key + "\": the key is not a slot ID");
            continue;
        }
        // A value that is not a string makes get throw, which ends the whole read, unlike a bad
        // key.
        names.Entries[id] = value.get<std::string>();
    }
}

void to_json(nlohmann::json& json, const PetService::GlobalState& state) {
    json = nlohmann::json{{"PetNames", state.PetNames}};
}

void from_json(const nlohmann::json& json, PetService::GlobalState& state) {
    state = {};
    // A null value is treated like an absent one, since from_json for the names throws on anything
    // but an object.
    if (auto names = json.find("PetNames"); names != json.end() && !names->is_null()) names->get_to(state.PetNames);
}

PetService::PetService(GameSlotsService& slots, ScriptVariables& variables) : gameSlots_(slots), variables_(variables) {}

PetService::~PetService() {
    RemoveSlotSteps();
}

Task<> PetService::InitializeAsync() {
    gameSlots_.AddLoadSlotTask({this, kLoadStep}, [this](const IReadOnlyGameSlot& slot) { return OnLoadSlot(slot); },
                               kSlotLoadPriority);
    gameSlots_.AddSaveSlotTask({this, kSaveStep}, [this](const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction) {
        return OnSaveSlot(slot, transaction);
    });
    stepsRegistered_ = true;
    co_return;
}

void PetService::DestroyService() {
    RemoveSlotSteps();
}

void PetService::RemoveSlotSteps() {
    // Makes a second call harmless when the destructor follows DestroyService.
    if (!stepsRegistered_) return;
    stepsRegistered_ = false;
    gameSlots_.RemoveLoadSlotTask({this, kLoadStep}, kSlotLoadPriority);
    gameSlots_.RemoveSaveSlotTask({this, kSaveStep});
}

std::string PetService::CurrentName() const {
    std::string name = variables_.Exists(PetNameVariable) ? variables_.GetText(PetNameVariable) : std::string();
    // Only a wholly blank name is replaced; a name with spaces around it is returned untrimmed.
    return IsBlank(name) ? std::string(DefaultPetName) : name;
}

Task<> PetService::OnSaveSlot(const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction) {
    // The name is captured when the step runs, so a change of the variable before the commit does
    // not reach this save.
    transaction.OnCommit([this, id = slot.ID(), name = CurrentName()]() mutable { names_.Entries[id] = std::move(name); });
    co_return;
}

Task<> PetService::OnLoadSlot(const IReadOnlyGameSlot& slot) {
    auto stored = names_.Entries.find(slot.ID());
    if (stored != names_.Entries.end()) {
        variables_.Set(PetNameVariable, ScriptValue(stored->second));
    } else {
        // The first load of an unknown slot leaves the variable as it is and only remembers its
        // name, so later loads of that slot restore it.
        names_.Entries[slot.ID()] = CurrentName();
    }
    co_return;
}

void PetService::SaveServiceState(StateStore& store) {
    store.SetRecord(GlobalState{names_});
}

void PetService::LoadServiceState(const StateStore& store) {
    // Without a stored record the names in memory stay.
    if (auto state = store.TryGetRecord<GlobalState>()) names_ = std::move(state->PetNames);
}

}  // namespace orvane
