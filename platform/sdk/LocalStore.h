#pragma once
// A store without a payment back end. The catalogue comes from the settings; a purchase is
// answered after a short delay by the outcome set for its product: confirm (the order is paid and
// waits as pending until the game confirms it), fail, or pending forever (no answer at all).
// Paid orders that the game has not confirmed are kept in "store_pending_orders.json" in the data
// folder and delivered again in the next run, once the store is initialized and a listener is
// registered.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/IStoreSdk.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/sdk/SdkSettingsFile.h"

namespace orvane {

class LocalStore final : public IStoreSdk {
public:
    static constexpr const char* kPendingOrdersFileName = "store_pending_orders.json";

    enum class PurchaseOutcome { Confirm, Fail, Pending };

    struct Settings {
        std::vector<StoreProduct> products;
        PurchaseOutcome outcome = PurchaseOutcome::Confirm;
        std::map<std::string, PurchaseOutcome, std::less<>> productOutcomes;  // overrides by product id
        PurchaseFailureReason failureReason = PurchaseFailureReason::UserCancelled;
        bool initializeFails = false;
        double purchaseDelaySeconds = 1;

        PurchaseOutcome OutcomeFor(std::string_view productId) const;
        static Settings FromJson(const nlohmann::json& json);
        static Settings Load(const std::filesystem::path& contentRoot = SdkSettingsFile::DefaultContentRoot());
    };

    static constexpr const char* kInitializeFailedReason = "Store is set to fail initialization";

    explicit LocalStore(std::filesystem::path dataFolder, Settings settings = Settings::Load());

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    const std::vector<StoreProduct>& Products() const override { return catalogue_; }
    const StoreProduct* FindProduct(std::string_view productId) const override;
    [[nodiscard]] Subscription RegisterListener(IStoreListener& listener) override;
    void Buy(std::string_view productId) override;
    void ConfirmPendingPurchase(const StoreOrder& order) override;

    // Changes apply from the next call.
    Settings& GetSettings() { return settings_; }
    const std::vector<StoreOrder>& PendingOrders() const { return pending_; }
    std::filesystem::path PendingOrdersPath() const { return dataFolder_ / kPendingOrdersFileName; }

private:
    using Listeners = std::vector<IStoreListener*>;
    template <class Call>
    void ForEachListener(Call&& call);
    void DeliverRestoredOrders();
    StoreOrder MakeOrder(const std::string& productId);
    void LoadPendingOrders();
    void SavePendingOrders() const;

    std::filesystem::path dataFolder_;
    Settings settings_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::vector<StoreProduct> catalogue_;
    std::vector<StoreOrder> pending_;
    std::vector<std::string> restoredOrderIds_;  // pending from an earlier run, not yet delivered in this one
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
    SdkDispatcher dispatcher_;
};

}  // namespace orvane
