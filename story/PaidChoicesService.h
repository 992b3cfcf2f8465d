#pragma once
// The ids of story choices bought with currency, for the whole installation (every game slot,
// every replay), kept in the global store. A paid choice's id is chapter|group|analytic id in
// lower case, so the same choice in two scripts of one chapter is bought once.
//
// Choices bought under the older scheme were player preferences named by the analytic id; the
// paid button takes such a key over the next time it shows the choice. A few older keys stood for
// whole packs of choices: after start each present one is granted its worth in choice prices once
// and deleted.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/vn/Engine.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/IStatefulService.h"

namespace orvane {

class ChoiceButtonTemplates;

class PaidChoicesService final : public EngineService, public IStatefulService {
public:
    // With the templates, it registers the game's choice buttons there when it initializes.
    explicit PaidChoicesService(ChoiceButtonTemplates* templates = nullptr) : templates_(templates) {}
    explicit PaidChoicesService(ChoiceButtonTemplates& templates) : templates_(&templates) {}

    struct GlobalState {
        std::vector<std::string> PurchasedChoices;
    };

    // The older preference keys and how many choice prices each is worth, in grant order.
    static const std::vector<std::pair<std::string, int>>& Compensation();

    // chapter|group|analyticId, lower-cased.
    static std::string ChoiceId(std::string_view chapter, std::string_view group, std::string_view analyticId);

    void AddChoice(const std::string& choiceId);
    bool HasChoice(const std::string& choiceId) const;
    void ResetAllChoices();
    const std::vector<std::string>& PurchasedChoices() const { return purchasedChoices_; }

    Task<> InitializeAsync() override;
    void DestroyService() override;

    bool IsBoundTo(StoreKind kind) const override { return kind == StoreKind::Global; }
    void SaveServiceState(StateStore& store) override;
    void LoadServiceState(const StateStore& store) override;

    // Grants each older key present its worth and deletes it (run after the global state loaded).
    void Compensate();

    // The paid, outfit-paid, ad-gated and characteristic buttons at their template paths.
    static void RegisterChoiceButtons(ChoiceButtonTemplates& templates);

private:
    ChoiceButtonTemplates* templates_ = nullptr;
    std::vector<std::string> purchasedChoices_;
    Engine::TaskHandle compensationTask_;
};

void to_json(nlohmann::json& json, const PaidChoicesService::GlobalState& state);
void from_json(const nlohmann::json& json, PaidChoicesService::GlobalState& state);

}  // namespace orvane
