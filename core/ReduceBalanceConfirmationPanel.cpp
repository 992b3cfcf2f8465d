#include "core/ReduceBalanceConfirmationPanel.h"

#include <functional>
#include <utility>

namespace orvane {

namespace {

// Drawn above the menus and chapter cards that ask, below the buy popups.
constexpr int kSortingOrder = 200;

Button& AddButton(Widget& parent, const std::string& name, const std::string& caption) {
    auto& button = parent.AddChild<Button>(name);
    button.AddChild<Label>("Caption", caption);
    return button;
}

}  // namespace

ReduceBalanceConfirmationPanel::ReduceBalanceConfirmationPanel(std::string name)
    : AsyncConfirmationPanel(std::move(name)) {
    SetModal(true);
    SetSortingOrder(kSortingOrder);
    auto& panel = Root().AddChild<Widget>("Panel");
    panel.AddChild<Label>("Question", "Spend souls?");
    souls_ = &panel.AddChild<Label>("Souls");
    accept_ = &AddButton(panel, "Accept", "Yes");
    decline_ = &AddButton(panel, "Decline", "No");
    close_ = &AddButton(panel, "Close", "Close");
    ConnectButtons(accept_, decline_, close_);
}

Task<AsyncConfirmationPanel::Result> ReduceBalanceConfirmationPanel::WaitConfirmAsync(int souls,
                                                                                     CancellationToken token) {
    std::function<void()> writeSouls = [this, souls] { souls_->SetText(std::to_string(souls)); };
    return AskAsync(std::move(writeSouls), std::move(token));
}

}  // namespace orvane
