#pragma once
// The save-slot screen: one card per game slot, in creation order, then empty cards up to the
// number of places, in a paged list. Cards are named "Slot0", "Slot1", ... by their place.
//
// An empty card buys a new slot (the first is free, then 26, 27, ... souls) and creates it from
// the current story; a filled card saves over its slot or loads it, each after a confirmation.
// The souls of a create that fails are given back. Declining the payment shows nothing; the
// "ConfirmationErrorBuy" notice comes only when the souls are short.
//
// Widgets: image "Title" (a picture per language), list "_scrollSnap", button "_closeButton".
#include <memory>
#include <string>
#include <vector>

#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollSnapList.h"
#include "platform/vn/ManagedUI.h"

namespace orvane {

class BalanceService;
class ConfirmationPanel;
class EmptyGameSlotView;
class GameSlotView;
class GameSlotsService;
class IReadOnlyGameSlot;
class LocalizationImage;

class GameSlotsUI final : public ManagedUI {
public:
    static constexpr const char* kName = "GameSlotsUI";
    static constexpr const char* kSaveConfirmation = "ConfirmationSave";
    static constexpr const char* kLoadConfirmation = "ConfirmationLoad";
    static constexpr const char* kErrorBuyConfirmation = "ConfirmationErrorBuy";
    static constexpr const char* kNewSlotName = "Test";
    static constexpr int kDefaultSlotsCount = 4;

    explicit GameSlotsUI(std::string name = kName, int slotsCount = kDefaultSlotsCount);
    ~GameSlotsUI() override;

    Task<> InitializeAsync() override;
    void DestroyUI() override;

    Task<> Render();
    void Clear();
    Task<> CreateSlot(std::string name);
    Task<> SaveSlot(const IReadOnlyGameSlot* slot);
    Task<> LoadSlot(const IReadOnlyGameSlot* slot);
    // Free while there is no slot; then the number of slots plus 25.
    int NextSlotPrice() const;

    ScrollSnapList& ScrollSnap() const { return *scrollSnap_; }
    const std::vector<GameSlotView*>& SlotViews() const { return slotsView_; }
    const std::vector<EmptyGameSlotView*>& EmptySlotViews() const { return emptySlotsView_; }

private:
    std::unique_ptr<GameSlotView> MakeFilledCard();
    std::unique_ptr<EmptyGameSlotView> MakeEmptyCard();
    void Subscribe(GameSlotView& view);
    // Names every card by its place.
    void NameCards();
    Task<> OnEmptySlotClicked();
    Task<> OnSaveClicked(GameSlotView* view);
    Task<> OnLoadClicked(GameSlotView* view);
    // Pays for the new slot first and gives the souls back when the create fails.
    Task<> BuyAndCreateAsync(int price);

    int slotsCount_;
    ScrollSnapList* scrollSnap_;
    LocalizationImage* title_;
    GameSlotsService* slotsService_ = nullptr;
    BalanceService* balanceService_ = nullptr;
    ConfirmationPanel* saveConfirmation_ = nullptr;
    ConfirmationPanel* loadConfirmation_ = nullptr;
    ConfirmationPanel* errorBuyConfirmation_ = nullptr;
    std::vector<GameSlotView*> slotsView_;
    std::vector<EmptyGameSlotView*> emptySlotsView_;
    std::vector<Subscription> cardHandlers_;
    SubscriptionBag clicks_;
    // Expires first when the screen goes, so a flow that resumes afterwards leaves it alone.
    std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

}  // namespace orvane
