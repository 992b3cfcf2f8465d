#pragma once
// The dialogue printer's panel, the widget tree that shows the printer "Dialogue" in the script
// chapters: the box "Panel" with the speaker's name "author_panel" and the line "text_dialog", and
// the top bar "BarTopDialog" with the in-story way out "ExitBtn" (a TitleAndSaveButton). The
// text styles live on the labels, so whoever copies the printer's look finds them there.
//
// As a game service it gives the printer its panel, and every printer "Dialogue" made later (a
// reset or a load makes a new one) a new panel, each on the UI stack below every managed UI, so
// an open dialog stops taps on the bar.
#include <memory>

#include "platform/ui/Canvas.h"
#include "platform/vn/EngineService.h"

namespace orvane {

class TextPrinterManager;
class UIManager;

class DialoguePanel final : public EngineService {
public:
    static constexpr const char* kCanvasName = "Dialogue";
    static constexpr const char* kTopBar = "BarTopDialog";
    static constexpr const char* kExitButton = "ExitBtn";
    static constexpr int kSortingOrder = -100;

    DialoguePanel(TextPrinterManager& printers, UIManager& ui);
    void DestroyService() override;

    static std::unique_ptr<Canvas> Build();

private:
    TextPrinterManager& printers_;
};

}  // namespace orvane
