#include "story/widgets/AuthorNameChat.h"

namespace orvane {

void AuthorNameChat::SetText(const std::string& value) {
    if (author_) author_->SetText(value);
    if (!finalText_) return;
    finalText_->SetText(value.empty() ? MessageText() : Text() + ": " + MessageText());
}

void AuthorNameChat::SetTextColor(const Color& color) {
    if (author_) author_->SetColor(color);
    if (!finalText_) return;
    // Written even with an empty name: the coloured form always has the separator.
    finalText_->SetText("<color=#" + TextColor().ToHex() + ">" + Text() + "</color>: " + MessageText());
}

}  // namespace orvane
