/*
 * Keeps an actor's visuals as current values that tweeners move. The Set methods stop the running
 * tween and write the final value at once. The Change methods update the flag or target first,
 * then return the tweener's task, whose callback moves the visual from where it stood at the call.
 * Appearance, opacity, position and tint each have their own tweener, so a move and a fade can
 * overlap. Loading goes through the Set methods, so a loaded actor is settled.
 */
#include "platform/vn/actors/Actor.h"

#include "platform/vn/actors/JsonRead.h"

namespace orvane {

namespace {
float Lerp(float from, float to, float t) { return from + (to - from) * t; }
}  // namespace

Actor::Actor(std::string id) : id_(std::move(id)) {}

void Actor::SetAppearance(std::string appearance) {
    // Stopped before the write, so the old run cannot move the transition away from 1 afterwards.
    appearanceTween_.Stop();
    appearance_ = std::move(appearance);
    appearanceTransition_ = 1;
}

Task<> Actor::ChangeAppearanceAsync(std::string appearance, double duration, AnimationToken token) {
    appearance_ = std::move(appearance);
    appearanceTransition_ = 0;
    // The callback holds a plain pointer to this actor, which stays valid because actors cannot be
    // copied or moved and the tweener is a member.
    return appearanceTween_.Run(duration, TimeKind::Scaled, [this](float t) { appearanceTransition_ = t; },
                                std::move(token));
}

void Actor::SetVisible(bool visible) {
    opacityTween_.Stop();
    visible_ = visible;
    opacity_ = visible ? 1.0f : 0.0f;
    OnOpacityChanged();
}

Task<> Actor::ChangeVisibilityAsync(bool visible, double duration, AnimationToken token) {
    visible_ = visible;
    // Starting from the current opacity keeps a reversed fade from jumping: hiding at 0.6 passes
    // 0.3 halfway.
    const float from = opacity_;
    const float to = visible ? 1.0f : 0.0f;
    return opacityTween_.Run(duration, TimeKind::Scaled, [this, from, to](float t) {
                                 opacity_ = Lerp(from, to, t);
                                 OnOpacityChanged();
                             },
                             std::move(token));
}

void Actor::SetPosition(Vector2 position) {
    positionTween_.Stop();
    // Both are set, because SaveState reads the target and Position() the current value.
    position_ = positionTarget_ = position;
}

Task<> Actor::ChangePositionAsync(Vector2 position, double duration, AnimationToken token) {
    const Vector2 from = position_;
    positionTarget_ = position;
    return positionTween_.Run(
        duration, TimeKind::Scaled,
        [this, from, position](float t) { position_ = {Lerp(from.x, position.x, t), Lerp(from.y, position.y, t)}; },
        std::move(token));
}

void Actor::SetTint(Color tint) {
    tintTween_.Stop();
    tint_ = tintTarget_ = tint;
}

Task<> Actor::ChangeTintAsync(Color tint, double duration, AnimationToken token) {
    const Color from = tint_;
    tintTarget_ = tint;
    return tintTween_.Run(
        duration, TimeKind::Scaled,
        [this, from, tint](float t) {
            tint_ = {Lerp(from.r, tint.r, t), Lerp(from.g, tint.g, t), Lerp(from.b, tint.b, t),
                     Lerp(from.a, tint.a, t)};
        },
        std::move(token));
}

void Actor::StopAnimations() {
    appearanceTween_.Stop();
    opacityTween_.Stop();
    positionTween_.Stop();
    tintTween_.Stop();
}

nlohmann::json Actor::SaveState() const {
    // The targets are saved, not the frames in between: a loaded actor stands where it was going.
    nlohmann::json extensions = nlohmann::json::object();
    for (const auto& [key, value] : extensions_) extensions[key] = value;
    return {
        {"id", id_},
        {"appearance", appearance_},
        {"visible", visible_},
        {"position", JsonRead::FromPosition(positionTarget_)},
        {"tint", tintTarget_.ToHex()},
        {"extensions", std::move(extensions)},
    };
}

void Actor::LoadState(const nlohmann::json& state) {
    StopAnimations();
    SetAppearance(JsonRead::String(state, "appearance"));
    SetVisible(JsonRead::Bool(state, "visible", false));
    SetPosition(JsonRead::Position(state, "position", kDefaultPosition));
    SetTint(JsonRead::HexColor(state, "tint", Color::White()));
    // Cleared first, so that fields missing from the saved state do not survive the load.
    extensions_.clear();
    if (auto* extensions = JsonRead::Object(state, "extensions")) {
        for (const auto& [key, value] : extensions->items()) extensions_[key] = value;
    }
}

}  // namespace orvane
