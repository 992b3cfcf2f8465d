#pragma once
// A line of text the player types. The character limit counts characters (UTF-8 code points),
// not bytes, so a name in any of the game's languages is cut between characters; 0 means none.
#include <string>

#include "platform/tasks/Event.h"
#include "platform/ui/Selectable.h"

namespace orvane {

class InputField : public Selectable {
public:
    using Selectable::Selectable;

    const std::string& Text() const { return text_; }
    // Cut to the limit; OnValueChanged is raised only when the kept text differs.
    void SetText(std::string text);
    int CharacterLimit() const { return characterLimit_; }
    // A negative limit counts as none. A lower limit cuts the current text.
    void SetCharacterLimit(int limit);

    // The player finished editing (pressed enter or left the field).
    void EndEdit();

    Event<std::string>& OnValueChanged() { return onValueChanged_; }
    Event<std::string>& OnEndEdit() { return onEndEdit_; }

    // "input Name: text", with " (not interactable)" when it is not.
    std::string DumpLine() const override;

private:
    std::string text_;
    int characterLimit_ = 0;
    Event<std::string> onValueChanged_;
    Event<std::string> onEndEdit_;
};

}  // namespace orvane
