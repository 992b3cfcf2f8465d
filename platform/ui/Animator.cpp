/*
 * Records animator requests without playing anything. Each setter appends an entry to the shared
 * history and, except for triggers, also overwrites the current value that the getters report.
 * Repeating a call with the same value records it again. The history is therefore the full
 * sequence of requests, while the other fields hold only the latest ones.
 */
#include "platform/ui/Animator.h"

#include <fmt/format.h>

namespace orvane {

namespace {

std::string_view KindName(AnimatorCallKind kind) {
    switch (kind) {
        case AnimatorCallKind::Play: return "Play";
        case AnimatorCallKind::SetBool: return "SetBool";
        case AnimatorCallKind::SetInt: return "SetInt";
        case AnimatorCallKind::SetFloat: return "SetFloat";
        case AnimatorCallKind::SetTrigger: return "SetTrigger";
        case AnimatorCallKind::SetController: return "SetController";
    }
    // Reached only when kind holds a value outside the enumerators.
    return "?";
}

// Uses find rather than operator[], so reading a parameter that was never set adds no entry to the
// map. The maps compare with std::less<>, which lets find take a string_view without building a
// string.
template <class Map>
auto Read(const Map& map, std::string_view name) -> typename Map::mapped_type {
    auto it = map.find(name);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

std::string AnimatorCall::Describe() const {
    std::string line = fmt::format("{} {}", KindName(kind), name);
    // At most one of these three tests matches. Plays, controllers and triggers carry monostate,
    // so their line ends after the name.
    if (auto* b = std::get_if<bool>(&value)) line += *b ? "=true" : "=false";
    if (auto* i = std::get_if<int>(&value)) line += fmt::format("={}", *i);
    if (auto* f = std::get_if<float>(&value)) line += fmt::format("={}", *f);
    return line;
}

void Animator::Play(std::string state) {
    // The history takes its copy before the move below; in the other order it would record a
    // moved-from string.
    history_.push_back({AnimatorCallKind::Play, state, {}});
    state_ = std::move(state);
}

void Animator::SetController(std::string controller) {
    history_.push_back({AnimatorCallKind::SetController, controller, {}});
    controller_ = std::move(controller);
}

void Animator::SetBool(std::string name, bool value) {
    history_.push_back({AnimatorCallKind::SetBool, name, value});
    // Each value type has its own map, so a bool and an int of the same name do not overwrite each
    // other.
    bools_[std::move(name)] = value;
}

void Animator::SetInt(std::string name, int value) {
    history_.push_back({AnimatorCallKind::SetInt, name, value});
    ints_[std::move(name)] = value;
}

void Animator::SetFloat(std::string name, float value) {
    history_.push_back({AnimatorCallKind::SetFloat, name, value});
    floats_[std::move(name)] = value;
}

// A trigger leaves no parameter behind; the history is its only trace.
void Animator::SetTrigger(std::string name) { history_.push_back({AnimatorCallKind::SetTrigger, std::move(name), {}}); }

bool Animator::GetBool(std::string_view name) const { return Read(bools_, name); }
int Animator::GetInt(std::string_view name) const { return Read(ints_, name); }
float Animator::GetFloat(std::string_view name) const { return Read(floats_, name); }

std::vector<std::string> Animator::HistoryLines() const {
    std::vector<std::string> lines;
    for (auto& call : history_) lines.push_back(call.Describe());
    return lines;
}

}  // namespace orvane
