/*
 * Prints lines on named printers and gives them one common reveal speed. PrintOnAsync() finds or
 * creates the printer, shows it, fills in author and text, raises LinePrinted and only then starts
 * the reveal. The default printer's name is saved with the game state, while the speed is saved
 * with the settings, so a game load or a reset keeps the reader's speed.
 */
#include "platform/vn/actors/TextPrinterManager.h"

#include <algorithm>
#include <cmath>

#include "platform/vn/actors/JsonRead.h"

namespace orvane {

TextPrinterManager::TextPrinterManager(CharacterManager& characters) : characters_(characters) { EnsureDialogue(); }

void TextPrinterManager::EnsureDialogue() { GetOrAddActor(kDialoguePrinter); }

void TextPrinterManager::SetDefaultPrinter(const std::string& name) {
    GetOrAddActor(name);
    defaultPrinter_ = name;
}

Task<> TextPrinterManager::PrintAsync(const std::string& authorId, std::string text, AnimationToken token) {
    return PrintOnAsync(defaultPrinter_, authorId, std::move(text), std::move(token));
}

Task<> TextPrinterManager::PrintOnAsync(const std::string& printerName, const std::string& authorId,
                                        std::string text, AnimationToken token) {
    TextPrinterActor& printer = GetOrAddActor(printerName);
    if (!printer.Visible()) printer.SetVisible(true);
    // Narration has no author to look up; the empty name makes the printer deactivate its author
    // label.
    printer.SetAuthor(authorId, authorId.empty() ? std::string() : characters_.GetDisplayName(authorId));
    printer.SetText(std::move(text));
    linePrinted_.Raise(printer, printer.Text());
    // A hook may have replaced or removed the printer; reveal whatever now prints the line.
    TextPrinterActor* current = TryGetActor(printerName);
    // With the printer gone there is nothing to reveal, and the caller's await ends at once.
    if (!current) return CompletedTask();
    return current->RevealAsync(std::move(token));
}

nlohmann::json TextPrinterManager::SaveState() const {
    nlohmann::json state = ActorManager::SaveState();
    state["defaultPrinter"] = defaultPrinter_;
    return state;
}

void TextPrinterManager::LoadState(const nlohmann::json& state) {
    ActorManager::LoadState(state);
    // The loaded state may lack the dialogue printer, so it is ensured before the default is
    // chosen.
    EnsureDialogue();
    std::string name = JsonRead::String(state, "defaultPrinter");
    SetDefaultPrinter(name.empty() ? kDialoguePrinter : name);
}

void TextPrinterManager::SetRevealSpeed(float charactersPerSecond) {
    // std::clamp would let NaN through, because its comparisons with NaN are false.
    if (std::isnan(charactersPerSecond)) return;
    // Anything outside 10..120 moves to the nearer end: 5 becomes 10 and 500 becomes 120.
    revealSpeed_ = std::clamp(charactersPerSecond, kMinRevealSpeed, kMaxRevealSpeed);
    for (auto* printer : GetAllActors()) printer->SetRevealSpeed(revealSpeed_);
}

nlohmann::json TextPrinterManager::SaveSettings() const { return {{"revealSpeed", revealSpeed_}}; }

void TextPrinterManager::LoadSettings(const nlohmann::json& settings) {
    // The current speed is the fallback, so settings without the field change nothing.
    SetRevealSpeed(JsonRead::Float(settings, "revealSpeed", revealSpeed_));
}

void TextPrinterManager::ResetService() {
    ActorManager::ResetService();
    // Runs after the base reset, so that the default name set next refers to a printer that
    // exists.
    EnsureDialogue();
    defaultPrinter_ = kDialoguePrinter;
}

}  // namespace orvane
