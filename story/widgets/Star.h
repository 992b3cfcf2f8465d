#pragma once
// One star of a rating: a button that also hears the pointer come and go, and shows a lit or an
// unlit sprite.
#include <string>

#include "platform/tasks/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace orvane {

class Star final : public Button {
public:
    static constexpr const char* kEnableSprite = "UI/StarOn";
    static constexpr const char* kDisableSprite = "UI/StarOff";

    explicit Star(std::string name);

    Event<>& PointerClickEvent() { return OnClick(); }
    Event<>& PointerEnterEvent() { return pointerEnter_; }
    Event<>& PointerExitEvent() { return pointerExit_; }
    void PointerEnter() { pointerEnter_.Raise(); }
    void PointerExit() { pointerExit_.Raise(); }

    void LightUp() { image_->SetSpritePath(kEnableSprite); }
    void LightOff() { image_->SetSpritePath(kDisableSprite); }
    bool IsLit() const { return image_->SpritePath() == kEnableSprite; }

    // "button Name (lit)" or "(unlit)".
    std::string DumpLine() const override;

private:
    Image* image_;
    Event<> pointerEnter_;
    Event<> pointerExit_;
};

}  // namespace orvane
