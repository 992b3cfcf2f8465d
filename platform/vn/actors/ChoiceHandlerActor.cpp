/*
 * Holds the choices on offer in the order they were added, each tied to its button and to the
 * subscription that brings the button's pick back here. A click travels through the button's
 * Selected event to HandleChoice(), which empties the list and then raises ChoicePicked. Saving
 * writes the choices alone, and loading sends them through AddChoice() again, which makes their
 * buttons and subscriptions.
 */
#include "platform/vn/actors/ChoiceHandlerActor.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/vn/actors/JsonRead.h"

namespace orvane {

ChoiceHandlerActor::ChoiceHandlerActor(std::string id, const ChoiceButtonTemplates& templates, IdGenerator newId)
    : Actor(std::move(id)), templates_(templates), newId_(std::move(newId)) {}

const ChoiceState* ChoiceHandlerActor::AddChoice(ChoiceState choice) {
    if (choice.id.empty()) choice.id = newId_();
    if (TryGetChoice(choice.id)) {
        Log::Error("Choice '" + choice.id + "' is already on offer in handler '" + Id() + "'.");
        return nullptr;
    }
    Entry entry;
    // The factory's unique_ptr becomes a shared_ptr here, which is what makes weak_from_this()
    // work in the button's click handler. The choice is moved into the entry only after the button
    // has read it.
    entry.button = templates_.CreateButton(choice);
    entry.selected = entry.button->Selected().Subscribe([this](const std::string& picked) { HandleChoice(picked); });
    entry.choice = std::move(choice);
    entries_.push_back(std::move(entry));
    // Points into the vector, so a later add or removal can leave it dangling.
    return &entries_.back().choice;
}

bool ChoiceHandlerActor::RemoveChoice(std::string_view id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.choice.id == id; });
    if (it == entries_.end()) return false;
    // Moved out so that the button and its subscription are destroyed on return, once the list no
    // longer has the entry.
    Entry removed = std::move(*it);
    entries_.erase(it);
    return true;
}

void ChoiceHandlerActor::RemoveAllChoices() {
    auto removed = std::move(entries_);
    entries_.clear();
}

std::vector<ChoiceState> ChoiceHandlerActor::GetChoices() const {
    std::vector<ChoiceState> choices;
    choices.reserve(entries_.size());
    for (const auto& entry : entries_) choices.push_back(entry.choice);
    return choices;
}

const ChoiceState* ChoiceHandlerActor::TryGetChoice(std::string_view id) const {
    for (const auto& entry : entries_) {
        if (entry.choice.id == id) return &entry.choice;
    }
    return nullptr;
}

// The entries own the buttons, so these pointers hold only while the choices stay on offer.
std::vector<ChoiceButton*> ChoiceHandlerActor::Buttons() const {
    std::vector<ChoiceButton*> buttons;
    buttons.reserve(entries_.size());
    for (const auto& entry : entries_) buttons.push_back(entry.button.get());
    return buttons;
}

ChoiceButton* ChoiceHandlerActor::TryGetButton(std::string_view choiceId) const {
    for (const auto& entry : entries_) {
        if (entry.choice.id == choiceId) return entry.button.get();
    }
    return nullptr;
}

bool ChoiceHandlerActor::HandleChoice(std::string id) {
    const ChoiceState* found = TryGetChoice(id);
    if (!found) {
        Log::Warning("Choice '" + id + "' is not on offer in handler '" + Id() + "'.");
        return false;
    }
    // A copy, because found points into the entries that the next line removes.
    const ChoiceState picked = *found;
    // Cleared before the event, so choices a listener adds for the next step are kept and a
    // repeated pick of the same id finds nothing.
    RemoveAllChoices();
    // Last: a listener may remove this handler.
    choicePicked_.Raise(picked);
    return true;
}

nlohmann::json ChoiceHandlerActor::SaveState() const {
    nlohmann::json state = Actor::SaveState();
    nlohmann::json choices = nlohmann::json::array();
    for (const auto& entry : entries_) choices.push_back(entry.choice.ToJson());
    state["choices"] = std::move(choices);
    return state;
}

void ChoiceHandlerActor::LoadState(const nlohmann::json& state) {
    Actor::LoadState(state);
    // Must come before the adds: a saved choice whose id is still on offer would be refused as a
    // duplicate.
    RemoveAllChoices();
    if (auto* choices = JsonRead::Array(state, "choices")) {
        for (const auto& saved : *choices) AddChoice(ChoiceState::FromJson(saved));
    }
}

}  // namespace orvane
