/*
 * Maps a path to a button factory and turns a choice into an initialized button. CreateButton()
 * tries the choice's own path, then the default path, and last a plain button, so its callers get
 * a button even for an unknown path.
 */
#include "platform/vn/actors/ChoiceButtonTemplates.h"

#include "platform/engine/Log.h"

namespace orvane {

namespace {
std::unique_ptr<ChoiceButton> MakePlainButton() { return std::make_unique<ChoiceButton>("ChoiceButton"); }
}  // namespace

ChoiceButtonTemplates::ChoiceButtonTemplates() { Register(ChoiceState::kDefaultButtonPath, MakePlainButton); }

void ChoiceButtonTemplates::Register(std::string path, Factory factory) {
    // Make() calls the stored factory unchecked, and calling an empty std::function throws, so an
    // empty one must not enter the map.
    if (!factory) {
        Log::Error("A choice button template without a factory is ignored: '" + path + "'.");
        return;
    }
    templates_[std::move(path)] = std::move(factory);
}

bool ChoiceButtonTemplates::Contains(const std::string& path) const { return templates_.count(path) != 0; }

std::unique_ptr<ChoiceButton> ChoiceButtonTemplates::Make(const std::string& path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second();
}

std::unique_ptr<ChoiceButton> ChoiceButtonTemplates::CreateButton(const ChoiceState& choice) const {
    const std::string path = choice.buttonPath.empty() ? ChoiceState::kDefaultButtonPath : choice.buttonPath;
    std::unique_ptr<ChoiceButton> button = Make(path);
    if (!button && path != ChoiceState::kDefaultButtonPath) {
        Log::Error("Choice button template '" + path + "' is not found; the default '" +
                   ChoiceState::kDefaultButtonPath + "' is used.");
        button = Make(ChoiceState::kDefaultButtonPath);
    }
    // Reached when the factory under the default path returns null: that entry can be replaced but
    // not removed.
    if (!button) button = MakePlainButton();
    button->Initialize(choice);
    return button;
}

}  // namespace orvane
