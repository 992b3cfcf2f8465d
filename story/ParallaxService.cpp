/*
 * Attaches a gyroscope component to the scene object of each configured background and switches
 * them together. InitializeAsync sends new and existing actors through the same AddParalaxActor.
 * The components belong to their objects; the service holds only Refs, and Gyroscopes passes over
 * those that no longer resolve.
 */
#include "story/ParallaxService.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/vn/Engine.h"
#include "platform/vn/actors/BackgroundManager.h"
#include "story/ParallaxConfiguration.h"

namespace orvane {

ParallaxService::ParallaxService(BackgroundManager& backgroundManager) : backgroundManager_(backgroundManager) {}

Task<> ParallaxService::InitializeAsync() {
    actorAdded_ = backgroundManager_.ActorAdded().Subscribe([this](const std::string& id) { AddParalaxActor(id); });
    // Backgrounds made before the service listened (a game save loaded early) count as added.
    for (auto* background : backgroundManager_.GetAllActors()) AddParalaxActor(background->Id());
    co_return;
}

void ParallaxService::AddParalaxActor(const std::string& name) {
    const auto& entries = Engine::GetConfiguration<ParallaxConfiguration>().paralaxSettings;
    // When two entries carry the same name, the first one is used.
    auto entry = std::find_if(entries.begin(), entries.end(), [&](const ParallaxSettings& s) { return s.NameObjectParalax == name; });
    if (entry == entries.end()) return;
    World* world = World::Current();
    if (!world) return;
    GameObject* object = world->Find(name, true);
    if (!object) {
        object = &world->CreateObject(name);
        world->DontDestroyOnLoad(*object);
    }
    // Makes repeated calls harmless: an actor added again keeps its one component and the settings
    // it first got.
    if (object->GetComponent<ParallaxGyroscope>()) return;
    auto& gyroscope = object->AddComponent<ParallaxGyroscope>();
    gyroscope.SetParallaxSettings(*entry);
    // A background added while the parallax is switched off starts disabled too, and the next
    // SetParalaxed(true) turns it on with the rest.
    gyroscope.SetEnabled(isParalaxed_);
    paralaxGyroscopes_.emplace_back(gyroscope);
}

void ParallaxService::SetParalaxed(bool on) {
    isParalaxed_ = on;
    for (auto* gyroscope : Gyroscopes()) gyroscope->SetEnabled(on);
}

std::vector<ParallaxGyroscope*> ParallaxService::Gyroscopes() const {
    std::vector<ParallaxGyroscope*> alive;
    for (const auto& ref : paralaxGyroscopes_) {
        if (auto* gyroscope = ref.Get()) alive.push_back(gyroscope);
    }
    return alive;
}

}  // namespace orvane
