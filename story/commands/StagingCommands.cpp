/*
 * Stages the dialogue by extending engine commands: each override does its own work and then
 * awaits the base command. The character command stores a background position on the actor; the
 * print command later reads it to decide where the background slides before that actor appears.
 * The background pan turns a side into X keyframes for the base animation, and the relationship
 * commands show a popup and wait for it. RegisterStagingCommands binds these to their script
 * aliases, along with the rating and congratulation commands.
 */
#include "story/commands/StagingCommands.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/tasks/WhenAll.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/BackgroundManager.h"
#include "platform/vn/actors/CameraManager.h"
#include "platform/vn/actors/CharacterManager.h"
#include "platform/vn/commands/CommandRegistry.h"
#include "story/BackgroundFiltersService.h"
#include "story/ParallaxService.h"
#include "story/RelationshipEffectUI.h"
#include "story/commands/CongratulationCommand.h"

namespace orvane {

namespace {

constexpr double kShowDuration = 0.35;

std::string Lower(std::string_view text) {
    std::string lowered(text);
    for (auto& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

}  // namespace

// The sides lie 22 either side of the centre; Center and any value outside the enum give 50.
float BackgroundX(BackgroundPositionEnum position) {
    switch (position) {
        case BackgroundPositionEnum::Left: return 72;
        case BackgroundPositionEnum::Right: return 28;
        case BackgroundPositionEnum::Center: break;
    }
    return 50;
}

std::optional<BackgroundPositionEnum> ModifyCharacterOverride::ParseBackgroundPosition(std::string_view value) {
    const std::string lowered = Lower(value);
    if (lowered == "left") return BackgroundPositionEnum::Left;
    if (lowered == "right") return BackgroundPositionEnum::Right;
    if (lowered == "center") return BackgroundPositionEnum::Center;
    return std::nullopt;
}

// No backpos gives Center, a known word gives its position, and anything else gives none. Only
// non-empty text is reported, and ExecuteAsync turns none into Center.
std::optional<BackgroundPositionEnum> ModifyCharacterOverride::AssignedBackgroundPosition() const {
    if (!BackgroundPosition.HasValue()) return BackgroundPositionEnum::Center;
    const std::string& value = BackgroundPosition.Value();
    auto parsed = ParseBackgroundPosition(value);
    if (!parsed && !value.empty()) ReportError("`" + value + "` is not a valid value for a character background position;");
    return parsed;
}

Task<> ModifyCharacterOverride::ExecuteAsync(CancellationToken token) {
    const auto position = AssignedBackgroundPosition().value_or(BackgroundPositionEnum::Center);
    // The character may have no actor yet, so one is added here to hold the position before the
    // base command runs.
    auto& actor = Engine::GetService<CharacterManager>().GetOrAddActor(IdAndAppearance.Value().name);
    actor.SetBackgroundPosition(static_cast<int>(position));
    co_await ModifyCharacter::ExecuteAsync(std::move(token));
}

Task<> PrintTextOverride::ExecuteAsync(CancellationToken token) {
    const std::string author = Author.Value();
    auto* characters = Engine::TryGetService<CharacterManager>();
    if (author.empty() || !characters) {
        co_await PrintText::ExecuteAsync(std::move(token));
        co_return;
    }
    CharacterActor* speaker = characters->TryGetActor(author);
    if (!speaker) {
        Log::Warning("No character '" + author + "' to stage for the line at " + Spot().ToString() + "; printed as it is");
        co_await PrintText::ExecuteAsync(std::move(token));
        co_return;
    }
    // The hides have zero duration and are awaited together, so the stage is clear before the
    // background moves or the speaker appears.
    std::vector<Task<>> hides;
    for (auto* other : characters->GetAllActors()) {
        if (other->Visible() && other->Id() != author) hides.push_back(other->ChangeVisibilityAsync(false, 0));
    }
    if (!hides.empty()) co_await WhenAll(std::move(hides));
    if (!speaker->Visible()) {
        // A skipped line makes the same changes with no duration, so the stage ends up the same.
        const double duration = Player().ShouldSkipCurrent() ? 0 : kShowDuration;
        if (auto* backgrounds = Engine::TryGetService<BackgroundManager>()) {
            auto& background = backgrounds->GetMainBackground();
            // Only x changes; y keeps its current value. The slide is awaited before the speaker
            // is shown, so the two run one after the other.
            Vector2 target = background.Position();
            target.x = BackgroundX(static_cast<BackgroundPositionEnum>(speaker->BackgroundPosition()));
            co_await background.ChangePositionAsync(target, duration);
        }
        co_await speaker->ChangeVisibilityAsync(true, duration);
    }
    co_await PrintText::ExecuteAsync(std::move(token));
}

Task<> ModifyBackgroundOverride::ExecuteAsync(CancellationToken token) {
    auto* filters = Engine::TryGetService<BackgroundFiltersService>();
    if (filters && Appearance.HasValue() && !Appearance.Value().empty()) filters->ApplyFilter(Appearance.Value());
    co_await ModifyBackground::ExecuteAsync(std::move(token));
}

// The texture is taken as scaled to 1.05 times the camera height. Half of the width that exceeds
// the camera, as a percent of the displayed width and rounded down, is how far each edge frame
// lies from 50. A 1000 by 1000 camera and a 2000 by 1000 texture give a width of 2100, an overhang
// of 1100 / 2 / 2100 = 26.19 percent, cut to 26, and so "76|24|50".
std::string AnimateBackgroundCommand::Keyframes(int cameraWidth, int cameraHeight, int textureWidth, int textureHeight,
                                                const std::optional<std::string>& side) {
    if (side && *side == "center") return "50";
    if (textureWidth <= 0 || textureHeight <= 0 || cameraHeight <= 0) {
        Log::Warning("The main background has no texture size to pan over; it goes to the centre");
        return "50";
    }
    const float displayed =
        static_cast<float>(cameraHeight) * 1.05f / static_cast<float>(textureHeight) * static_cast<float>(textureWidth);
    const int overhang =
        static_cast<int>(std::floor((displayed - static_cast<float>(cameraWidth)) * 0.5f * 100.0f / displayed));
    const std::string left = std::to_string(overhang + 50);
    const std::string right = std::to_string(50 - overhang);
    if (side && *side == "left") return left;
    if (side && *side == "right") return right;
    // Sides match exactly, in lower case; no side or any other text runs the whole pan.
    return left + "|" + right + "|50";
}

Task<> AnimateBackgroundCommand::ExecuteAsync(CancellationToken token) {
    // Back on however the pan ends: done, failed or cancelled.
    struct ParallaxOff {
        ParallaxOff() { Set(false); }
        ~ParallaxOff() { Set(true); }
        // Looks the service up on every call, so it may be missing, or go away while the pan runs.
        static void Set(bool on) {
            if (auto* parallax = Engine::TryGetService<ParallaxService>()) parallax->SetParalaxed(on);
        }
    } parallaxOff;
    auto* camera = Engine::TryGetService<CameraManager>();
    auto* backgrounds = Engine::TryGetService<BackgroundManager>();
    BackgroundActor* main = backgrounds ? backgrounds->TryGetActor(BackgroundManager::kMainBackgroundId) : nullptr;
    // A missing camera or background counts as size zero, which Keyframes answers with "50".
    const std::string frames = Keyframes(camera ? camera->PixelWidth() : 0, camera ? camera->PixelHeight() : 0,
                                         main ? main->TextureWidth() : 0, main ? main->TextureHeight() : 0, Side.Optional());
    std::vector<float> xs;
    // For "76|24|50", at runs through 0, 3 and 6. The last search finds no bar, min turns npos
    // into the length 8, and at becomes 9, which ends the loop.
    for (size_t at = 0; at <= frames.size();) {
        const size_t bar = std::min(frames.find('|', at), frames.size());
        xs.push_back(std::stof(frames.substr(at, bar - at)));
        at = bar + 1;
    }
    // Must be set before the base command runs; it replaces an X given on the line.
    PositionX.Set(std::move(xs));
    co_await AnimateActor::ExecuteAsync(std::move(token));
}

Task<> RelationshipEffectCommand::ExecuteAsync(CancellationToken token) {
    (void)token;
    if (Player().ShouldSkipCurrent()) co_return;
    auto* characters = Engine::TryGetService<CharacterManager>();
    const std::string& id = IdAndAppearance.Value().name;
    const std::string name = characters ? characters->GetDisplayName(id) : id;
    const float duration = Duration.ValueOr(3.0f);
    const int count = Count.ValueOr(1);
    auto* ui = Engine::TryGetService<UIManager>();
    // The sign picks the popup: -2 opens the loss one and shows 2. The cast gives null for a UI of
    // another type, and the command then ends at once.
    auto* popup = ui ? dynamic_cast<RelationshipEffectUI*>(ui->GetUI(count >= 1 ? gainUI_ : lossUI_)) : nullptr;
    if (!popup) co_return;
    co_await popup->ShowEffect(name, count >= 1 ? count : -count, duration);
}

void RegisterStagingCommands() {
    CommandRegistry::Register<ModifyCharacterOverride>("char", "ModifyCharacterOverride");
    CommandRegistry::Register<PrintTextOverride>("print", "PrintTextOverride");
    CommandRegistry::Register<ModifyBackgroundOverride>("back", "ModifyBackgroundOverride");
    CommandRegistry::Register<AnimateBackgroundCommand>("animateBack", "AnimateBackgroundCommand");
    CommandRegistry::Register<FriendshipEffectCommand>("friendshipEffect", "FriendshipEffectCommand");
    CommandRegistry::Register<LoveEffectCommand>("loveEffect", "LoveEffectCommand");
    CommandRegistry::Register<RatingCommand>("rating", "RatingCommand");
    CommandRegistry::Register<CongratulationCommand>("congratulation", "CongratulationCommand");
}

}  // namespace orvane
