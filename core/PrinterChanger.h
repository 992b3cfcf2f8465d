#pragma once
// Shows, among the dialogue printer's variants, the one of the speaking character: the character's
// own once the player has learnt the name (script variable "g_Open<id>Name" is "true"), a
// "Closed<id>" variant before that, and the generic printer "Null" with a separate author-name
// label for everyone else. A character whose display name is "???" resolves to "???".
#include <string>
#include <vector>

namespace orvane {

class CanvasGroup;
class CharacterManager;
class ScriptVariables;

class PrinterChanger {
public:
    static constexpr const char* kGeneric = "Null";

    struct LocalizationPrinter {
        std::string CharacterName;
        CanvasGroup* Group = nullptr;
    };

    // The list holds the "Null" entry; the characters may be missing (no display names then).
    PrinterChanger(std::vector<LocalizationPrinter> printers, CanvasGroup* authorName, ScriptVariables& variables,
                   const CharacterManager* characters);

    void ChangePrinter(const std::string& author);

    CanvasGroup* GetPrinterByName(const std::string& name) const;
    bool HasPrinter(const std::string& name) const;
    bool HasOpenName(const std::string& author) const;
    bool IsOpenName(const std::string& author) const;
    std::string GetSimple(const std::string& author) const;
    std::string GetOpenName(const std::string& author) const;

    const std::string& LastCharacter() const { return lastCharacter_; }

private:
    static void Set(CanvasGroup* group, bool shown, bool interactable);

    std::vector<LocalizationPrinter> printers_;
    CanvasGroup* authorName_;
    ScriptVariables& variables_;
    const CharacterManager* characters_;
    std::string lastCharacter_ = kGeneric;
};

}  // namespace orvane
