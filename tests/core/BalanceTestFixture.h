#pragma once
// An engine with the UI manager, the soul-payment dialog and the balance service, for the tests
// of the wallet and of what shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/Balance.h"
#include "core/BalanceConfiguration.h"
#include "core/BalanceService.h"
#include "core/ReduceBalanceConfirmationPanel.h"
#include "platform/engine/Resources.h"
#include "platform/tasks/Subscription.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/UIManager.h"

namespace orvane::testing {

class BalanceFixture : public EngineFixture {
protected:
    explicit BalanceFixture(bool withDialog = true) {
        Resources::SetRoot(ORVANE_CONTENT_DIR);  // the game's own balance configuration
        Engine::AddBuiltInService<UIManager>();
        if (withDialog) UIManager::AddUI<ReduceBalanceConfirmationPanel>(ReduceBalanceConfirmationPanel::kDefaultName);
        Engine::AddService<BalanceService>();
    }

    // A fresh installation starts with these amounts.
    void Start(int souls = 20, int seconds = 600) {
        auto& configuration = Engine::GetConfiguration<BalanceConfiguration>();
        configuration.SoulCurrencyDefault = souls;
        configuration.TimeCurrencyDefault = seconds;
        Run(Engine::InitializeAsync());
        changes = 0;
        changes_ = balance().OnBalanceChanged().Subscribe([this] { ++changes; });
    }
    void Restart(int souls = 20, int seconds = 600) {
        Engine::Destroy();
        Start(souls, seconds);
    }
    // A restart on a new installation.
    void Reinstall(int souls = 20, int seconds = 600) {
        Engine::Destroy();
        Settle();
        std::filesystem::remove_all(SaveFolder());
        Start(souls, seconds);
    }

    static BalanceService& balance() { return Engine::GetService<BalanceService>(); }
    static ReduceBalanceConfirmationPanel& panel() {
        return *Engine::GetService<UIManager>().GetUI<ReduceBalanceConfirmationPanel>();
    }
    static Balance Wallet(int souls, int seconds) { return Balance{seconds, souls}; }

    // The wallet as the global-state file holds it once the pending writes have landed.
    std::optional<Balance> Stored() {
        Settle();
        const auto file = SaveFolder() / StateManager::kGlobalFile;
        if (!std::filesystem::exists(file)) return std::nullopt;
        const auto json = nlohmann::json::parse(ReadFile(file));
        const auto records = json.value("records", nlohmann::json::object());
        const auto balances = records.value("orvane::Balance", nlohmann::json::object());
        if (!balances.contains(BalanceService::kInstanceKey)) return std::nullopt;
        // The numbers as written: a load would clamp them.
        const auto& stored = balances.at(BalanceService::kInstanceKey);
        return Balance{stored.at("TimeCurrency").get<int>(), stored.at("SoulCurrency").get<int>()};
    }

    // Times OnBalanceChanged was raised since Start.
    int changes = 0;

private:
    Subscription changes_;
};

}  // namespace orvane::testing
