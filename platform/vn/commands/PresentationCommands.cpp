/*
 * Carries out printing, actor changes, animation and choice menus as coroutines over the engine's
 * actor managers. Changes get an AnimationToken that pairs the caller's cancellation with a
 * completion source, already cancelled if the player is skipping. Actor commands find or add their
 * actor, collect the changes as tasks and await them together. Choice lines share the handler's
 * list: each adds its choice if absent, and the last one that will play waits for the pick, then
 * evaluates and jumps.
 */
#include "platform/vn/commands/PresentationCommands.h"

#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/tasks/WhenAll.h"
#include "platform/ui/Color.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/actors/BackgroundManager.h"
#include "platform/vn/actors/CharacterManager.h"
#include "platform/vn/actors/ChoiceHandlerManager.h"
#include "platform/vn/actors/TextPrinterManager.h"

namespace orvane {

namespace {
constexpr double kDefaultDuration = 0.35;

// Axes that are not given keep their value from `current`: `pos:20` on (50, 60) gives (20, 60).
// Values after the second are ignored.
Vector2 PositionFrom(const std::vector<float>& values, Vector2 current) {
    if (!values.empty()) current.x = values[0];
    if (values.size() > 1) current.y = values[1];
    return current;
}

// Text that Color::FromHex cannot read throws, so a bad tint fails the command instead of being
// dropped.
Color ParseTint(const std::string& text) {
    auto color = Color::FromHex(text);
    if (!color) throw std::invalid_argument("'" + text + "' is not a colour");
    return *color;
}
}  // namespace

double ActorCommand::DurationOr(double fallback) const {
    return Duration.HasValue() ? Duration.Value() : fallback;
}

// Replaces completion_, so a command calls it once per run and shares the token among all its
// changes.
AnimationToken ActorCommand::MakeToken(CancellationToken token) {
    completion_ = CancellationSource();
    if (Player().ShouldSkipCurrent()) completion_.Cancel();
    return AnimationToken(std::move(token), completion_.Token());
}

// The order decides between equal ids: characters win over backgrounds, and backgrounds over
// printers. A service that is not found is passed over.
Actor* ActorCommand::FindActor(const std::string& id) {
    if (auto* characters = Engine::TryGetService<CharacterManager>()) {
        if (auto* actor = characters->TryGetActor(id)) return actor;
    }
    if (auto* backgrounds = Engine::TryGetService<BackgroundManager>()) {
        if (id == BackgroundManager::kMainBackgroundId) return &backgrounds->GetMainBackground();
        if (auto* actor = backgrounds->TryGetActor(id)) return actor;
    }
    if (auto* printers = Engine::TryGetService<TextPrinterManager>()) {
        if (auto* actor = printers->TryGetActor(id)) return actor;
    }
    return nullptr;
}

std::string PrintText::ResolveText() { return Player().LocalizeText(*this, Text.Value()); }

Task<> PrintText::ExecuteAsync(CancellationToken token) {
    auto& player = Player();
    auto& printers = Engine::GetService<TextPrinterManager>();
    completion_ = CancellationSource();
    // Read once, before printing: a line that began while skipping does not wait for input, even
    // if skipping has ended by then.
    const bool skipping = player.ShouldSkipCurrent();
    if (skipping) completion_.Cancel();
    AnimationToken animation(token, completion_.Token());
    auto text = ResolveText();
    if (Printer.HasValue()) {
        co_await printers.PrintOnAsync(Printer.Value(), Author.Value(), std::move(text), animation);
    } else {
        co_await printers.PrintAsync(Author.Value(), std::move(text), animation);
    }
    if (skipping || !WaitForInput.ValueOr(true)) co_return;
    co_await player.WaitForContinueAsync(token);
}

Task<> ActorCommand::ChangeActorAsync(Actor& actor, const std::string& appearance, bool visible,
                                      const DecimalListParameter& position, const StringParameter& tint,
                                      CancellationToken token) {
    auto animation = MakeToken(token);
    const double duration = DurationOr(kDefaultDuration);
    std::vector<Task<>> changes;
    if (!appearance.empty()) changes.push_back(actor.ChangeAppearanceAsync(appearance, duration, animation));
    changes.push_back(actor.ChangeVisibilityAsync(visible, duration, animation));
    if (position.HasValue()) {
        // The actor's current position fills in an axis left out of `pos:`.
        changes.push_back(actor.ChangePositionAsync(PositionFrom(position.Value(), actor.Position()), duration, animation));
    }
    if (tint.HasValue()) changes.push_back(actor.ChangeTintAsync(ParseTint(tint.Value()), duration, animation));
    co_await WhenAll(std::move(changes));
}

Task<> ModifyCharacter::ExecuteAsync(CancellationToken token) {
    const auto& named = IdAndAppearance.Value();
    auto& actor = Engine::GetService<CharacterManager>().GetOrAddActor(named.name);
    if (DisplayName.HasValue()) actor.SetDisplayName(DisplayName.Value());
    // `@char Tovren` has no appearance part, so an empty one is passed and the look is kept.
    // Without `visible:` the character is shown.
    co_await ChangeActorAsync(actor, named.value.value_or(""), IsVisible.ValueOr(true), Position, TintColor, token);
}

Task<> ModifyBackground::ExecuteAsync(CancellationToken token) {
    auto& backgrounds = Engine::GetService<BackgroundManager>();
    // Leaving out `id:` and naming the main background's id lead to the same actor.
    auto& actor = Id.HasValue() && Id.Value() != BackgroundManager::kMainBackgroundId ? backgrounds.GetOrAddActor(Id.Value())
                                                                                   : backgrounds.GetMainBackground();
    co_await ChangeActorAsync(actor, Appearance.Value(), IsVisible.ValueOr(true), Position, TintColor, token);
}

Task<> ShowActors::ChangeAll(bool visible, CancellationToken token) {
    auto animation = MakeToken(token);
    const double duration = DurationOr(kDefaultDuration);
    std::vector<Task<>> changes;
    // Without ids the change goes to characters only; backgrounds and printers must be named.
    if (!ActorIds.HasValue()) {
        if (auto* characters = Engine::TryGetService<CharacterManager>()) {
            for (auto* actor : characters->GetAllActors()) changes.push_back(actor->ChangeVisibilityAsync(visible, duration, animation));
        }
    }
    for (const auto& id : ActorIds.Value()) {
        auto* actor = FindActor(id);
        if (!actor) {
            // An unknown id is reported and skipped, so the other actors in the list still change.
            ReportError("No actor '" + id + "' to " + (visible ? "show" : "hide"));
            continue;
        }
        changes.push_back(actor->ChangeVisibilityAsync(visible, duration, animation));
    }
    co_await WhenAll(std::move(changes));
}

Task<> ShowActors::ExecuteAsync(CancellationToken token) { co_await ChangeAll(true, token); }

Task<> HideActors::ExecuteAsync(CancellationToken token) { co_await ChangeAll(false, token); }

Task<> AnimateActor::Animate(Actor& actor, CancellationToken token) {
    auto animation = MakeToken(token);
    const auto& xs = PositionX.Value();
    const auto& ys = PositionY.Value();
    const auto& appearances = Appearances.Value();
    const auto& durations = Durations.Value();
    // The longest list sets the number of keys, and durations add none: `posX:20|50|80 posY:50`
    // gives max(3, 1, 0, 1) = 3.
    const size_t keys = std::max({xs.size(), ys.size(), appearances.size(), size_t{1}});
    for (size_t key = 0; key < keys; ++key) {
        // Keys beyond the durations list fall back to `time:`, then to 0.35.
        double duration = key < durations.size() ? durations[key] : DurationOr(kDefaultDuration);
        std::vector<Task<>> changes;
        // Read again for each key, so an axis without a value stays where the actor is by then.
        Vector2 target = actor.Position();
        if (key < xs.size()) target.x = xs[key];
        if (key < ys.size()) target.y = ys[key];
        if (key < xs.size() || key < ys.size()) changes.push_back(actor.ChangePositionAsync(target, duration, animation));
        if (key < appearances.size() && !appearances[key].empty()) {
            changes.push_back(actor.ChangeAppearanceAsync(appearances[key], duration, animation));
        }
        // Awaited inside the loop, so the next key starts only when this one has finished.
        co_await WhenAll(std::move(changes));
    }
}

Task<> AnimateActor::ExecuteAsync(CancellationToken token) {
    auto* actor = FindActor(ActorId.Value());
    // Throws where ChangeAll would report and go on, since nothing is left to do without the
    // actor.
    if (!actor) throw std::runtime_error("No actor '" + ActorId.Value() + "' to animate");
    co_await Animate(*actor, token);
}

// The index counts entries of Lines(), not lines of the file: index 12 of CH1 gives `CH1:12`.
std::string AddChoice::ChoiceId() const { return Spot().script + ":" + std::to_string(Spot().lineIndex); }

ChoiceState AddChoice::MakeChoice() {
    ChoiceState choice;
    choice.id = ChoiceId();
    choice.summary = Player().LocalizeText(*this, ChoiceSummary.Value());
    if (ButtonPath.HasValue()) choice.buttonPath = ButtonPath.Value();
    if (ButtonPosition.HasValue()) choice.buttonPosition = PositionFrom(ButtonPosition.Value(), Vector2{});
    choice.onSelectScript = SetExpression.Value();
    if (GotoPath.HasValue()) {
        choice.gotoScript = GotoPath.Value().name;
        // `goto:.label` leaves gotoScript empty and sets only gotoLabel; `goto:CH2` does the
        // reverse.
        choice.gotoLabel = GotoPath.Value().value.value_or("");
    }
    return choice;
}

bool AddChoice::IsFollowedByAnotherChoice() const {
    auto& player = Player();
    const auto lines = player.PlayedScript()->Lines();
    for (size_t next = Spot().lineIndex + 1; next < lines.size(); ++next) {
        const ScriptLine& line = lines[next];
        // This command's own alias and plain `choice` can mix in one menu; any other line ends it.
        if (!line.IsCommand(Alias()) && !line.IsCommand("choice")) return false;
        const ScriptArgument* condition = line.FindParameter("if");
        if (!condition) return true;
        PlaybackSpot where{Spot().script, next, line.number};
        if (player.Evaluate(condition->Text(), where).ToBool()) return true;
    }
    return false;
}

Task<> AddChoice::ExecuteAsync(CancellationToken token) {
    auto& handlers = Engine::GetService<ChoiceHandlerManager>();
    auto& handler = HandlerId.HasValue() ? handlers.GetOrAddActor(HandlerId.Value()) : handlers.DefaultHandler();
    const auto id = ChoiceId();
    bool offered = false;
    // The handler may already hold this line's choice, so it is matched by id before adding.
    for (const auto& choice : handler.GetChoices()) offered = offered || choice.id == id;
    if (!offered) handler.AddChoice(MakeChoice());
    if (IsFollowedByAnotherChoice()) co_return;

    auto& player = Player();
    // Shared with the callback, which holds its own copy of the pointer.
    auto picked = std::make_shared<CompletionSource<ChoiceState>>();
    auto subscription = handler.ChoicePicked().Subscribe([picked](const ChoiceState& choice) { picked->TrySetResult(choice); });
    ChoiceState choice = co_await picked->Wait(token);
    subscription.Reset();
    // `set` runs before the jump, so the target already sees the new values. It is evaluated at
    // this line's spot, whichever choice was picked.
    if (!choice.onSelectScript.empty()) player.Evaluate(choice.onSelectScript, Spot());
    // Either part is enough to jump; with both empty, play goes on after the menu.
    if (!choice.gotoScript.empty() || !choice.gotoLabel.empty()) player.JumpToLabel(choice.gotoScript, choice.gotoLabel);
}

}  // namespace orvane
