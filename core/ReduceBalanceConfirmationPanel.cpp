/*
 * Builds the dialog that asks before souls are spent, and keeps its texts current. The constructor
 * creates the labels and buttons and hands the buttons to the base class; WriteTexts fills in the
 * localized texts at initialization, on a locale change and through the callback given to
 * AskAsync. The amount is written by that callback alone.
 */
#include "core/ReduceBalanceConfirmationPanel.h"

#include <functional>
#include <utility>

#include "core/LocalizationTextRecord.h"
#include "platform/vn/Engine.h"
#include "platform/vn/TextManager.h"

namespace orvane {

namespace {

// Drawn above the menus and chapter cards that ask, below the buy popups.
constexpr int kSortingOrder = 200;

// Used at construction, before any text service is asked, and again as fallbacks in WriteTexts.
constexpr const char* kQuestion = "Spend souls?";
constexpr const char* kAccept = "Yes";
constexpr const char* kDecline = "No";
constexpr const char* kClose = "Close";


void WriteCaption(Button& button, const std::string& text) {
    if (auto* caption = button.Find<Label>("Caption")) caption->SetText(text);
}

}  // namespace

ReduceBalanceConfirmationPanel::ReduceBalanceConfirmationPanel(std::string name)
    : AsyncConfirmationPanel(std::move(name)) {
    SetModal(true);
    SetSortingOrder(kSortingOrder);
    auto& panel = Root().AddChild<Widget>("Panel");
    question_ = &panel.AddChild<Label>("Question", kQuestion);
    souls_ = &panel.AddChild<Label>("Souls");
    accept_ = &AddCaptionedButton(panel, "Accept", kAccept);
    decline_ = &AddCaptionedButton(panel, "Decline", kDecline);
    close_ = &AddCaptionedButton(panel, "Close", kClose);
    ConnectButtons(accept_, decline_, close_);
}

Task<> ReduceBalanceConfirmationPanel::InitializeAsync() {
    WriteTexts();
    co_return;
}

void ReduceBalanceConfirmationPanel::OnLocaleChanged() { WriteTexts(); }

void ReduceBalanceConfirmationPanel::WriteTexts() {
    auto* text = Engine::TryGetService<TextManager>();
    // With no text service the default is returned directly, since Resolve needs the service to
    // look a record up.
    auto resolve = [text](const char* key, const char* fallback) {
        return text ? LocalizationTextRecord{kTextCategory, key, fallback}.Resolve(*text) : std::string(fallback);
    };
    question_->SetText(resolve("Question", kQuestion));
    WriteCaption(*accept_, resolve("Accept", kAccept));
    WriteCaption(*decline_, resolve("Decline", kDecline));
    WriteCaption(*close_, resolve("Close", kClose));
}

Task<AsyncConfirmationPanel::Result> ReduceBalanceConfirmationPanel::WaitConfirmAsync(int souls,
                                                                                     CancellationToken token) {
    // The amount is captured by value, because this call returns its task while the callback may
    // still be waiting to run. With 10 souls the label reads "10".
    std::function<void()> writeTexts = [this, souls] {
        WriteTexts();
        souls_->SetText(std::to_string(souls));
    };
    return AskAsync(std::move(writeTexts), std::move(token));
}

}  // namespace orvane
