#pragma once
// Choice-button templates by path. The default path "UI/Buttons/Choice" makes a plain
// ChoiceButton until the game registers its own template there. A choice whose path has no
// template is shown with the default one, and the miss is logged as an error.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/vn/EngineService.h"
#include "platform/vn/actors/ChoiceButton.h"
#include "platform/vn/actors/ChoiceState.h"

namespace orvane {

class ChoiceButtonTemplates : public EngineService {
public:
    using Factory = std::function<std::unique_ptr<ChoiceButton>()>;

    ChoiceButtonTemplates();

    // Replaces a template registered under the same path.
    void Register(std::string path, Factory factory);
    bool Contains(const std::string& path) const;

    // A button from the choice's template, initialized with the choice.
    std::unique_ptr<ChoiceButton> CreateButton(const ChoiceState& choice) const;

private:
    std::unique_ptr<ChoiceButton> Make(const std::string& path) const;

    std::map<std::string, Factory> templates_;
};

}  // namespace orvane
