/*
 * Turns the chapter states into a column of cards and keeps it current while the owning screen is
 * visible. Showing the screen or a change of chapter states rebuilds the whole list; hiding the
 * screen empties it. Removed cards are retired at once but destroyed at the end of the frame,
 * because a rebuild can start inside a card's own code. The frame loop drives the cards' Tick
 * through OnLateUpdate, so the list registers with the loop and must leave it on destruction.
 */
#include "story/chapters/ChapterListUI.h"

#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/ui/WidgetRef.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/ManagedUI.h"
#include "platform/vn/TextManager.h"
#include "story/ChapterStateService.h"
#include "story/chapters/BuyChapterUI.h"
#include "story/chapters/BuySideChapterUI.h"
#include "story/chapters/ComingSoonChapterUI.h"
#include "story/chapters/CompletedChapterUI.h"
#include "story/chapters/CompletedSideChapterUI.h"
#include "story/chapters/LockChapterUI.h"
#include "story/chapters/PlayingChapterUI.h"
#include "story/chapters/UnlockChapterUI.h"

namespace orvane {

namespace {
// Skipped leaves out one chapter, while EndsList stops the list at that point. The distinction
// matters for side chapters; for a main chapter both end the list.
enum class Gate { Listed, Skipped, EndsList };

// Whether the selected locale has the chapter's script translated.
Gate TranslationGate(const Chapter& chapter, bool russian) {
    // Russian is listed without looking at the records.
    if (russian) return Gate::Listed;
    auto* text = Engine::TryGetService<TextManager>();
    const auto records = text ? text->GetRecords("Scripts/" + chapter.StartScript) : decltype(text->GetRecords("")){};
    // No records at all, or no text manager, means skipped; records whose first entry has an empty
    // first part end the list.
    if (records.empty()) return Gate::Skipped;
    if (records.front().first.empty()) return Gate::EndsList;
    return Gate::Listed;
}
}  // namespace

const Chapter& ChapterListUI::ComingSoonChapter() {
    // Static because the card keeps a pointer to its chapter; a local one would be gone after
    // rendering.
    static const Chapter chapter = [] {
        Chapter comingSoon;
        comingSoon.ID = "ComingSoon";
        comingSoon.Name = "Coming soon";
        comingSoon.Localization = {"Chapters", "ComingSoon.Number", "Coming soon", "ComingSoon.Title", "A new chapter"};
        return comingSoon;
    }();
    return chapter;
}

ChapterListUI::ChapterListUI(std::string name, ManagedUI& owner) : CanvasGroup(std::move(name)), owner_(owner) {
    container_ = &AddChild<Widget>("_container");
    visibility_ = owner_.VisibilityChanged().Subscribe([this](bool visible) {
        if (visible) RenderChapterList();
        else ClearList();
    });
    // The state service can be looked up only once the engine is ready, so an early list waits for
    // the event and drops that subscription when it fires.
    if (Engine::IsInitialized()) {
        Initialize();
    } else {
        initialized_ = Engine::InitializationFinished().Subscribe([this] {
            initialized_ = {};
            Initialize();
        });
    }
    if (auto* loop = FrameLoop::Current()) {
        loop->AddListener(this);
        // Remembered so that the destructor leaves the same loop it joined; without a current loop
        // the list is never ticked.
        tickingLoop_ = loop;
    }
}

ChapterListUI::~ChapterListUI() {
    // A loop that has already gone is no longer current, and is left alone.
    if (tickingLoop_ && FrameLoop::Current() == tickingLoop_) tickingLoop_->RemoveListener(this);
}

void ChapterListUI::Initialize() {
    chapterStateService_ = Engine::TryGetService<ChapterStateService>();
    if (!chapterStateService_) {
        Log::Error("ChapterStateService didn't get");
        return;
    }
    // Rendering returns early while the screen is hidden, so this subscription can stay on for the
    // list's whole life.
    statesChanged_ = chapterStateService_->ChapterStatesChangedEvent().Subscribe([this] { RenderChapterList(); });
}

bool ChapterListUI::IsShown() const { return owner_.IsVisible(); }

void ChapterListUI::ClearList() {
    while (container_->ChildCount() > 0) {
        // Cards are taken from the end, so the indexes of those still waiting do not shift.
        auto card = container_->DetachChild(container_->ChildAt(container_->ChildCount() - 1));
        if (auto* chapterCard = dynamic_cast<ChapterBaseUI*>(card.get())) chapterCard->Retire();
        // Kept alive on purpose. When BuyChapterUI::Tick buys its chapter, the rebuild arrives
        // here while that Tick is still running, and destroying the card now would pull the object
        // from under it.
        retired_.push_back(std::move(card));
    }
}

// By now the frame's card code has returned, so the retired cards can go.
void ChapterListUI::OnEndOfFrame() { retired_.clear(); }

std::vector<ChapterBaseUI*> ChapterListUI::Cards() const {
    std::vector<ChapterBaseUI*> cards;
    for (Widget* child : container_->Children()) {
        // Children that are not chapter cards are passed over.
        if (auto* card = dynamic_cast<ChapterBaseUI*>(child)) cards.push_back(card);
    }
    return cards;
}

void ChapterListUI::Add(std::unique_ptr<ChapterBaseUI> card, const Chapter& chapter) {
    // Bound first: a card whose bind fails never joins the list.
    card->Bind(chapter);
    container_->AddChild(std::move(card));
}

std::unique_ptr<ChapterBaseUI> ChapterListUI::MainCard(const Chapter& chapter, ChapterStateEnum state) {
    switch (state) {
        case ChapterStateEnum::Lock: return std::make_unique<LockChapterUI>();
        case ChapterStateEnum::Unlock:
            // Unlock splits by purchase: a bought chapter gets the card that starts it, an
            // unbought one the card that sells it. The sale cards check the same condition in
            // Bind, so the two must stay in step.
            if (chapterStateService_->IsChapterPurchased(chapter)) return std::make_unique<UnlockChapterUI>();
            return std::make_unique<BuyChapterUI>();
        case ChapterStateEnum::Playing: return std::make_unique<PlayingChapterUI>();
        case ChapterStateEnum::Completed: return std::make_unique<CompletedChapterUI>();
    }
    // Reached only by a value outside the four states; the throw is caught in RenderChapterList
    // and ends the list there.
    throw std::runtime_error("Unsupported chapter state");
}

std::unique_ptr<ChapterBaseUI> ChapterListUI::SideCard(const Chapter& chapter, ChapterStateEnum state) {
    switch (state) {
        // A locked side chapter has no card, and the caller must expect null; a locked main
        // chapter does get one.
        case ChapterStateEnum::Lock: return nullptr;
        case ChapterStateEnum::Unlock:
            if (chapterStateService_->IsChapterPurchased(chapter)) return std::make_unique<UnlockChapterUI>(true);
            return std::make_unique<BuySideChapterUI>();
        case ChapterStateEnum::Playing: return std::make_unique<PlayingChapterUI>(true);
        case ChapterStateEnum::Completed: return std::make_unique<CompletedSideChapterUI>();
    }
    throw std::runtime_error("Unsupported chapter state");
}

void ChapterListUI::RenderChapterList() {
    // Also covers a state service that was never found, in which case the list stays empty.
    if (!IsShown() || !chapterStateService_) return;
    ClearList();
    auto* localization = Engine::TryGetService<LocalizationManager>();
    const std::string locale = localization ? localization->SelectedLocale() : std::string();
    const bool russian = locale == "ru";
    // Passed to the coming-soon card alone: true for "ru" and "en", false for other locales.
    const bool timerLocale = russian || locale == "en";
    try {
        for (const Chapter* chapter : chapterStateService_->AllChapters()) {
            // The first main chapter without a translation ends the list, and the coming-soon card
            // is left out as well. Chapters with an external scene are not tested.
            if (!chapter->UsesExternalScene() && TranslationGate(*chapter, russian) != Gate::Listed) return;
            const auto state = chapterStateService_->GetChapterState(*chapter);
            Add(MainCard(*chapter, state), *chapter);
            // Side chapters appear under a main chapter only once it is completed.
            if (state != ChapterStateEnum::Completed) continue;
            for (const Chapter& side : chapter->SideChapters) {
                const Gate gate = TranslationGate(side, russian);
                if (gate == Gate::EndsList) return;
                // Just this side chapter is left out; its siblings are still tried.
                if (gate == Gate::Skipped) continue;
                auto card = SideCard(side, chapterStateService_->GetChapterState(side));
                if (card) Add(std::move(card), side);
            }
        }
        // Reached only when the loop ran through every chapter, so this card closes a complete
        // list.
        Add(std::make_unique<ComingSoonChapterUI>(timerLocale), ComingSoonChapter());
    } catch (const std::exception& error) {
        // The cards built so far stay.
        Log::Error(std::string("The chapter list stopped: ") + error.what());
    }
}

void ChapterListUI::OnLateUpdate() {
    if (!IsShown()) return;
    // Works on a copy of the card list, because a Tick that rebuilds would change the container in
    // the middle of the walk. Cards added by such a rebuild get their first Tick on the next pass.
    std::vector<WidgetRef<ChapterBaseUI>> cards;
    for (ChapterBaseUI* card : Cards()) cards.emplace_back(card);
    // A card may rebuild the list (a chapter opens), which takes the others away.
    for (auto& card : cards) {
        if (auto* alive = card.Get()) alive->Tick();
    }
}

}  // namespace orvane
