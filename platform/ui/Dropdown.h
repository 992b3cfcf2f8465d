#pragma once
// A choice among text options by index. OnValueChanged is raised only when SetValue changes the
// index; replacing the options keeps the index inside them without raising it.
#include <string>
#include <vector>

#include "platform/tasks/Event.h"
#include "platform/ui/Selectable.h"

namespace orvane {

class Dropdown : public Selectable {
public:
    using Selectable::Selectable;

    const std::vector<std::string>& Options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions() { SetOptions({}); }

    // 0 when there are no options.
    int Value() const { return value_; }
    // Kept within the options.
    void SetValue(int index);
    // The selected option's text; empty when there are no options.
    std::string SelectedText() const;
    Event<int>& OnValueChanged() { return onValueChanged_; }

    // "dropdown Name: selected text", with " (not interactable)" when it is not.
    std::string DumpLine() const override;

private:
    int Constrain(int index) const;

    std::vector<std::string> options_;
    int value_ = 0;
    Event<int> onValueChanged_;
};

}  // namespace orvane
