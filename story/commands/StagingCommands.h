#pragma once
// The game's staging around the dialogue: only the speaker stands on stage and the background
// slides to the speaker's side (`char ... backpos:left`, then every printed line), background pans
// to an edge (`animateBack`), and the relationship popups (`friendshipEffect`, `loveEffect`).
#include <optional>
#include <string>
#include <string_view>

#include "platform/vn/commands/PresentationCommands.h"

namespace orvane {

enum class BackgroundPositionEnum { Center = 0, Left = 1, Right = 2 };

// The main background's X (percent of the scene width) while a character at that position speaks:
// a character on the left moves the background right of the centre.
float BackgroundX(BackgroundPositionEnum position);

class ModifyCharacterOverride : public ModifyCharacter {
public:
    StringParameter BackgroundPosition{*this, "BackgroundPosition", "backpos"};
    Task<> ExecuteAsync(CancellationToken token) override;

    // left, right, center in any case; none for an empty or unknown text.
    static std::optional<BackgroundPositionEnum> ParseBackgroundPosition(std::string_view value);
    // The position this line assigns: Center without `backpos`; an unknown value is reported.
    std::optional<BackgroundPositionEnum> AssignedBackgroundPosition() const;
};

// A line with an author hides every other visible character; an author not on stage gets the
// background moved to their side and is shown, then the line prints. An author without a
// character prints as a plain line, with a warning.
class PrintTextOverride : public PrintText {
public:
    Task<> ExecuteAsync(CancellationToken token) override;
};

// `back` publishes the new background's filter first, then changes the background. A line that
// names no background keeps the filter in use.
class ModifyBackgroundOverride : public ModifyBackground {
public:
    Task<> ExecuteAsync(CancellationToken token) override;
};

// `@animateBack MainBackground side:left time:2`: pans the background to its left or right edge,
// to the centre, or (no side) through both edges back to the centre. The parallax is off while it
// runs and on again however it ends.
class AnimateBackgroundCommand : public AnimateActor {
public:
    StringParameter Side{*this, "Side", "side"};
    Task<> ExecuteAsync(CancellationToken token) override;

    // The X keyframes, "87|13|50" and the like, for a camera and a background texture in pixels.
    // A texture of no size gives "50", with a warning.
    static std::string Keyframes(int cameraWidth, int cameraHeight, int textureWidth, int textureHeight,
                                 const std::optional<std::string>& side);
};

// `@loveEffect Tovren count:-2 time:3`: the gain popup for a count above 0, the loss popup with
// the count's size otherwise; nothing while skipping or without the popup.
class RelationshipEffectCommand : public Command {
public:
    NamedStringParameter IdAndAppearance{*this, "IdAndAppearance", "", NamelessRequired};
    DecimalParameter Duration{*this, "Duration", "duration"};
    IntegerParameter Count{*this, "Count", "count"};
    Task<> ExecuteAsync(CancellationToken token) override;

protected:
    RelationshipEffectCommand(const char* gainUI, const char* lossUI) : gainUI_(gainUI), lossUI_(lossUI) {}

private:
    const char* gainUI_;
    const char* lossUI_;
};

class FriendshipEffectCommand final : public RelationshipEffectCommand {
public:
    FriendshipEffectCommand() : RelationshipEffectCommand("FriendshipEffectUI", "DecreaseFriendshipEffectUI") {}
};

class LoveEffectCommand final : public RelationshipEffectCommand {
public:
    LoveEffectCommand() : RelationshipEffectCommand("LoveEffectUI", "DecreaseLoveEffectUI") {}
};

void RegisterStagingCommands();

}  // namespace orvane
