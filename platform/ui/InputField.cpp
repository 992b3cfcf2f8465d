/*
 * Holds text under a character limit and reports changes to listeners. Both setters go through
 * SetText, which cuts first and compares afterwards, so typing past a full field raises nothing.
 * EndEdit raises its event whether or not the text changed.
 */
#include "platform/ui/InputField.h"

namespace orvane {

namespace {

// The first `limit` code points of `text`; a continuation byte never starts a character.
std::string CutToCharacters(std::string text, int limit) {
    if (limit <= 0) return text;
    int characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes have the form 10xxxxxx. With limit 1, the bytes C3 A9 61 are cut at
        // index 2, which keeps the two-byte character whole.
        bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && ++characters > limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

}  // namespace

void InputField::SetText(std::string text) {
    text = CutToCharacters(std::move(text), characterLimit_);
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged_.Raise(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    SetText(text_);
}

void InputField::EndEdit() { onEndEdit_.Raise(text_); }

std::string InputField::DumpLine() const { return "input " + Name() + ": " + text_ + InteractableSuffix(); }

}  // namespace orvane
