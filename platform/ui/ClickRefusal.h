#pragma once
// Why a click does not reach a widget; None when it does.
#include <string_view>

namespace orvane {

enum class ClickRefusal {
    None,
    Inactive,         // the widget or an ancestor is inactive
    NotInteractable,  // the widget, or a canvas group above it, is not interactable
    PassesThrough,    // a canvas group above it lets clicks through
    Blocked,          // the interaction blocker is held
    Covered,          // a modal canvas or a blocking panel lies over it
};

std::string_view ToString(ClickRefusal refusal);

}  // namespace orvane
