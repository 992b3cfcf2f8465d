/*
 * Lists toggles through weak references, so one may be destroyed without leaving; dead entries are
 * skipped on reading and swept out on the next join or leave. Toggle itself turns the others off.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace orvane {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> alive;
    for (auto& ref : toggles_) {
        if (auto* toggle = ref.Get()) alive.push_back(toggle);
    }
    return alive;
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* toggle : Toggles()) {
        if (toggle->IsOn()) return toggle;
    }
    return nullptr;
}

// Does not look for duplicates; Toggle::SetGroup returns early for the group it is already in.
void ToggleGroup::Join(Toggle& toggle) {
    std::erase_if(toggles_, [](const WidgetRef<Toggle>& ref) { return !ref; });
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) {
    std::erase_if(toggles_, [&](const WidgetRef<Toggle>& ref) { return !ref || ref.Get() == &toggle; });
}

}  // namespace orvane
