/*
 * Keeps the selected index inside the option list. SetOptions and SetValue both go through
 * Constrain, but only SetValue raises the event. AddOptions skips it, since a longer list cannot
 * push the index out.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

namespace orvane {

int Dropdown::Constrain(int index) const {
    if (options_.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // With index 4 and three new options the index becomes 2.
    value_ = Constrain(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
}

void Dropdown::SetValue(int index) {
    int constrained = Constrain(index);
    if (constrained == value_) return;
    // Stored before the event, so a listener reading Value() sees the new index.
    value_ = constrained;
    onValueChanged_.Raise(value_);
}

std::string Dropdown::SelectedText() const {
    return options_.empty() ? std::string{} : options_[static_cast<size_t>(value_)];
}

std::string Dropdown::DumpLine() const { return "dropdown " + Name() + ": " + SelectedText() + InteractableSuffix(); }

}  // namespace orvane
