/*
 * Turns the player's intent into calls on the engine's services, looked up afresh on each call, so
 * that a missing service is passed over or makes the action return false. Continue works on the
 * text printer, the input manager and the script player. Choose goes through the default choice
 * handler, and Back through the visible UIs and then the title UI.
 */
#include "app/desktop/PlayerActions.h"

#include "platform/ui/Button.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/ChoiceHandlerManager.h"
#include "platform/vn/actors/InputManager.h"
#include "platform/vn/actors/TextPrinterManager.h"

namespace orvane {

bool PlayerActions::Continue() {
    auto* input = Engine::TryGetService<InputManager>();
    if (input && !input->ProcessInput()) return false;
    if (auto* printers = Engine::TryGetService<TextPrinterManager>()) {
        TextPrinterActor* printer = printers->TryGetActor(printers->DefaultPrinterName());
        if (printer && printer->IsRevealing()) {
            // Finishing the reveal uses up this press; going on to the next line takes another.
            printer->FinishReveal();
            return true;
        }
    }
    // Whoever waits for the player hears it: commands through the input manager, the script
    // player's line waits directly. The first may already have let the player go on.
    auto* player = Engine::TryGetService<ScriptPlayer>();
    // Asked before anything continues, since the calls below can change both answers.
    bool waited = (player && player->IsWaitingForInput()) || (input && input->ContinueRequested().HasSubscribers());
    if (input) input->Continue();
    // Asked again, so that a player already released by the input manager is not continued twice.
    if (player && player->IsWaitingForInput()) player->Continue();
    return waited;
}

bool PlayerActions::Choose(size_t number) {
    auto* handlers = Engine::TryGetService<ChoiceHandlerManager>();
    // Choices count from 1, so 0 is turned away before the subtraction below can wrap round.
    if (!handlers || number == 0) return false;
    ChoiceHandlerActor* handler = handlers->TryGetActor(ChoiceHandlerManager::kDefaultHandler);
    if (!handler) return false;
    auto choices = handler->GetChoices();
    if (number > choices.size()) return false;
    const std::string id = choices[number - 1].id;
    if (ChoiceButton* button = handler->TryGetButton(id)) return button->Click();
    return handler->HandleChoice(id);
}

bool PlayerActions::Back() {
    auto* ui = Engine::TryGetService<UIManager>();
    if (!ui) return false;
    auto visible = ui->GetVisibleUIs();
    // Walks from the back of the list, so the last modal UI is handled first; UIs that are not
    // modal are skipped.
    for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
        ManagedUI* top = *it;
        if (!top->IsModal()) continue;
        for (const char* name : {"Close", "Cancel"}) {
            // A clickable Close wins over Cancel; with neither, the UI is hidden directly.
            if (auto* button = top->Root().Find<Button>(name); button && button->IsClickable()) return button->Click();
        }
        top->Hide();
        return true;
    }
    ManagedUI* menu = ui->GetTitleUI();
    if (!menu) return false;
    if (menu->IsVisible()) {
        menu->Hide();
        return true;
    }
    auto* player = Engine::TryGetService<ScriptPlayer>();
    if (!player || !player->IsPlaying()) return false;
    menu->Show();
    return true;
}

}  // namespace orvane
