#pragma once
// The continue-or-restart dialog of a chapter in progress: Confirm continues, Cancel restarts
// (for a price), Close ends with nothing done. A question asked while it is open is dismissed at
// once, so a second tap on the card never reads as "restart".
#include <string>

#include "core/ConfirmationUI.h"

namespace orvane {

class ConfirmationPanelWithCancel final : public ConfirmationUI {
public:
    static constexpr const char* kDefaultName = "ConfirmationCurrentChapterWithPrice";

    explicit ConfirmationPanelWithCancel(std::string name = kDefaultName);

    // Whether the last question ended through Close (or was dismissed as busy).
    bool Closed() const { return closed_; }
    Task<Answer> ConfirmWithCancelAsync(std::string message);

private:
    bool closed_ = false;
};

}  // namespace orvane
