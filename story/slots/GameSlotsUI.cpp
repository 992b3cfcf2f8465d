/*
 * Builds the cards of the save-slot screen and runs the buying, saving and loading that their
 * buttons start. InitializeAsync looks up the services first, because Render and the click flows
 * use the stored pointers. The two view vectors hold raw pointers to cards owned by the panel
 * list, so all three change together, with filled cards ahead of empty ones. Render, CreateSlot
 * and the click flows take a weak_ptr to lifetime_ to learn after a wait whether the screen still
 * exists.
 */
#include "story/slots/GameSlotsUI.h"

#include <exception>

#include "core/BalanceService.h"
#include "core/ConfirmationPanel.h"
#include "core/GameSlotsService.h"
#include "core/LocalizationImage.h"
#include "platform/engine/Log.h"
#include "platform/tasks/Awaitables.h"
#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/TypeName.h"
#include "platform/vn/UIManager.h"
#include "story/ChapterService.h"
#include "story/MainMenuUI.h"
#include "story/slots/EmptyGameSlotView.h"
#include "story/slots/GameSlotView.h"

namespace orvane {

namespace {
// Also null when the UI of that name is not a ConfirmationPanel. Saving and loading then go ahead
// without a question.
ConfirmationPanel* FindConfirmation(UIManager* ui, const char* name) {
    return ui ? dynamic_cast<ConfirmationPanel*>(ui->GetUI(name)) : nullptr;
}

std::string CurrentChapter() {
    auto* chapters = Engine::TryGetService<ChapterService>();
    return chapters ? chapters->Chapter() : std::string();
}

// Callers keep the returned scope in a local of their coroutine, so it lasts across the waits
// until the coroutine ends.
InteractionBlocker::Scope Block() {
    auto* ui = Engine::TryGetService<UIManager>();
    return ui ? ui->Blocker().Block() : InteractionBlocker::Scope();
}
}  // namespace

GameSlotsUI::GameSlotsUI(std::string name, int slotsCount) : ManagedUI(std::move(name)), slotsCount_(slotsCount) {
    title_ = &Root().AddChild<LocalizationImage>(
        "Title", std::vector<LanguageSprite>{{"en", "art/ui/SavesTitle_en"}, {"ru", "art/ui/SavesTitle_ru"}});
    scrollSnap_ = &Root().AddChild<ScrollSnapList>("_scrollSnap");
    auto& close = Root().AddChild<Button>("_closeButton");
    close.AddChild<Label>("Caption", "Close");
    // Kept in clicks_ rather than cardHandlers_, so Clear does not disconnect the close button.
    clicks_ += close.OnClick().Subscribe([this] { Hide(); });
}

GameSlotsUI::~GameSlotsUI() = default;

// Without the slots service Render stops after clearing; without the balance service new slots
// cost nothing.
Task<> GameSlotsUI::InitializeAsync() {
    slotsService_ = Engine::TryGetService<GameSlotsService>();
    if (!slotsService_) Log::Error("Failed to get service GameSlotsService");
    balanceService_ = Engine::TryGetService<BalanceService>();
    if (!balanceService_) Log::Info("Failed to get service " + TypeName<BalanceService>());
    auto* ui = Engine::TryGetService<UIManager>();
    loadConfirmation_ = FindConfirmation(ui, kLoadConfirmation);
    saveConfirmation_ = FindConfirmation(ui, kSaveConfirmation);
    errorBuyConfirmation_ = FindConfirmation(ui, kErrorBuyConfirmation);
    title_->Attach(Engine::TryGetService<LocalizationManager>());
    co_await Render();
}

void GameSlotsUI::DestroyUI() {
    if (!slotsService_) Log::Warning("Failed to unsubscribe. Service GameSlotsService is null");
    title_->Detach();
    Clear();
}

// Counts filled cards, not slots in the service, so Render must finish the filled cards before
// pricing the empty ones. One card gives 1 + 25 = 26.
int GameSlotsUI::NextSlotPrice() const { return slotsView_.empty() ? 0 : static_cast<int>(slotsView_.size()) + 25; }

std::unique_ptr<GameSlotView> GameSlotsUI::MakeFilledCard() { return std::make_unique<GameSlotView>("Slot"); }

std::unique_ptr<EmptyGameSlotView> GameSlotsUI::MakeEmptyCard() {
    auto card = std::make_unique<EmptyGameSlotView>("Slot");
    std::weak_ptr<char> alive = lifetime_;
    cardHandlers_.push_back(card->SaveButtonClickedEvent().Subscribe([this, alive](EmptyGameSlotView&) {
        if (alive.lock()) OnEmptySlotClicked().Forget();
    }));
    return card;
}

// Call this after Bind, so that the card already has its slot when a click arrives.
void GameSlotsUI::Subscribe(GameSlotView& view) {
    cardHandlers_.push_back(view.LoadButtonClickedEvent().Subscribe([this](GameSlotView& card) { OnLoadClicked(&card).Forget(); }));
    cardHandlers_.push_back(view.SaveButtonClickedEvent().Subscribe([this](GameSlotView& card) { OnSaveClicked(&card).Forget(); }));
}

void GameSlotsUI::NameCards() {
    auto panels = scrollSnap_->Panels();
    for (size_t i = 0; i < panels.size(); ++i) panels[i]->SetName("Slot" + std::to_string(i));
}

Task<> GameSlotsUI::Render() {
    Clear();
    if (!slotsService_) {
        Log::Error("Service GameSlotsService is null");
        co_return;
    }
    std::weak_ptr<char> alive = lifetime_;
    // The list may grow while a card binds: index it rather than hold its iterators.
    const auto& slots = slotsService_->AllSlots();
    for (size_t i = 0; i < slots.size(); ++i) {
        const IReadOnlyGameSlot& slot = *slots[i];
        auto card = MakeFilledCard();
        // The card is still owned by this coroutine while it binds. If the screen goes meanwhile,
        // the card is destroyed with the coroutine and never reaches the list.
        co_await card->Bind(slot);
        if (!alive.lock()) co_return;
        Subscribe(*card);
        slotsView_.push_back(card.get());
        scrollSnap_->AddPanel(std::move(card));
        NameCards();
        co_await NextFrame();
        if (!alive.lock()) co_return;
    }
    // With one slot and four places this adds three empty cards, each at 26. With more slots than
    // places it adds none.
    while (static_cast<int>(slotsView_.size() + emptySlotsView_.size()) < slotsCount_) {
        auto card = MakeEmptyCard();
        card->SetPrice(NextSlotPrice());
        emptySlotsView_.push_back(card.get());
        scrollSnap_->AddPanel(std::move(card));
        NameCards();
        co_await NextFrame();
        if (!alive.lock()) co_return;
    }
}

void GameSlotsUI::Clear() {
    // The handlers go before the panels whose card events they listen to, and the raw pointers are
    // dropped once their cards are gone.
    cardHandlers_.clear();
    while (scrollSnap_->PanelCount() > 0) scrollSnap_->RemoveLastPanel();
    slotsView_.clear();
    emptySlotsView_.clear();
}

Task<> GameSlotsUI::OnEmptySlotClicked() {
    // The price is read once, at the click, so the sum paid and any sum given back are the same.
    co_await BuyAndCreateAsync(NextSlotPrice());
}

Task<> GameSlotsUI::BuyAndCreateAsync(int price) {
    std::weak_ptr<char> alive = lifetime_;
    const Price cost(CurrencyType::SoulCurrency, price);
    // Stays true when there is no balance service, so the slot is then created without payment.
    bool paid = true;
    if (balanceService_) paid = co_await balanceService_->TryReduceBalance(cost);
    if (!alive.lock()) co_return;
    if (!paid) {
        // Declined or closed: nothing to say. Short of souls: the notice.
        if (balanceService_ && !balanceService_->CheckBalance(cost) && errorBuyConfirmation_) {
            errorBuyConfirmation_->NotifyAsync({}).Forget();
        }
        co_return;
    }
    // Counted after the payment wait and just before the create, so that growth of the list shows
    // whether a failed create still listed its slot.
    const size_t before = slotsService_ ? slotsService_->AllSlots().size() : 0;
    std::exception_ptr failure;
    try {
        co_await CreateSlot(kNewSlotName);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // No slot came of it: the souls go back. (A create whose store save failed has its slot.)
        const bool listed = slotsService_ && slotsService_->AllSlots().size() > before;
        // For example, with one slot and a price of 26: if the list still has one entry after the
        // failure, 26 souls return; if it has two, the slot exists and stays paid for.
        if (!listed && balanceService_ && price > 0) balanceService_->IncreaseBalance(cost);
        std::rethrow_exception(failure);
    }
}

Task<> GameSlotsUI::CreateSlot(std::string name) {
    if (!slotsService_) co_return;
    std::weak_ptr<char> alive = lifetime_;
    // Held to the end of the coroutine, so it also covers binding and placing the new card.
    auto blocker = Block();
    const size_t before = slotsService_->AllSlots().size();
    const IReadOnlyGameSlot* slot = nullptr;
    std::exception_ptr failure;
    try {
        slot = co_await slotsService_->CreateSlot(std::move(name), CurrentChapter());
    } catch (...) {
        // Kept for later because C++ forbids co_await in a catch block, and the card of a listed
        // slot still has to be bound.
        failure = std::current_exception();
    }
    if (!alive.lock()) co_return;
    // A create whose store save failed has listed its slot all the same, so it gets its card.
    if (failure && slotsService_->AllSlots().size() > before) slot = slotsService_->AllSlots().back().get();
    if (slot) {
        auto card = MakeFilledCard();
        GameSlotView& view = *card;
        co_await view.Bind(*slot);
        if (!alive.lock()) co_return;
        Subscribe(view);
        slotsView_.push_back(&view);
        // The view was just counted, so size minus one is the place right after the older filled
        // cards and before the first empty one.
        scrollSnap_->InsertPanel(static_cast<int>(slotsView_.size()) - 1, std::move(card));
        // The last panel is the last empty card, so the pointer and the panel go together. With
        // one filled and three empty cards, the insert makes five panels and this brings them back
        // to four. Without empty cards the list simply grows.
        if (!emptySlotsView_.empty()) {
            emptySlotsView_.pop_back();
            scrollSnap_->RemoveLastPanel();
        }
        // The filled count has risen, so the remaining offers change too: from 26 to 27 when the
        // second slot is made.
        for (auto* empty : emptySlotsView_) empty->SetPrice(NextSlotPrice());
        NameCards();
        scrollSnap_->GoTo(static_cast<int>(slotsView_.size()) - 1);
    }
    // Rethrown only after the card is in place, so BuyAndCreateAsync can decide about the refund.
    if (failure) std::rethrow_exception(failure);
}

Task<> GameSlotsUI::OnSaveClicked(GameSlotView* view) {
    std::weak_ptr<char> alive = lifetime_;
    if (saveConfirmation_) {
        bool yes = co_await saveConfirmation_->ConfirmAsync({});
        if (!yes || !alive.lock()) co_return;
    }
    const IReadOnlyGameSlot* slot = view->Slot();
    co_await SaveSlot(slot);
    if (!alive.lock() || !slot) co_return;
    // Binding again refreshes the chapter, progress, date and thumbnail from the slot just saved.
    co_await view->Bind(*slot);
}

Task<> GameSlotsUI::SaveSlot(const IReadOnlyGameSlot* slot) {
    auto blocker = Block();
    // A save requested while another is running is dropped, not queued.
    if (!slot || !slotsService_ || slotsService_->IsSaving()) co_return;
    co_await slotsService_->SaveSlot(*slot, CurrentChapter());
}

Task<> GameSlotsUI::OnLoadClicked(GameSlotView* view) {
    std::weak_ptr<char> alive = lifetime_;
    if (loadConfirmation_) {
        bool yes = co_await loadConfirmation_->ConfirmAsync({});
        if (!yes || !alive.lock()) co_return;
    }
    // The menu and this screen are hidden only after this wait, so an exception from the load
    // leaves both as they were.
    co_await LoadSlot(view->Slot());
    if (!alive.lock()) co_return;
    if (auto* ui = Engine::TryGetService<UIManager>()) {
        if (auto* menu = ui->GetUI(MainMenuUI::kName)) menu->Hide();
    }
    Hide();
}

Task<> GameSlotsUI::LoadSlot(const IReadOnlyGameSlot* slot) {
    auto blocker = Block();
    if (!slot || !slotsService_ || slotsService_->IsLoading()) co_return;
    co_await slotsService_->LoadSlot(*slot);
}

}  // namespace orvane
