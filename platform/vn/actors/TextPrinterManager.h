#pragma once
// The text printers, by name. "Dialogue" exists from the start and is the default printer until
// another is set; a reset or a load brings it back. Every printed line raises LinePrinted as it
// starts (after the printer took the author and the text), which is where the dialogue
// printer's look follows the speaker.
//
// The reader's text speed (characters per second, kMinRevealSpeed..kMaxRevealSpeed) is given to
// every printer, those there now and those made later; it is kept in the settings store.
#include <string>

#include "platform/tasks/Event.h"
#include "platform/tasks/Task.h"
#include "platform/vn/actors/ActorManager.h"
#include "platform/vn/actors/AnimationToken.h"
#include "platform/vn/actors/CharacterManager.h"
#include "platform/vn/actors/TextPrinterActor.h"

namespace orvane {

class TextPrinterManager : public ActorManager<TextPrinterActor> {
public:
    static constexpr const char* kDialoguePrinter = "Dialogue";
    static constexpr float kMinRevealSpeed = 10;
    static constexpr float kMaxRevealSpeed = 120;

    explicit TextPrinterManager(CharacterManager& characters);

    const std::string& DefaultPrinterName() const { return defaultPrinter_; }
    TextPrinterActor& DefaultPrinter() { return GetOrAddActor(defaultPrinter_); }
    // Creates the printer when there is none of that name.
    void SetDefaultPrinter(const std::string& name);

    // Prints a line on the default printer: shows the printer, sets the author panel (the
    // author's display name; empty for narration) and the text, raises LinePrinted, then reveals.
    Task<> PrintAsync(const std::string& authorId, std::string text, AnimationToken token = {});
    Task<> PrintOnAsync(const std::string& printerName, const std::string& authorId, std::string text,
                        AnimationToken token = {});

    Event<const TextPrinterActor&, const std::string&>& LinePrinted() { return linePrinted_; }

    float RevealSpeed() const { return revealSpeed_; }
    // Kept in the range; NaN is ignored.
    void SetRevealSpeed(float charactersPerSecond);
    // Settings: {"revealSpeed": characters per second}; a stored value out of range is clamped.
    nlohmann::json SaveSettings() const;
    void LoadSettings(const nlohmann::json& settings);

    // {"actors": [...], "defaultPrinter": name}
    nlohmann::json SaveState() const override;
    void LoadState(const nlohmann::json& state) override;
    void ResetService() override;

protected:
    void OnActorAdded(TextPrinterActor& printer) override { printer.SetRevealSpeed(revealSpeed_); }

private:
    void EnsureDialogue();

    CharacterManager& characters_;
    std::string defaultPrinter_ = kDialoguePrinter;
    float revealSpeed_ = TextPrinterActor::kDefaultRevealSpeed;
    Event<const TextPrinterActor&, const std::string&> linePrinted_;
};

}  // namespace orvane
