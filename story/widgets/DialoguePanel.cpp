/*
 * Builds the dialogue panel and sees that the dialogue printer has one, now and whenever the
 * factory makes it again. The constructor installs the factory before asking for the printer, so a
 * newly made printer arrives with its panel; DestroyService undoes both.
 */
#include "story/widgets/DialoguePanel.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/TextPrinterManager.h"
#include "story/widgets/TitleAndSaveButton.h"

namespace orvane {

namespace {
// Looks the UI manager up at each call, so the factory holds no reference to this service.
std::unique_ptr<Canvas> PanelOnStack() {
    auto panel = DialoguePanel::Build();
    if (auto* ui = Engine::TryGetService<UIManager>()) ui->Stack().Add(*panel);
    return panel;
}
}  // namespace

DialoguePanel::DialoguePanel(TextPrinterManager& printers, UIManager& ui) : printers_(printers) {
    printers.SetActorFactory([](const std::string& id) {
        auto printer = std::make_unique<TextPrinterActor>(id);
        if (id == TextPrinterManager::kDialoguePrinter) printer->SetPanel(PanelOnStack());
        return printer;
    });
    auto& dialogue = printers.GetOrAddActor(TextPrinterManager::kDialoguePrinter);
    // A printer made before the factory was installed may have no panel. The check keeps one that
    // the factory has just equipped from getting a second.
    if (!dialogue.Panel()) {
        auto panel = Build();
        ui.Stack().Add(*panel);
        dialogue.SetPanel(std::move(panel));
    }
}

void DialoguePanel::DestroyService() {
    // The panels leave the stack while it is still there.
    printers_.SetActorFactory(nullptr);
    if (auto* dialogue = printers_.TryGetActor(TextPrinterManager::kDialoguePrinter)) dialogue->SetPanel(nullptr);
}

std::unique_ptr<Canvas> DialoguePanel::Build() {
    auto canvas = std::make_unique<Canvas>(kCanvasName, kSortingOrder);
    auto& box = canvas->AddChild<Image>("Panel");
    auto& author = box.AddChild<Label>(TextPrinterActor::kAuthorLabel);
    author.SetFontSize(46);
    // The result is dereferenced, so the literal must stay a parsable colour.
    author.SetColor(*Color::FromHex("#F2C66D"));
    auto& text = box.AddChild<Label>(TextPrinterActor::kTextLabel);
    text.SetFontSize(44);
    text.SetColor(Color::White());
    auto& bar = canvas->AddChild<Widget>(kTopBar);
    auto& exit = bar.AddChild<TitleAndSaveButton>(kExitButton);
    exit.AddChild<Label>("Caption", "Menu");
    // Starts inactive, so adding it to the stack does not show it.
    canvas->SetActive(false);
    return canvas;
}

}  // namespace orvane
