/*
 * Builds the whole widget tree in the constructor's initializer list and binds the public
 * references to its widgets. C++ initializes members in the order the header declares them, so a
 * container such as the recap or the end screen must be declared before the widgets placed inside
 * it.
 */
#include "storygraph/ScenaraUI.h"

#include <string>

namespace orvane {

namespace {
// The label is added first because ButtonLabel casts child 0 to Label without a check.
Button& LabelledButton(Widget& parent, const std::string& name) {
    auto& button = parent.AddChild<Button>(name);
    button.AddChild<Label>("Text");
    return button;
}
}  // namespace

ScenaraUI::ScenaraUI(std::string name)
    : ManagedUI(std::move(name)),
      background(Root().AddChild<Image>("Background")),
      spritesAnchor(Root().AddChild<Widget>("Sprites")),
      characterName(Root().AddChild<Label>("CharacterName")),
      dialogue(Root().AddChild<Label>("Dialogue")),
      nextBtn(Root().AddChild<Button>("NextBtn")),
      choiceBtn{&LabelledButton(Root(), "ChoiceBtn1"), &LabelledButton(Root(), "ChoiceBtn2"), &LabelledButton(Root(), "ChoiceBtn3")},
      choicePrice{&Root().AddChild<Label>("ChoicePrice1"), &Root().AddChild<Label>("ChoicePrice2"),
                  &Root().AddChild<Label>("ChoicePrice3")},
      exitToMenuBtn(LabelledButton(Root(), "ExitToMenuBtn")),
      recap(Root().AddChild<Widget>("Ch12Recap")),
      recapTitle(recap.AddChild<Label>("Title")),
      recapBody(recap.AddChild<Label>("Body")),
      recapContinue(LabelledButton(recap, "Bg")),
      endScreen(Root().AddChild<Widget>("EndScreen")),
      menuBtn(LabelledButton(endScreen, "MenuBtn")),
      restartBtn(LabelledButton(endScreen, "RestartBtn")),
      cover(Root().AddChild<Widget>("Ch12StartCover")) {
    // The styles the printer's look replaces live on the labels.
    characterName.SetFontSize(46);
    // The parsed colour is dereferenced unchecked, so the text must stay a valid hex colour.
    characterName.SetColor(*Color::FromHex("#F2C66D"));
    dialogue.SetFontSize(42);
    recap.SetActive(false);
    endScreen.SetActive(false);
    // Blocking is set while the cover is hidden, so it holds as soon as the cover is shown.
    cover.SetActive(false);
    cover.SetBlocking(true);
}

}  // namespace orvane
