/*
 * Holds one line, its speaker and its reveal progress, and mirrors the line and speaker into the
 * panel through RefreshPanel(). SetText() sets the progress back to 0, and RevealAsync() then
 * drives it to 1 with a tween. The other ways to change the progress stop that tween first, or its
 * next step would overwrite them. Progress is not pushed to the panel.
 */
#include "platform/vn/actors/TextPrinterActor.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"
#include "platform/vn/actors/JsonRead.h"

namespace orvane {

namespace {
size_t CountCodePoints(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // In UTF-8 a continuation byte has the form 10xxxxxx: "é" is C3 A9, and only C3 is
        // counted.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // continuation bytes do not start one
    }));
}
}  // namespace

void TextPrinterActor::SetAuthor(std::string id, std::string displayName) {
    authorId_ = std::move(id);
    authorName_ = std::move(displayName);
    RefreshPanel();
}

void TextPrinterActor::SetText(std::string text) {
    revealTween_.Stop();
    text_ = std::move(text);
    // Markup is left out of the count because the count sets how long the reveal takes; text_
    // keeps it for the label.
    characterCount_ = CountCodePoints(RichText::Strip(text_));
    revealProgress_ = 0;
    RefreshPanel();
}

void TextPrinterActor::SetRevealProgress(float progress) {
    revealTween_.Stop();
    revealProgress_ = std::clamp(progress, 0.0f, 1.0f);
}

Task<> TextPrinterActor::RevealAsync(AnimationToken token) {
    const float from = revealProgress_;
    double duration = 0;
    // Only the hidden part takes time: 80 characters from 0.25 at 40 per second take 0.75 * 80 /
    // 40 = 1.5 seconds.
    if (revealSpeed_ > 0) duration = (1.0 - from) * static_cast<double>(characterCount_) / revealSpeed_;
    return revealTween_.Run(duration, TimeKind::Unscaled,
                            [this, from](float t) { revealProgress_ = from + (1.0f - from) * t; }, std::move(token));
}

void TextPrinterActor::FinishReveal() {
    revealTween_.Stop();
    revealProgress_ = 1;
}

void TextPrinterActor::SetPanel(std::unique_ptr<Canvas> panel) {
    panel_ = std::move(panel);
    RefreshPanel();
}

void TextPrinterActor::RefreshPanel() {
    if (!panel_) return;
    if (auto* author = panel_->Find<Label>(kAuthorLabel)) {
        author->SetText(authorName_);
        author->SetActive(!authorName_.empty());
    }
    if (auto* text = panel_->Find<Label>(kTextLabel)) text->SetText(text_);
    // An empty line hides the whole panel, even while the printer is opaque.
    panel_->SetActive(Opacity() > 0 && !text_.empty());
    panel_->SetAlpha(Opacity());
}

nlohmann::json TextPrinterActor::SaveState() const {
    // The reveal speed is left out; the printer manager sets it on its printers.
    nlohmann::json state = Actor::SaveState();
    state["authorId"] = authorId_;
    state["authorName"] = authorName_;
    state["text"] = text_;
    state["revealProgress"] = revealProgress_;
    return state;
}

void TextPrinterActor::LoadState(const nlohmann::json& state) {
    Actor::LoadState(state);
    SetAuthor(JsonRead::String(state, "authorId"), JsonRead::String(state, "authorName"));
    SetText(JsonRead::String(state, "text"));
    // Must follow SetText(), which sets the progress to 0. A save without the field shows the
    // whole line.
    SetRevealProgress(JsonRead::Float(state, "revealProgress", 1));
}

}  // namespace orvane
