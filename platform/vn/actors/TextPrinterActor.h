#pragma once
// A text printer: an author panel (the speaker's id and the name shown for them), the text of the
// line and how much of it is revealed (0..1). The reveal runs at RevealSpeed() characters per
// second of unscaled time, so pausing the game's time does not stop the text.
#include <cstddef>
#include <string>

#include "platform/tasks/Task.h"
#include "platform/vn/actors/Actor.h"
#include "platform/vn/actors/AnimationToken.h"
#include "platform/vn/actors/Tweener.h"

namespace orvane {

class TextPrinterActor : public Actor {
public:
    static constexpr float kDefaultRevealSpeed = 40;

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

    nlohmann::json SaveState() const override;
    void LoadState(const nlohmann::json& state) override;

private:
    std::string authorId_;
    std::string authorName_;
    std::string text_;
    size_t characterCount_ = 0;
    float revealProgress_ = 0;
    float revealSpeed_ = kDefaultRevealSpeed;
    Tweener revealTween_;
};

}  // namespace orvane
