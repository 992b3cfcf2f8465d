/*
 * Reports picked choices to analytics. Install sets a factory that builds handlers with a panel
 * inside, and the panel listens to its handler's picks and sends the chapter and two of the
 * choice's extensions.
 */
#include "story/AnalyticChoiceHandlerPanel.h"

#include <memory>
#include <string>

#include "core/AnalyticService.h"
#include "platform/vn/Engine.h"
#include "platform/vn/actors/ChoiceHandlerManager.h"
#include "story/ChapterService.h"

namespace orvane {

namespace {

// A missing key or a value that is not a string gives an empty string.
std::string Extension(const ChoiceState& choice, const char* key) {
    auto found = choice.extensions.find(key);
    return found != choice.extensions.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A choice handler with its analytics panel on it.
class AnalyticChoiceHandler final : public ChoiceHandlerActor {
public:
    using ChoiceHandlerActor::ChoiceHandlerActor;

private:
    // Built after the base class and destroyed before it, so the handler it listens to is there
    // throughout.
    AnalyticChoiceHandlerPanel panel_{*this};
};

}  // namespace

AnalyticChoiceHandlerPanel::AnalyticChoiceHandlerPanel(ChoiceHandlerActor& handler) {
    picked_ = handler.ChoicePicked().Subscribe([this](const ChoiceState& choice) { OnChoiceClick(choice); });
}

void AnalyticChoiceHandlerPanel::OnChoiceClick(const ChoiceState& choice) {
    auto* analytics = Engine::TryGetService<AnalyticService>();
    if (!analytics) return;
    auto* chapters = Engine::TryGetService<ChapterService>();
    analytics->SendChoice(chapters ? chapters->Chapter() : std::string(), Extension(choice, "group"), Extension(choice, "analid"));
}

// The factory keeps references, so `handlers` and `templates` must outlive it and the id callbacks
// it hands out.
void AnalyticChoiceHandlerPanel::Install(ChoiceHandlerManager& handlers, const ChoiceButtonTemplates& templates) {
    handlers.SetActorFactory([&handlers, &templates](const std::string& id) -> std::unique_ptr<ChoiceHandlerActor> {
        return std::make_unique<AnalyticChoiceHandler>(id, templates, [&handlers] { return handlers.NewChoiceId(); });
    });
}

}  // namespace orvane
