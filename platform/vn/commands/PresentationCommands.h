#pragma once
// The engine's presentation commands: printed lines, characters, backgrounds, showing and
// hiding actors, animating them, and choices. Skipping makes every change instant.
#include "platform/vn/actors/AnimationToken.h"
#include "platform/vn/actors/ChoiceState.h"
#include "platform/vn/commands/Command.h"

namespace orvane {

class Actor;

// Base of the commands that change actors: a duration (`time:`) and the skip rule.
class ActorCommand : public Command {
public:
    DecimalParameter Duration{*this, "Duration", "time"};

protected:
    double DurationOr(double fallback) const;
    // Completion is requested at once while skipping, so changes land immediately.
    AnimationToken MakeToken(CancellationToken token);
    // Appearance (empty: kept), visibility, position and tint together, over the duration.
    Task<> ChangeActorAsync(Actor& actor, const std::string& appearance, bool visible, const DecimalListParameter& position,
                            const StringParameter& tint, CancellationToken token);
    // A character, a background or a printer with that id, or null.
    static Actor* FindActor(const std::string& id);

private:
    CancellationSource completion_;
};

// A printed line: `Author: text`, or `@print "text" author:Author printer:Name`.
class PrintText : public Command {
public:
    StringParameter Text{*this, "Text", "", Nameless};
    StringParameter Author{*this, "Author", "author"};
    StringParameter Printer{*this, "Printer", "printer"};
    BooleanParameter WaitForInput{*this, "WaitForInput", "waitInput"};
    Task<> ExecuteAsync(CancellationToken token) override;

protected:
    // The line's text in the selected locale.
    std::string ResolveText();
    CancellationSource completion_;
};

// `@char Tovren.Smile pos:20,50 visible:true tint:#ffffff time:0.5`.
class ModifyCharacter : public ActorCommand {
public:
    NamedStringParameter IdAndAppearance{*this, "IdAndAppearance", "", NamelessRequired};
    DecimalListParameter Position{*this, "Position", "pos"};
    BooleanParameter IsVisible{*this, "IsVisible", "visible"};
    StringParameter TintColor{*this, "TintColor", "tint"};
    StringParameter DisplayName{*this, "DisplayName", "name"};
    Task<> ExecuteAsync(CancellationToken token) override;
};

// `@back Corridor id:MainBackground pos:50,50 visible:true tint:#ffffff time:1`.
class ModifyBackground : public ActorCommand {
public:
    StringParameter Appearance{*this, "Appearance", "", Nameless};
    StringParameter Id{*this, "Id", "id"};
    DecimalListParameter Position{*this, "Position", "pos"};
    BooleanParameter IsVisible{*this, "IsVisible", "visible"};
    StringParameter TintColor{*this, "TintColor", "tint"};
    Task<> ExecuteAsync(CancellationToken token) override;
};

// `@show Tovren,Miral time:0.5` and `@hide ...`; `@hide` alone hides every character.
class ShowActors : public ActorCommand {
public:
    StringListParameter ActorIds{*this, "ActorIds", "", Nameless};
    Task<> ExecuteAsync(CancellationToken token) override;

protected:
    Task<> ChangeAll(bool visible, CancellationToken token);
};

class HideActors : public ShowActors {
public:
    Task<> ExecuteAsync(CancellationToken token) override;
};

// `@animate Tovren posX:20|50|80 posY:50 time:1|0.5 appearance:Smile|Sad`: key after key.
class AnimateActor : public ActorCommand {
public:
    StringParameter ActorId{*this, "ActorId", "", NamelessRequired};
    DecimalListParameter PositionX{*this, "PositionX", "posX"};
    DecimalListParameter PositionY{*this, "PositionY", "posY"};
    StringListParameter Appearances{*this, "Appearances", "appearance"};
    DecimalListParameter Durations{*this, "Durations", "durations"};
    Task<> ExecuteAsync(CancellationToken token) override;

protected:
    // The key frames of one actor, run one after the other.
    Task<> Animate(Actor& actor, CancellationToken token);
};

// `@choice "Summary" goto:.label set:"x = 1" button:UI/Buttons/Choice pos:10,20 handler:Default`.
// Consecutive choices form one menu: the last one that plays waits for the pick, even when skipping.
class AddChoice : public Command {
public:
    StringParameter ChoiceSummary{*this, "ChoiceSummary", "", Nameless};
    NamedStringParameter GotoPath{*this, "GotoPath", "goto"};
    StringParameter SetExpression{*this, "SetExpression", "set"};
    StringParameter ButtonPath{*this, "ButtonPath", "button"};
    DecimalListParameter ButtonPosition{*this, "ButtonPosition", "pos"};
    StringParameter HandlerId{*this, "HandlerId", "handler"};
    Task<> ExecuteAsync(CancellationToken token) override;

protected:
    // The choice record this line offers; the game adds its own fields in an override.
    virtual ChoiceState MakeChoice();
    // Whether a later line of the same menu will play (and so wait instead of this one).
    bool IsFollowedByAnotherChoice() const;
    // The same id every time the line plays, so a loaded game does not offer it twice.
    std::string ChoiceId() const;
};

}  // namespace orvane
