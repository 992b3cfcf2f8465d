/*
 * Subscribes to its own click event, so the sound needs no wiring by the owner; the audio service
 * is looked up at each click.
 */
#include "story/widgets/SoundButtonDecorator.h"

#include "platform/vn/Engine.h"
#include "platform/vn/actors/AudioManager.h"

namespace orvane {

SoundButtonDecorator::SoundButtonDecorator(std::string name) : Button(std::move(name)) {
    click_ = OnClick().Subscribe([this] { PlaySound(); });
}

void SoundButtonDecorator::PlaySound() {
    if (auto* audio = Engine::TryGetService<AudioManager>()) audio->PlaySfx(kClickSound);
}

}  // namespace orvane
