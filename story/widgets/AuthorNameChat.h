#pragma once
// The author panel of a chat-style printer: the final line is "author: message", and setting the
// colour writes the author in that colour.
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"

namespace orvane {

class AuthorNameChat {
public:
    // Any label may be missing.
    AuthorNameChat(Label* finalText, Label* textMessage, Label* author)
        : finalText_(finalText), textMessage_(textMessage), author_(author) {}

    // The author's name; empty without an author label.
    std::string Text() const { return author_ ? author_->Text() : std::string(); }
    void SetText(const std::string& value);
    // Transparent black without an author label.
    Color TextColor() const { return author_ ? author_->GetColor() : Color::Clear(); }
    void SetTextColor(const Color& color);
    Label* TextComp() const { return author_; }

private:
    std::string MessageText() const { return textMessage_ ? textMessage_->Text() : std::string(); }

    Label* finalText_;
    Label* textMessage_;
    Label* author_;
};

}  // namespace orvane
