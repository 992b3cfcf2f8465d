#pragma once
// What every engine actor shares: an id, an appearance, visibility with an opacity that fades,
// a scene position (percent of the scene's width and height) and a tint. The flags change at
// once and the visuals follow over the duration; see Tweener for how runs end early.
// `Extensions()` carries the game's own fields on the actor; they are saved with it. Fields the
// game keeps in memory only belong on a subclass (see each manager's actor factory).
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Vector2.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Color.h"
#include "platform/vn/actors/AnimationToken.h"
#include "platform/vn/actors/Tweener.h"

namespace orvane {

class Actor {
public:
    static constexpr Vector2 kDefaultPosition{50, 50};

    explicit Actor(std::string id);
    virtual ~Actor() = default;
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    const std::string& Id() const { return id_; }

    const std::string& Appearance() const { return appearance_; }
    // How far the switch to the current appearance has got; 1 when settled.
    float AppearanceTransition() const { return appearanceTransition_; }
    void SetAppearance(std::string appearance);
    Task<> ChangeAppearanceAsync(std::string appearance, double duration, AnimationToken token = {});

    // The visibility asked for; Opacity() is where the fade has got.
    bool Visible() const { return visible_; }
    float Opacity() const { return opacity_; }
    void SetVisible(bool visible);
    Task<> ChangeVisibilityAsync(bool visible, double duration, AnimationToken token = {});

    Vector2 Position() const { return position_; }
    void SetPosition(Vector2 position);
    Task<> ChangePositionAsync(Vector2 position, double duration, AnimationToken token = {});

    Color Tint() const { return tint_; }
    void SetTint(Color tint);
    Task<> ChangeTintAsync(Color tint, double duration, AnimationToken token = {});

    std::map<std::string, nlohmann::json>& Extensions() { return extensions_; }
    const std::map<std::string, nlohmann::json>& Extensions() const { return extensions_; }

    // Ends every running change where it is.
    void StopAnimations();

    virtual nlohmann::json SaveState() const;
    // The id is not read back: the manager creates the actor under the saved id first.
    virtual void LoadState(const nlohmann::json& state);

protected:
    // After every change of Opacity(), tween frames included.
    virtual void OnOpacityChanged() {}

private:
    std::string id_;
    std::string appearance_;
    float appearanceTransition_ = 1;
    bool visible_ = false;
    float opacity_ = 0;
    Vector2 position_ = kDefaultPosition;
    Vector2 positionTarget_ = kDefaultPosition;
    Color tint_ = Color::White();
    Color tintTarget_ = Color::White();
    std::map<std::string, nlohmann::json> extensions_;
    Tweener appearanceTween_;
    Tweener opacityTween_;
    Tweener positionTween_;
    Tweener tintTween_;
};

}  // namespace orvane
