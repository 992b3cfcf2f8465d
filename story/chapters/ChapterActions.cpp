/*
 * Runs the tap flows of bought chapters as static coroutines that depend on services and the
 * chapter, not on a card. A flow asks its question, takes any payment, changes the chapter state,
 * hides the menu and then starts or loads the story; an early exit before the state change leaves
 * progress as it was. Main chapters also pass the diary questionnaire, and side chapters apply the
 * date path once their script has started. The chapter is held by reference across the waits, so
 * it must outlive the flow.
 */
#include "story/chapters/ChapterActions.h"

#include "core/BalanceService.h"
#include "core/ConfirmationUI.h"
#include "monetization/InterstitialPacer.h"
#include "monetization/PopupService.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/UIManager.h"
#include "story/ChapterService.h"
#include "story/ChapterStateService.h"
#include "story/HistoryPathVariablesService.h"
#include "story/chapters/ConfirmationPanelWithCancel.h"
#include "wardrobe/diary/DiaryQuestionnaireGate.h"

namespace orvane {

namespace {
// Null when the UI manager is absent, the dialog is not registered or it has another type. The
// three cases log the same error, and the callers give up without changing anything.
template <class T>
T* FindDialog(const char* name) {
    auto* ui = Engine::TryGetService<UIManager>();
    auto* dialog = ui ? dynamic_cast<T*>(ui->GetUI(name)) : nullptr;
    if (!dialog) Log::Error(std::string("Failed to get ") + name);
    return dialog;
}

// An empty locale stands for a missing localization service.
std::string Locale() {
    auto* localization = Engine::TryGetService<LocalizationManager>();
    return localization ? localization->SelectedLocale() : std::string();
}

Task<> PassDiaryGate(const Chapter& chapter) { co_await DiaryQuestionnaireGate::TryShowAsync(chapter.ID, Locale()); }

void SaveGlobalState() { Engine::GetService<StateManager>().SaveGlobalAsync().Forget(); }

// Returns whether the price was paid. Callers must wait for true before they reset progress, as
// nothing here gives the payment back.
Task<bool> PayRestart() {
    bool paid = co_await Engine::GetService<BalanceService>().TryReduceBalance(ChapterActions::RestartPrice());
    if (!paid) {
        if (auto* popups = PopupService::Instance()) popups->ShowPopup(PopupType::RewardAds);
    }
    co_return paid;
}

Task<> ApplyDatePath() {
    if (auto* history = Engine::TryGetService<HistoryPathVariablesService>()) co_await history->ApplyDatePath();
}

// The story takes the screen: the menu the card was on goes.
void HideMenu() {
    auto* ui = Engine::TryGetService<UIManager>();
    // Does nothing when there is no UI manager or no title screen.
    if (auto* title = ui ? ui->GetTitleUI() : nullptr) title->Hide();
}

ChapterStateService& States() { return Engine::GetService<ChapterStateService>(); }
ChapterService& Chapters() { return Engine::GetService<ChapterService>(); }
}  // namespace

Task<> ChapterActions::StartMainAsync(const Chapter& chapter) {
    // A tap made while the questionnaire is open is dropped, so two flows do not run over each
    // other.
    if (DiaryQuestionnaireGate::IsShowing()) co_return;
    co_await PassDiaryGate(chapter);
    // Set only after the questionnaire is done, so the chapter keeps its former state while the
    // player is answering.
    States().SetChapterState(chapter, ChapterStateEnum::Playing);
    HideMenu();
    co_await Chapters().RestartChapter(chapter);
    // Chapters played in an external scene are not saved from here.
    if (!chapter.UsesExternalScene()) SaveGlobalState();
}

Task<> ChapterActions::StartSideAsync(const Chapter& chapter) {
    States().SetSideChapterState(chapter, ChapterStateEnum::Playing);
    HideMenu();
    co_await Chapters().RestartChapter(chapter.StartScript);
    // Applied after the restart and before the save, so the saved state includes what it changes.
    co_await ApplyDatePath();
    SaveGlobalState();
}

Task<> ChapterActions::ContinueOrRestartMainAsync(const Chapter& chapter) {
    if (DiaryQuestionnaireGate::IsShowing()) co_return;
    auto* dialog = FindDialog<ConfirmationPanelWithCancel>(kContinueDialog);
    if (!dialog) co_return;
    ConfirmationUI::Answer answer = co_await dialog->ConfirmWithCancelAsync("");
    // The dialog has three outcomes: dismissing it ends the flow, Yes continues the saved story,
    // and the remaining answer pays for a restart.
    if (answer == ConfirmationUI::Answer::Dismissed) co_return;
    if (answer == ConfirmationUI::Answer::Yes) {
        if (chapter.ID != kChapterWithoutAd) {
            // The result is ignored on purpose: the story goes on whether or not an ad was shown.
            // The chapter named by kChapterWithoutAd skips the attempt.
            bool shown = co_await InterstitialPacer::TryShowAsync(kContinuePlacement);
            (void)shown;
        }
        co_await PassDiaryGate(chapter);
        HideMenu();
        // Continuing loads the story without touching the chapter state, so this branch has
        // nothing to save.
        co_await Chapters().Load(chapter);
        co_return;
    }
    bool paid = co_await PayRestart();
    if (!paid) co_return;
    // Nothing is wiped until the payment went through. The progress reset comes before the state
    // change, so Playing is the last state written, and the script's save is deleted before the
    // chapter restarts.
    States().ResetProgressToChapter(chapter);
    Chapters().DeleteSave(chapter.StartScript);
    States().SetChapterState(chapter, ChapterStateEnum::Playing);
    co_await PassDiaryGate(chapter);
    HideMenu();
    co_await Chapters().RestartChapter(chapter);
    if (!chapter.UsesExternalScene()) SaveGlobalState();
}

Task<> ChapterActions::ContinueOrRestartSideAsync(const Chapter& chapter) {
    auto* dialog = FindDialog<ConfirmationPanelWithCancel>(kContinueDialog);
    if (!dialog) co_return;
    ConfirmationUI::Answer answer = co_await dialog->ConfirmWithCancelAsync("");
    if (answer == ConfirmationUI::Answer::Dismissed) co_return;
    if (answer == ConfirmationUI::Answer::Yes) {
        HideMenu();
        co_await Chapters().Load(chapter.StartScript);
        co_await ApplyDatePath();
        // Ends here, so continuing costs nothing and does not reach the restart below.
        co_return;
    }
    bool paid = co_await PayRestart();
    if (!paid) co_return;
    // A side restart sets this chapter's state alone; the progress reset of the main flow has no
    // counterpart here.
    States().SetSideChapterState(chapter, ChapterStateEnum::Playing);
    HideMenu();
    co_await Chapters().RestartChapter(chapter.StartScript);
    co_await ApplyDatePath();
    SaveGlobalState();
}

// The message is taken by value because the coroutine outlives the caller's string; it is then
// moved into the dialog.
Task<> ChapterActions::ReplayMainAsync(const Chapter& chapter, std::string message) {
    if (DiaryQuestionnaireGate::IsShowing()) co_return;
    auto* dialog = FindDialog<ConfirmationUI>(kReplayDialog);
    if (!dialog) co_return;
    bool confirmed = co_await dialog->ConfirmAsync(std::move(message));
    if (!confirmed) co_return;
    // Two consents are needed: the replay question above, then the payment. Refusing either leaves
    // the progress untouched.
    bool paid = co_await PayRestart();
    if (!paid) co_return;
    States().ResetProgressToChapter(chapter);
    States().SetChapterState(chapter, ChapterStateEnum::Playing);
    co_await PassDiaryGate(chapter);
    HideMenu();
    co_await Chapters().RestartChapter(chapter);
    // The reset progress is kept at once, as every other card action keeps its change.
    SaveGlobalState();
}

Task<> ChapterActions::ReplaySideAsync(const Chapter& chapter, std::string message) {
    auto* dialog = FindDialog<ConfirmationUI>(kReplayDialog);
    if (!dialog) co_return;
    bool confirmed = co_await dialog->ConfirmAsync(std::move(message));
    if (!confirmed) co_return;
    bool paid = co_await PayRestart();
    if (!paid) co_return;
    // Reached only after confirmation and payment; the date path is then applied again, as the
    // script starts from its beginning.
    States().SetSideChapterState(chapter, ChapterStateEnum::Playing);
    HideMenu();
    co_await Chapters().RestartChapter(chapter.StartScript);
    co_await ApplyDatePath();
    SaveGlobalState();
}

}  // namespace orvane
