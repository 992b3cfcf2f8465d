#pragma once
// A text printer: an author panel (the speaker's id and the name shown for them), the text of the
// line and how much of it is revealed (0..1). The reveal runs at RevealSpeed() characters per
// second of unscaled time, so pausing the game's time does not stop the text.
//
// A printer may own a panel: the widget tree that shows it (the game builds it). The printer keeps
// the panel's label "author_panel" (the speaker's name, inactive for narration) and its label
// "text_dialog" (the whole line; front ends reveal it by RevealProgress) up to date, and the
// panel shows, at the printer's opacity, only while the printer is visible and has a line.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/tasks/Task.h"
#include "platform/ui/Canvas.h"
#include "platform/vn/actors/Actor.h"
#include "platform/vn/actors/AnimationToken.h"
#include "platform/vn/actors/Tweener.h"

namespace orvane {

class TextPrinterActor : public Actor {
public:
    static constexpr float kDefaultRevealSpeed = 40;
    static constexpr const char* kAuthorLabel = "author_panel";
    static constexpr const char* kTextLabel = "text_dialog";

    using Actor::Actor;

    const std::string& AuthorId() const { return authorId_; }
    const std::string& AuthorName() const { return authorName_; }
    void SetAuthor(std::string id, std::string displayName);

    const std::string& Text() const { return text_; }
    // Replaces the text and hides it again (progress 0); a running reveal ends.
    void SetText(std::string text);
    // Characters a reader sees (markup removed), counted in code points.
    size_t CharacterCount() const { return characterCount_; }

    float RevealProgress() const { return revealProgress_; }
    void SetRevealProgress(float progress);
    float RevealSpeed() const { return revealSpeed_; }
    // A speed of 0 or less reveals at once.
    void SetRevealSpeed(float charactersPerSecond) { revealSpeed_ = charactersPerSecond; }

    // Reveals the rest of the text. FinishReveal() or a completion request shows all at once.
    Task<> RevealAsync(AnimationToken token = {});
    void FinishReveal();
    bool IsRevealing() const { return revealTween_.IsRunning(); }

    // Null for a printer without a panel.
    Canvas* Panel() const { return panel_.get(); }
    void SetPanel(std::unique_ptr<Canvas> panel);

    nlohmann::json SaveState() const override;
    void LoadState(const nlohmann::json& state) override;

protected:
    void OnOpacityChanged() override { RefreshPanel(); }

private:
    void RefreshPanel();

    std::string authorId_;
    std::string authorName_;
    std::string text_;
    size_t characterCount_ = 0;
    float revealProgress_ = 0;
    float revealSpeed_ = kDefaultRevealSpeed;
    Tweener revealTween_;
    std::unique_ptr<Canvas> panel_;
};

}  // namespace orvane
