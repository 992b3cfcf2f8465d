/*
 * Makes choice handlers that draw their choice ids from one shared counter, and saves, loads and
 * resets that counter together with the handlers.
 */
#include "platform/vn/actors/ChoiceHandlerManager.h"

#include <algorithm>

#include <fmt/format.h>

namespace orvane {

ChoiceHandlerManager::ChoiceHandlerManager(const ChoiceButtonTemplates& templates) : templates_(templates) {}

std::string ChoiceHandlerManager::NewChoiceId() {
    uint64_t n = nextChoiceId_++;
    // The two parts carry all 64 bits of n, so different counters give different ids: 26 gives
    // "00000000-0000-4000-8000-00000000001a".
    return fmt::format("{:08x}-0000-4000-8000-{:012x}", n >> 48, n & 0xFFFFFFFFFFFFull);
}

std::unique_ptr<ChoiceHandlerActor> ChoiceHandlerManager::CreateActor(const std::string& id) {
    return std::make_unique<ChoiceHandlerActor>(id, templates_, [this] { return NewChoiceId(); });
}

nlohmann::json ChoiceHandlerManager::SaveState() const {
    nlohmann::json state = ActorManager::SaveState();
    state["nextChoiceId"] = nextChoiceId_;
    return state;
}

void ChoiceHandlerManager::LoadState(const nlohmann::json& state) {
    auto saved = state.is_object() ? state.find("nextChoiceId") : state.end();
    // A missing, negative or fractional counter leaves the current one, and 0 becomes 1. It is set
    // before the actors load, so a choice saved without an id draws from the restored counter.
    if (saved != state.end() && saved->is_number_unsigned()) {
        nextChoiceId_ = std::max<uint64_t>(saved->get<uint64_t>(), 1);
    }
    ActorManager::LoadState(state);
}

void ChoiceHandlerManager::ResetService() {
    ActorManager::ResetService();
    nextChoiceId_ = 1;
}

}  // namespace orvane
