#pragma once
// The screen of the story-graph player: speaker, dialogue, character sprites over a background,
// Next, three choice buttons (each with its label as first child) with their price labels, the
// exit button, the start cover, the recap and the end screen. The player in the chapter's scene
// drives it; it shows while that scene lives.
#include <array>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/vn/ManagedUI.h"

namespace orvane {

class ScenaraUI : public ManagedUI {
public:
    static constexpr const char* kName = "ScenaraUI";
    // The dialogue printer's top bar, once the chapter's look has copied it next to the exit button.
    static constexpr const char* kTopBar = "BarTopDialog";

    explicit ScenaraUI(std::string name = kName);

    Image& background;
    Widget& spritesAnchor;
    Label& characterName;
    Label& dialogue;
    Button& nextBtn;
    std::array<Button*, 3> choiceBtn;
    std::array<Label*, 3> choicePrice;
    Button& exitToMenuBtn;
    Widget& recap;
    Label& recapTitle;
    Label& recapBody;
    Button& recapContinue;
    Widget& endScreen;
    Button& menuBtn;
    Button& restartBtn;
    Widget& cover;

    // The label of a choice button (its first child).
    static Label& ButtonLabel(Button& button) { return static_cast<Label&>(button.ChildAt(0)); }
};

}  // namespace orvane
