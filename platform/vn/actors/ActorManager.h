#pragma once
// Keeps the actors of one kind by id, in the order they were added. The manager owns them;
// removing an actor ends its running animations. A game that needs its own actor class (fields
// kept in memory only) sets an actor factory.
//
// Saved state: {"actors": [actor state, ...]} in actor order. Loading replaces every actor.
// ActorAdded is raised with the id of each actor as it is added, by first use or by a load.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/tasks/Event.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/actors/JsonRead.h"

namespace orvane {

template <class TActor>
class ActorManager : public EngineService {
public:
    using ActorFactory = std::function<std::unique_ptr<TActor>(const std::string& id)>;

    TActor& GetOrAddActor(const std::string& id) {
        if (TActor* existing = TryGetActor(id)) return *existing;
        std::unique_ptr<TActor> actor = factory_ ? factory_(id) : nullptr;
        if (actor && actor->Id() != id) {
            Log::Error("The actor factory made '" + actor->Id() + "' when asked for '" + id + "'.");
            actor.reset();
        }
        if (!actor) actor = CreateActor(id);
        if (!actor) throw std::logic_error("No actor could be created for '" + id + "'.");
        TActor& added = *actor;
        actors_.push_back(std::move(actor));
        OnActorAdded(added);
        if (actorAdded_.HasSubscribers()) actorAdded_.Raise(std::string(added.Id()));
        return added;
    }

    TActor* TryGetActor(std::string_view id) const {
        auto it = Find(*this, id);
        return it == actors_.end() ? nullptr : it->get();
    }
    bool ActorExists(std::string_view id) const { return TryGetActor(id) != nullptr; }

    bool RemoveActor(std::string_view id) {
        auto it = Find(*this, id);
        if (it == actors_.end()) return false;
        // Out of the list first: an awaiter resumed by the actor's destruction sees it gone.
        std::unique_ptr<TActor> removed = std::move(*it);
        actors_.erase(it);
        return true;
    }

    void RemoveAllActors() {
        auto removed = std::move(actors_);
        actors_.clear();
    }

    std::vector<TActor*> GetAllActors() const {
        std::vector<TActor*> all;
        all.reserve(actors_.size());
        for (auto& actor : actors_) all.push_back(actor.get());
        return all;
    }

    void SetActorFactory(ActorFactory factory) { factory_ = std::move(factory); }

    Event<const std::string&>& ActorAdded() { return actorAdded_; }

    virtual nlohmann::json SaveState() const {
        nlohmann::json actors = nlohmann::json::array();
        for (auto& actor : actors_) actors.push_back(actor->SaveState());
        return {{"actors", std::move(actors)}};
    }

    virtual void LoadState(const nlohmann::json& state) {
        RemoveAllActors();
        const nlohmann::json* actors = JsonRead::Array(state, "actors");
        if (!actors) return;
        for (const auto& saved : *actors) {
            std::string id = JsonRead::String(saved, "id");
            if (id.empty()) {
                Log::Warning("A saved actor without an id is skipped.");
                continue;
            }
            GetOrAddActor(id).LoadState(saved);
        }
    }

    void ResetService() override { RemoveAllActors(); }

protected:
    // Runs for each new actor before ActorAdded is raised, whoever made it.
    virtual void OnActorAdded(TActor& /*actor*/) {}
    // Actors that need more than their id to be built come from an override of this.
    virtual std::unique_ptr<TActor> CreateActor(const std::string& id) {
        if constexpr (std::is_constructible_v<TActor, const std::string&>) {
            return std::make_unique<TActor>(id);
        } else {
            return nullptr;
        }
    }

private:
    template <class Self>
    static auto Find(Self& self, std::string_view id) {
        return std::find_if(self.actors_.begin(), self.actors_.end(),
                            [&](const auto& actor) { return actor->Id() == id; });
    }

    std::vector<std::unique_ptr<TActor>> actors_;
    ActorFactory factory_;
    Event<const std::string&> actorAdded_;
};

}  // namespace orvane
