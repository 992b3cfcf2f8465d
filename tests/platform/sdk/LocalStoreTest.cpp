/*
 * Runs the local store against a temporary directory and a hand-driven frame loop, so purchase
 * timing and the pending-orders file can be checked without real waiting. A purchase goes from Buy
 * to a pending order, which is written to disk, and from there to a confirmation that the game
 * asks for and hears about on a later frame. The recording listener turns the callbacks into text
 * stamped with the frame number, which is how the tests see both order and timing. An order nobody
 * confirmed is read back by the next store built on the same directory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/sdk/LocalStore.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

// The trace keeps the order across the three kinds of callback, while the two order lists keep
// whole orders that a test can compare or pass back to ConfirmPendingPurchase. A failure carries
// no order, so it appears in the trace alone.
class RecordingListener final : public IStoreListener {
public:
    void OnPurchasePending(const StoreOrder& order) override {
        pending.push_back(order);
        trace.push_back(std::to_string(Time::FrameCount()) + " pending " + order.ProductId());
    }
    void OnPurchaseConfirmed(const StoreOrder& order) override {
        confirmed.push_back(order);
        trace.push_back(std::to_string(Time::FrameCount()) + " confirmed " + order.ProductId());
    }
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override {
        trace.push_back(std::to_string(Time::FrameCount()) + " failed " + productId + " " + std::string(ToString(reason)));
    }

    std::vector<std::string> trace;
    std::vector<StoreOrder> pending;
    std::vector<StoreOrder> confirmed;
};

class LocalStoreTest : public ::testing::Test {
protected:
    static LocalStore::Settings Catalogue() {
        // The half-second delay is what the tests wait out with AdvanceSeconds(0.5); changing it
        // here shifts the frames they expect.
        return LocalStore::Settings::FromJson(nlohmann::json::parse(R"({
            "purchaseDelaySeconds": 0.5,
            "products": [
                {"id": "coins.small", "type": "consumable", "price": 4.99, "localizedPriceText": "$4.99", "isoCurrencyCode": "USD"},
                {"id": "club", "type": "subscription", "price": 2.5, "localizedPriceText": "2,50 €", "isoCurrencyCode": "EUR"},
                {"id": "starter", "type": "nonConsumable", "price": 1.99, "localizedPriceText": "$1.99", "isoCurrencyCode": "USD"}
            ]
        })"));
    }

    // Initialization finishes on a later frame, so one frame is run here and the store comes back
    // ready for Buy. The frame count has therefore already moved when a test begins its own steps.
    std::unique_ptr<LocalStore> StartStore(LocalStore::Settings settings = Catalogue()) {
        auto store = std::make_unique<LocalStore>(dir.Path(), std::move(settings));
        store->Initialize();
        loop.Advance();
        return store;
    }

    // Reads the file itself instead of asking the store, so it proves what was saved. A missing
    // file or a missing "orders" array throws, which means that a store with no orders left must
    // still keep a file with an empty array.
    std::vector<std::string> PendingIdsInFile() const {
        std::ifstream in(dir / LocalStore::kPendingOrdersFileName);
        auto json = nlohmann::json::parse(in);
        std::vector<std::string> ids;
        for (const auto& order : json.at("orders")) ids.push_back(order.at("id").get<std::string>());
        return ids;
    }

    // The loop's count is already past the frame that ran last. After frame 4 has run the count is
    // 5, so Frame(-1) gives "4", the stamp of callbacks just received, and Frame() gives "5", the
    // stamp of those in the next frame.
    std::string Frame(int64_t offset = 0) const { return std::to_string(loop.FrameCount() + offset); }

    ManualClock clock;
    // Built from the clock, so it has to stay declared after it.
    FrameLoop loop{clock};
    testing::TempDir dir;
    RecordingListener listener;
};

TEST_F(LocalStoreTest, TheCatalogueIsKnownOnceInitialized) {
    LocalStore store(dir.Path(), Catalogue());
    int initialized = 0;
    auto subscription = store.OnInitialized.Subscribe([&] { ++initialized; });
    store.Initialize();
    // Initialize changes nothing visible inside the call: products and the event both wait for the
    // next frame.
    EXPECT_TRUE(store.Products().empty());
    EXPECT_EQ(store.FindProduct("coins.small"), nullptr);
    loop.Advance();
    EXPECT_EQ(initialized, 1);
    ASSERT_EQ(store.Products().size(), 3u);
    EXPECT_EQ(*store.FindProduct("club"),
              (StoreProduct{"club", "2,50 €", 2.5, "EUR", StoreProductType::Subscription}));
    EXPECT_EQ(store.FindProduct("starter")->type, StoreProductType::NonConsumable);
    EXPECT_EQ(store.FindProduct("Club"), nullptr) << "ids are exact";
}

TEST_F(LocalStoreTest, InitializationCanBeSetToFail) {
    auto settings = Catalogue();
    settings.initializeFails = true;
    LocalStore store(dir.Path(), settings);
    std::vector<std::string> reasons;
    auto subscription = store.OnInitializeFailed.Subscribe([&](const std::string& reason) { reasons.push_back(reason); });
    store.Initialize();
    // Failure keeps the same timing as success and is not reported from inside Initialize.
    EXPECT_TRUE(reasons.empty());
    loop.Advance();
    EXPECT_EQ(reasons, std::vector<std::string>{LocalStore::kInitializeFailedReason});
    EXPECT_FALSE(store.IsInitialized());
    EXPECT_TRUE(store.Products().empty());
}

TEST_F(LocalStoreTest, AConfirmedPurchaseIsPendingUntilTheGameConfirmsIt) {
    auto store = StartStore();
    auto registration = store->RegisterListener(listener);
    store->Buy("coins.small");
    loop.AdvanceSeconds(0.5);
    // The order arrives in the last frame of the half second, hence the offset of -1.
    ASSERT_EQ(listener.trace, std::vector<std::string>{Frame(-1) + " pending coins.small"});
    const StoreOrder order = listener.pending.at(0);
    // The pattern is a lowercase version 4 UUID: the third group starts with 4 and the fourth with
    // 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(order.id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << order.id;
    EXPECT_EQ(order.cart, (std::vector<StoreCartItem>{{"coins.small", 1}}));
    // The receipt is JSON text held in a string, so it needs a parse of its own.
    auto receipt = nlohmann::json::parse(order.receipt);
    EXPECT_EQ(receipt["orderId"], order.id);
    EXPECT_EQ(receipt["productId"], "coins.small");
    EXPECT_EQ(PendingIdsInFile(), std::vector<std::string>{order.id});

    // Confirming takes the order out of memory and out of the file before the call returns; only
    // the callback waits for a frame.
    store->ConfirmPendingPurchase(order);
    EXPECT_TRUE(store->PendingOrders().empty());
    EXPECT_TRUE(PendingIdsInFile().empty());
    EXPECT_EQ(listener.confirmed.size(), 0u) << "confirmation is reported on a later frame";
    loop.Advance();
    ASSERT_EQ(listener.confirmed.size(), 1u);
    EXPECT_EQ(listener.confirmed[0], order);

    ScopedLogCapture capture;
    // A second confirmation of the same order adds no callback and leaves a warning.
    store->ConfirmPendingPurchase(order);
    loop.Advance();
    EXPECT_EQ(listener.confirmed.size(), 1u);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "[Store] Order " + order.id + " is not pending"));
}

TEST_F(LocalStoreTest, OutcomesFollowTheSettingPerProduct) {
    auto settings = Catalogue();
    // Only two products get an outcome of their own; "coins.small" has no entry and follows the
    // general setting.
    settings.productOutcomes["club"] = LocalStore::PurchaseOutcome::Fail;
    settings.productOutcomes["starter"] = LocalStore::PurchaseOutcome::Pending;
    settings.failureReason = PurchaseFailureReason::PaymentDeclined;
    auto store = StartStore(settings);
    auto registration = store->RegisterListener(listener);
    store->Buy("club");
    store->Buy("starter");
    store->Buy("coins.small");
    store->Buy("unknown.product");
    EXPECT_TRUE(listener.trace.empty());
    // Must be read before Advance, while the count still names the frame about to run. The unknown
    // product fails in that very frame, without the half-second delay the known ones have.
    std::string next = Frame();
    loop.Advance();
    EXPECT_EQ(listener.trace, std::vector<std::string>{next + " failed unknown.product ProductUnavailable"});
    // A minute is far beyond the delay, so a callback for "starter" would have shown up by now.
    // The trace holds three entries for four purchases.
    loop.AdvanceSeconds(60);
    ASSERT_EQ(listener.trace.size(), 3u);
    EXPECT_NE(listener.trace[1].find(" failed club PaymentDeclined"), std::string::npos) << listener.trace[1];
    EXPECT_NE(listener.trace[2].find(" pending coins.small"), std::string::npos) << listener.trace[2];
    EXPECT_EQ(store->PendingOrders().size(), 1u) << "a purchase left pending forever makes no order";
}

TEST_F(LocalStoreTest, BuyingBeforeInitializationFails) {
    LocalStore store(dir.Path(), Catalogue());
    auto registration = store.RegisterListener(listener);
    // The product is in the settings, yet the reason is PurchasingUnavailable and not
    // ProductUnavailable, because the store was never initialized.
    store.Buy("coins.small");
    std::string next = Frame();
    loop.Advance();
    EXPECT_EQ(listener.trace, std::vector<std::string>{next + " failed coins.small PurchasingUnavailable"});
}

TEST_F(LocalStoreTest, UnconfirmedOrdersAreDeliveredAgainAfterARestart) {
    std::string unconfirmedId;
    {
        // Leaving this scope destroys the store and its registration, which plays the part of
        // quitting the game; the directory and its file remain.
        auto store = StartStore();
        auto registration = store->RegisterListener(listener);
        store->Buy("coins.small");
        store->Buy("club");
        loop.AdvanceSeconds(0.5);
        ASSERT_EQ(listener.pending.size(), 2u);
        // Confirming the "club" order leaves "coins.small" as the one order on disk.
        store->ConfirmPendingPurchase(listener.pending[1]);
        unconfirmedId = listener.pending[0].id;
        loop.Advance();
    }

    RecordingListener next;
    LocalStore store(dir.Path(), Catalogue());
    // Saved orders are loaded by the constructor, before Initialize is called.
    ASSERT_EQ(store.PendingOrders().size(), 1u);
    EXPECT_EQ(store.PendingOrders()[0].id, unconfirmedId);
    store.Initialize();
    // Delivery needs an initialized store and a registered listener, so these frames must not use
    // up the order.
    loop.Advance(3);
    EXPECT_TRUE(next.pending.empty()) << "nobody is listening yet";
    auto registration = store.RegisterListener(next);
    // Registering does not call back on the spot either; the order comes with the next frame.
    EXPECT_TRUE(next.pending.empty());
    loop.Advance();
    ASSERT_EQ(next.pending.size(), 1u);
    EXPECT_EQ(next.pending[0], listener.pending[0]);

    // Once per run: a later listener or a later frame does not get it again.
    RecordingListener another;
    auto second = store.RegisterListener(another);
    loop.Advance(3);
    EXPECT_EQ(next.pending.size(), 1u);
    EXPECT_TRUE(another.pending.empty());

    store.ConfirmPendingPurchase(next.pending[0]);
    loop.Advance();
    EXPECT_EQ(next.confirmed.size(), 1u);
    LocalStore afterConfirm(dir.Path(), Catalogue());
    EXPECT_TRUE(afterConfirm.PendingOrders().empty());
}

TEST_F(LocalStoreTest, AnUnregisteredListenerHearsNothingMore) {
    auto store = StartStore();
    RecordingListener stays;
    auto keep = store->RegisterListener(stays);
    auto registration = store->RegisterListener(listener);
    store->Buy("coins.small");
    // The purchase is already under way here, so its result must go to the listeners registered at
    // delivery, not to those present at Buy.
    registration.Reset();
    loop.AdvanceSeconds(1);
    EXPECT_TRUE(listener.trace.empty());
    EXPECT_EQ(stays.pending.size(), 1u);
}

TEST_F(LocalStoreTest, ABrokenPendingOrdersFileIsMovedAsideAndTheStoreStartsEmpty) {
    // One text is not JSON at all; the other parses but holds an order without an id. Both count
    // as broken.
    for (const char* contents : {"{not json", R"({"orders": [{"cart": []}]})"}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the store reads it.
        std::ofstream(dir / LocalStore::kPendingOrdersFileName) << contents;
        ScopedLogCapture capture;
        LocalStore store(dir.Path(), Catalogue());
        EXPECT_TRUE(store.PendingOrders().empty()) << contents;
        EXPECT_TRUE(std::filesystem::exists(dir / "store_pending_orders.json.corrupt")) << contents;
        EXPECT_FALSE(std::filesystem::exists(dir / LocalStore::kPendingOrdersFileName)) << contents;
        EXPECT_EQ(capture->Count(LogLevel::Error), 1u) << contents;
        // Without this, the second pass could find the first pass's moved file and succeed
        // wrongly.
        std::filesystem::remove(dir / "store_pending_orders.json.corrupt");
    }
}

}  // namespace
}  // namespace orvane
