/*
 * Switches the visible printer variant. ChangePrinter hides the group shown last, resolves the
 * author to a variant name through the script variables and the printer list, and shows that
 * variant's group. lastCharacter_ links the calls: it stores the resolved variant, which is how
 * the next call knows what to hide.
 */
#include "core/PrinterChanger.h"

#include <algorithm>

#include "platform/ui/CanvasGroup.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/actors/CharacterManager.h"

namespace orvane {

namespace {
std::string NameVariable(const std::string& author) { return "g_Open" + author + "Name"; }
}  // namespace

PrinterChanger::PrinterChanger(std::vector<LocalizationPrinter> printers, CanvasGroup* authorName,
                               ScriptVariables& variables, const CharacterManager* characters)
    : printers_(std::move(printers)), authorName_(authorName), variables_(variables), characters_(characters) {}

bool PrinterChanger::HasPrinter(const std::string& name) const {
    return std::any_of(printers_.begin(), printers_.end(), [&](const LocalizationPrinter& p) { return p.CharacterName == name; });
}

CanvasGroup* PrinterChanger::GetPrinterByName(const std::string& name) const {
    // One branch makes a new string, so the result is a temporary copy that this reference keeps
    // alive.
    const std::string& wanted = HasPrinter(name) ? name : std::string(kGeneric);
    for (const auto& printer : printers_) {
        if (printer.CharacterName == wanted) return printer.Group;
    }
    return nullptr;
}

bool PrinterChanger::HasOpenName(const std::string& author) const { return variables_.Exists(NameVariable(author)); }

bool PrinterChanger::IsOpenName(const std::string& author) const { return variables_.GetText(NameVariable(author)) == "true"; }

std::string PrinterChanger::GetSimple(const std::string& author) const { return HasPrinter(author) ? author : kGeneric; }

std::string PrinterChanger::GetOpenName(const std::string& author) const {
    // Checked first, so it wins over an open name and a closed variant.
    if (characters_ && characters_->GetDisplayName(author) == "???") return "???";
    bool open = IsOpenName(author);
    if (open && HasPrinter(author)) return author;
    if (!open && HasPrinter("Closed" + author)) return "Closed" + author;
    return kGeneric;
}

void PrinterChanger::Set(CanvasGroup* group, bool shown, bool interactable) {
    if (!group) return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(interactable);
}

void PrinterChanger::ChangePrinter(const std::string& author) {
    // After "ClosedAnna" was shown, a call with "Anna" passes this test and resolves again, so a
    // name learnt meanwhile takes effect.
    if (author == lastCharacter_) return;
    // Hidden before the new one is shown: two names can fall back to the same generic group, which
    // must end up visible.
    Set(GetPrinterByName(lastCharacter_), false, false);
    std::string variant = HasOpenName(author) ? GetOpenName(author) : GetSimple(author);
    if (authorName_) authorName_->SetAlpha(variant == kGeneric ? 1.0f : 0.0f);
    lastCharacter_ = variant;
    Set(GetPrinterByName(variant), true, true);
}

}  // namespace orvane
