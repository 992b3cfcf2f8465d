/*
 * Plays a purchase through from start to finish without a back end: settings are parsed from JSON,
 * Initialize publishes the catalogue, Buy picks an outcome and ConfirmPendingPurchase closes the
 * order. Listener calls go through dispatcher_, so none runs inside the call that caused it. The
 * shared state is pending_, which is saved whenever a purchase adds an order or a confirmation
 * removes one. Orders read back at construction wait in restoredOrderIds_ until the store is
 * initialized and has a listener; both events call DeliverRestoredOrders, so they may come in
 * either order.
 */
#include "platform/sdk/LocalStore.h"

#include <algorithm>
#include <array>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Guid.h"
#include "platform/engine/Log.h"
#include "platform/engine/SafeRead.h"

namespace orvane {

namespace {

constexpr std::array<std::pair<StoreProductType, std::string_view>, 3> kTypeNames{{
    {StoreProductType::Consumable, "consumable"},
    {StoreProductType::NonConsumable, "nonConsumable"},
    {StoreProductType::Subscription, "subscription"},
}};

// Unknown has to stay last, because NameOf falls back to the last entry of its table: a reason
// outside these five is written as "Unknown".
constexpr std::array<std::pair<PurchaseFailureReason, std::string_view>, 5> kReasonNames{{
    {PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {PurchaseFailureReason::Unknown, "Unknown"},
}};

constexpr std::array<std::pair<LocalStore::PurchaseOutcome, std::string_view>, 3> kOutcomeNames{{
    {LocalStore::PurchaseOutcome::Confirm, "confirm"},
    {LocalStore::PurchaseOutcome::Fail, "fail"},
    {LocalStore::PurchaseOutcome::Pending, "pending"},
}};

// Matches exactly, including case: "confirm" gives Confirm, while "Confirm" finds nothing and
// gives nullopt.
template <class Value, size_t N>
std::optional<Value> Lookup(const std::array<std::pair<Value, std::string_view>, N>& names, std::string_view text) {
    for (const auto& [value, name] : names) {
        if (name == text) return value;
    }
    return std::nullopt;
}

template <class Value, size_t N>
std::string_view NameOf(const std::array<std::pair<Value, std::string_view>, N>& names, Value value) {
    for (const auto& [candidate, name] : names) {
        if (candidate == value) return name;
    }
    return names.back().second;
}

// Leaves the fallback to the caller: on nullopt, FromJson keeps the default for the general
// outcome and adds no override for a single product.
std::optional<LocalStore::PurchaseOutcome> ParseOutcome(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    auto outcome = Lookup(kOutcomeNames, value.get<std::string>());
    if (!outcome) Log::Warning("[SDK] Unknown purchase outcome '" + value.get<std::string>() + "'");
    return outcome;
}

// Only the id is required. An entry that is not an object is skipped too, since Get then returns
// its fallback and the id stays empty.
std::optional<StoreProduct> ProductFromJson(const nlohmann::json& json) {
    StoreProduct product;
    product.id = SdkSettingsFile::Get<std::string>(json, "id", "");
    if (product.id.empty()) {
        Log::Warning("[SDK] A store product without an id was skipped");
        return std::nullopt;
    }
    product.localizedPriceText = SdkSettingsFile::Get<std::string>(json, "localizedPriceText", "");
    product.localizedPrice = SdkSettingsFile::Get(json, "price", 0.0);
    product.isoCurrencyCode = SdkSettingsFile::Get<std::string>(json, "isoCurrencyCode", "");
    auto type = SdkSettingsFile::Get<std::string>(json, "type", "consumable");
    if (auto parsed = ParseStoreProductType(type)) {
        product.type = *parsed;
    } else {
        Log::Warning("[SDK] Unknown product type '" + type + "' of " + product.id + "; using consumable");
    }
    return product;
}

nlohmann::json OrderToJson(const StoreOrder& order) {
    auto cart = nlohmann::json::array();
    for (const auto& item : order.cart) cart.push_back({{"productId", item.productId}, {"quantity", item.quantity}});
    return {{"id", order.id}, {"cart", std::move(cart)}, {"receipt", order.receipt}};
}

// A missing or wrongly typed id, cart or productId throws, and LoadPendingOrders catches that for
// the whole file. An absent quantity becomes 1 and an absent receipt becomes an empty string.
StoreOrder OrderFromJson(const nlohmann::json& json) {
    StoreOrder order;
    order.id = json.at("id").get<std::string>();
    for (const auto& item : json.at("cart")) {
        order.cart.push_back({item.at("productId").get<std::string>(), item.value("quantity", 1)});
    }
    order.receipt = json.value("receipt", "");
    return order;
}

}  // namespace

std::string_view ToString(StoreProductType type) { return NameOf(kTypeNames, type); }

std::optional<StoreProductType> ParseStoreProductType(std::string_view text) { return Lookup(kTypeNames, text); }

std::string_view ToString(PurchaseFailureReason reason) { return NameOf(kReasonNames, reason); }

std::optional<PurchaseFailureReason> ParsePurchaseFailureReason(std::string_view text) {
    return Lookup(kReasonNames, text);
}

// With outcome Confirm and an override of Fail for "gems", buying "gems" fails and a product
// without an override is confirmed.
LocalStore::PurchaseOutcome LocalStore::Settings::OutcomeFor(std::string_view productId) const {
    auto found = productOutcomes.find(productId);
    return found != productOutcomes.end() ? found->second : outcome;
}

LocalStore::Settings LocalStore::Settings::FromJson(const nlohmann::json& json) {
    Settings settings;
    if (json.contains("products") && json["products"].is_array()) {
        for (const auto& entry : json["products"]) {
            if (auto product = ProductFromJson(entry)) settings.products.push_back(std::move(*product));
        }
    }
    if (json.contains("outcome")) settings.outcome = ParseOutcome(json["outcome"]).value_or(settings.outcome);
    if (json.contains("productOutcomes") && json["productOutcomes"].is_object()) {
        for (const auto& [productId, value] : json["productOutcomes"].items()) {
            if (auto outcome = ParseOutcome(value)) settings.productOutcomes[productId] = *outcome;
        }
    }
    auto reason = SdkSettingsFile::Get<std::string>(json, "failureReason", "UserCancelled");
    if (auto parsed = ParsePurchaseFailureReason(reason)) {
        settings.failureReason = *parsed;
    } else {
        Log::Warning("[SDK] Unknown purchase failure reason '" + reason + "'; using UserCancelled");
    }
    settings.initializeFails = SdkSettingsFile::Get(json, "initializeFails", settings.initializeFails);
    settings.purchaseDelaySeconds = SdkSettingsFile::Get(json, "purchaseDelaySeconds", settings.purchaseDelaySeconds);
    return settings;
}

LocalStore::Settings LocalStore::Settings::Load(const std::filesystem::path& contentRoot) {
    return FromJson(SdkSettingsFile::Read("Store", contentRoot));
}

// Saved orders are loaded here, so PendingOrders() shows them even before Initialize; listeners
// hear of them later.
LocalStore::LocalStore(std::filesystem::path dataFolder, Settings settings)
    : dataFolder_(std::move(dataFolder)), settings_(std::move(settings)) {
    LoadPendingOrders();
}

// Does nothing while an attempt is under way or after one has succeeded. A failed attempt leaves
// both flags false, so Initialize can be called again, even from an OnInitializeFailed handler.
void LocalStore::Initialize() {
    if (initialized_ || initializing_) return;
    initializing_ = true;
    dispatcher_.NextFrame([this] {
        initializing_ = false;
        if (settings_.initializeFails) {
            OnInitializeFailed.Raise(kInitializeFailedReason);
            return;
        }
        // The flag and the catalogue are set before the event so that its handlers can already
        // look up products and buy. DeliverRestoredOrders also needs the flag, or it would return
        // at once.
        initialized_ = true;
        catalogue_ = settings_.products;
        OnInitialized.Raise();
        DeliverRestoredOrders();
    });
}

// The pointer leads into catalogue_, which is filled once, on successful initialization. Before
// that every id gives null.
const StoreProduct* LocalStore::FindProduct(std::string_view productId) const {
    auto found = std::find_if(catalogue_.begin(), catalogue_.end(),
                              [&](const StoreProduct& product) { return product.id == productId; });
    return found != catalogue_.end() ? &*found : nullptr;
}

Subscription LocalStore::RegisterListener(IStoreListener& listener) {
    listeners_->push_back(&listener);
    DeliverRestoredOrders();
    // The subscription holds the list weakly, so ending it after the store is gone finds no list
    // and does nothing.
    std::weak_ptr<Listeners> weak = listeners_;
    return Subscription([weak, pointer = &listener] {
        if (auto listeners = weak.lock()) {
            // Only this registration: the same listener may be registered twice.
            auto found = std::find(listeners->begin(), listeners->end(), pointer);
            if (found != listeners->end()) listeners->erase(found);
        }
    });
}

template <class Call>
void LocalStore::ForEachListener(Call&& call) {
    // Iterates over a copy because a listener may register or unregister others during its call,
    // which would invalidate iterators of the live list. One added during the pass is first called
    // in the next pass.
    auto snapshot = *listeners_;
    for (auto* listener : snapshot) {
        // A listener unregistered by an earlier one in this pass is not called.
        if (std::find(listeners_->begin(), listeners_->end(), listener) != listeners_->end()) call(*listener);
    }
}

void LocalStore::Buy(std::string_view productIdText) {
    // Copied because the callbacks run on a later frame, when the text behind the view may no
    // longer exist.
    std::string productId(productIdText);
    auto fail = [this, productId](PurchaseFailureReason reason) {
        dispatcher_.NextFrame([this, productId, reason] {
            ForEachListener([&](IStoreListener& listener) { listener.OnPurchaseFailed(productId, reason); });
        });
    };
    if (!initialized_) return fail(PurchaseFailureReason::PurchasingUnavailable);
    if (!FindProduct(productId)) return fail(PurchaseFailureReason::ProductUnavailable);

    // Outcome, reason and delay are fixed at the time of the call; changing the settings while a
    // purchase is waiting does not alter its answer.
    auto outcome = settings_.OutcomeFor(productId);
    if (outcome == PurchaseOutcome::Pending) return;  // the player never finishes paying
    auto reason = settings_.failureReason;
    dispatcher_.After(settings_.purchaseDelaySeconds, [this, productId, outcome, reason] {
        if (outcome == PurchaseOutcome::Fail) {
            ForEachListener([&](IStoreListener& listener) { listener.OnPurchaseFailed(productId, reason); });
            return;
        }
        // The order is stored and saved before listeners hear of it, so a listener can confirm it
        // right inside OnPurchasePending. They get the local copy, which stays valid when that
        // confirmation erases the entry from pending_.
        auto order = MakeOrder(productId);
        pending_.push_back(order);
        SavePendingOrders();
        ForEachListener([&](IStoreListener& listener) { listener.OnPurchasePending(order); });
    });
}

void LocalStore::ConfirmPendingPurchase(const StoreOrder& order) {
    auto found = std::find_if(pending_.begin(), pending_.end(), [&](const StoreOrder& o) { return o.id == order.id; });
    if (found == pending_.end()) {
        Log::Warning("[Store] Order " + order.id + " is not pending");
        return;
    }
    // Copied before the erase, which destroys the element. The argument may itself refer to an
    // element of PendingOrders(), so only the copy is used from here on.
    StoreOrder confirmed = *found;
    pending_.erase(found);
    // An order confirmed before its redelivery was scheduled must not be announced as pending
    // again.
    std::erase(restoredOrderIds_, confirmed.id);
    SavePendingOrders();
    dispatcher_.NextFrame([this, confirmed] {
        ForEachListener([&](IStoreListener& listener) { listener.OnPurchaseConfirmed(confirmed); });
    });
}

void LocalStore::DeliverRestoredOrders() {
    if (!initialized_ || listeners_->empty() || restoredOrderIds_.empty()) return;
    // Taking the ids out of the member means a second call, for example from another listener
    // registering before the next frame, does not schedule the same orders twice.
    dispatcher_.NextFrame([this, ids = std::exchange(restoredOrderIds_, {})] {
        for (const auto& id : ids) {
            auto found = std::find_if(pending_.begin(), pending_.end(), [&](const StoreOrder& o) { return o.id == id; });
            if (found == pending_.end()) continue;  // confirmed meanwhile
            // A copy, since a listener that confirms the order removes it from pending_ while the
            // remaining listeners are still to be called.
            StoreOrder order = *found;
            ForEachListener([&](IStoreListener& listener) { listener.OnPurchasePending(order); });
        }
    });
}

// The receipt is a JSON text that repeats the order's new id and product; the cart holds one item
// with quantity 1.
StoreOrder LocalStore::MakeOrder(const std::string& productId) {
    auto id = Guid::NewGuid().ToString();
    nlohmann::json receipt{{"store", "LocalStore"}, {"orderId", id}, {"productId", productId}, {"quantity", 1}};
    return StoreOrder{id, {{productId, 1}}, receipt.dump()};
}

void LocalStore::LoadPendingOrders() {
    auto path = PendingOrdersPath();
    auto json = SafeRead::Json(path);
    if (!json) return;
    try {
        // Orders are gathered in a local list first, so one bad entry leaves pending_ empty rather
        // than half filled, and the file is quarantined.
        std::vector<StoreOrder> orders;
        for (const auto& entry : json->at("orders")) orders.push_back(OrderFromJson(entry));
        pending_ = std::move(orders);
    } catch (const nlohmann::json::exception&) {
        SafeRead::Quarantine(path, "it does not hold a list of orders");
        return;
    }
    for (const auto& order : pending_) restoredOrderIds_.push_back(order.id);
}

void LocalStore::SavePendingOrders() const {
    auto orders = nlohmann::json::array();
    for (const auto& order : pending_) orders.push_back(OrderToJson(order));
    nlohmann::json json{{"orders", std::move(orders)}};
    // Invalid UTF-8 in an id or receipt is written as a replacement character; the default handler
    // would throw instead.
    AtomicFile::Write(PendingOrdersPath(), json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace orvane
