/*
 * Maps each click refusal to its name as a view of a string literal, which stays valid for the
 * whole run.
 */
#include "platform/ui/ClickRefusal.h"

namespace orvane {

std::string_view ToString(ClickRefusal refusal) {
    switch (refusal) {
        case ClickRefusal::None: return "None";
        case ClickRefusal::Inactive: return "Inactive";
        case ClickRefusal::NotInteractable: return "NotInteractable";
        case ClickRefusal::PassesThrough: return "PassesThrough";
        case ClickRefusal::Blocked: return "Blocked";
        case ClickRefusal::Covered: return "Covered";
    }
    // Only a value outside the enumerators gets here.
    return "?";
}

}  // namespace orvane
