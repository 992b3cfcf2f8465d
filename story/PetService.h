#pragma once
// The helper's name: the text of the script variable "g_HelperName", kept per game slot.
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/tasks/Task.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"

namespace orvane {

class GameSlotTransaction;
class GameSlotsService;
class IReadOnlyGameSlot;
class ScriptVariables;

// Game-slot ID to the helper's name; stored as a JSON object keyed by the ID's digits.
struct SerializablePetNames {
    std::map<int, std::string> Entries;
    bool operator==(const SerializablePetNames&) const = default;
};
void to_json(nlohmann::json& json, const SerializablePetNames& names);
void from_json(const nlohmann::json& json, SerializablePetNames& names);

class PetService final : public EngineService, public IStatefulService {
public:
    static constexpr const char* PetNameVariable = "g_HelperName";
    static constexpr const char* DefaultPetName = "Helper";
    static constexpr int kSlotLoadPriority = 0;

    struct GlobalState {
        SerializablePetNames PetNames;
    };

    PetService(GameSlotsService& slots, ScriptVariables& variables);
    ~PetService() override;

    const SerializablePetNames& PetNames() const { return names_; }

    Task<> InitializeAsync() override;
    void DestroyService() override;

    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Global; }
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;

private:
    // The variable's text, or the default name when it is absent, empty or only white space.
    std::string CurrentName() const;
    Task<> OnSaveSlot(const IReadOnlyGameSlot& slot, GameSlotTransaction& transaction);
    Task<> OnLoadSlot(const IReadOnlyGameSlot& slot);
    void RemoveSlotSteps();

    GameSlotsService& gameSlots_;
    ScriptVariables& variables_;
    SerializablePetNames names_;
    bool stepsRegistered_ = false;
};

void to_json(nlohmann::json& json, const PetService::GlobalState& state);
// An absent PetNames gives an empty map.
void from_json(const nlohmann::json& json, PetService::GlobalState& state);

}  // namespace orvane
