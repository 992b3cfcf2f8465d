/*
 * Gives chapter cards their shared life: service lookup, binding to a chapter, localized texts,
 * state checks and shutdown. Binding resolves the services and then fills the texts through the
 * same method that answers a locale change, so both take one path. Text lookups fall back to the
 * chapter's defaults or leave a label alone. Retire ends the card's pending work and its locale
 * updates while the object itself may live on for a while.
 */
#include "story/chapters/ChapterBaseUI.h"

#include <stdexcept>

#include "core/ConfirmationUI.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/LocalizationManager.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/TextManager.h"
#include "platform/vn/TypeName.h"
#include "platform/vn/UIManager.h"
#include "story/ChapterService.h"
#include "story/ChapterStateService.h"

namespace orvane {

namespace {
// White space alone gives an empty string. For " Regular\n" the first kept index is 1 and the last
// is 7, so 7 characters remain: "Regular".
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Record(TextManager* text, const std::string& category, const std::string& key, const std::string& fallback) {
    // The fallback covers a missing text manager, an empty key, an absent record and an empty one,
    // so a label is not blanked by an untranslated entry.
    if (!text || key.empty()) return fallback;
    auto record = text->TryGetText(category, key);
    return record && !record->empty() ? *record : fallback;
}
}  // namespace

std::set<std::string>& ChapterBaseUI::NormalBadgeValues() {
    // One set serves all cards, so a badge text learned by one card is recognised by the others.
    static std::set<std::string> values{"Обычная", "Звичайна", "Regular", "Normal", "Normale"};
    return values;
}

ChapterBaseUI::ChapterBaseUI(std::string templateName) : Button(std::move(templateName)) {
    chapterNumber_ = &AddChild<Label>("_chapterNumber");
    chapterName_ = &AddChild<Label>("_chapterName");
    tap_ = OnClick().Subscribe([this] { OnTap(); });
}

// Covers cards destroyed without Retire, such as one whose bind threw.
ChapterBaseUI::~ChapterBaseUI() { cts_.Cancel(); }

void ChapterBaseUI::Retire() {
    cts_.Cancel();
    // Dropped here because a retired card may still exist for the rest of the frame and must not
    // rewrite its labels.
    localeChanged_ = {};
}

void ChapterBaseUI::ResolveServices() {
    // This pointer is the last required service to be set, so a non-null value means that the
    // others were found too. It makes repeated calls harmless and prevents a second locale
    // subscription; after a throw it is still null, and the next call tries again.
    if (localizationManager_) return;
    chapterStateService_ = Engine::TryGetService<ChapterStateService>();
    if (!chapterStateService_) throw std::runtime_error("ChapterStateService didn't get");
    stateService_ = Engine::TryGetService<StateManager>();
    if (!stateService_) throw std::runtime_error(TypeName<StateManager>() + " didn't get");
    chapterService_ = Engine::TryGetService<ChapterService>();
    if (!chapterService_) throw std::runtime_error("ChapterService didn't get");
    localizationManager_ = Engine::TryGetService<LocalizationManager>();
    if (!localizationManager_) throw std::runtime_error(TypeName<LocalizationManager>() + " didn't get");
    // Optional: without it the cards show their default texts.
    textManager_ = Engine::TryGetService<TextManager>();
    localeChanged_ = localizationManager_->LocaleChanged().Subscribe([this](const std::string& locale) { OnLocaleChanges(locale); });
}

void ChapterBaseUI::Bind(const Chapter& chapter) {
    ResolveServices();
    // Only the address is kept, so the chapter must outlive the card.
    bindedChapter_ = &chapter;
    SetName(chapter.ID);
    OnLocaleChanges(localizationManager_ ? localizationManager_->SelectedLocale() : std::string());
}

void ChapterBaseUI::OnLocaleChanges(const std::string&) {
    // The subscription starts before a chapter is bound, so a locale change can arrive with
    // nothing to show.
    if (!bindedChapter_) return;
    const auto& info = bindedChapter_->Localization;
    chapterNumber_->SetText(Record(textManager_, info.Category, info.ChapterNumberKey, info.DefaultNumber));
    chapterName_->SetText(Record(textManager_, info.Category, info.ChapterTitleKey, info.DefaultTitle));
    LocalizeStaticLabels();
}

void ChapterBaseUI::LocalizeStaticLabels() {
    if (!textManager_) return;
    const std::string openNow = Record(textManager_, kStaticCategory, "Cassette.OpenNow", "");
    const std::string stampNormal = Record(textManager_, kStaticCategory, "Cassette.StampNormal", "");
    for (Label* label : FindAll<Label>()) {
        if (label->Name() == "TextOpenNow" && !openNow.empty()) label->SetText(openNow);
        // The cards' other captions ("TextOpen", "TextPlay", ...) have records of their own.
        if (label->Name().starts_with("Text") && label->Name() != "TextOpenNow" && label->Name() != "TextDiscount") {
            const std::string caption = Record(textManager_, kStaticCategory, "Cassette." + label->Name(), "");
            if (!caption.empty()) label->SetText(caption);
        }
        if (label->Name() == "TextDiscount" && !stampNormal.empty()) {
            const std::string current = Trimmed(label->Text());
            // Only a known Normal badge is replaced: "Regular" becomes the localized text, while a
            // label reading "VIP" is left alone unless that word is in the set.
            if (NormalBadgeValues().count(current) || current == stampNormal) {
                label->SetText(stampNormal);
                // Remembered so that the next locale change still recognises this text as the
                // Normal badge.
                NormalBadgeValues().insert(stampNormal);
            }
        }
    }
}

void ChapterBaseUI::CheckCorrectState(ChapterStateEnum expected) {
    // Must come first: both the lookup and the error message read the bound chapter.
    if (!bindedChapter_) throw std::runtime_error("Chapter didn't bind");
    const auto actual = chapterStateService_->GetChapterState(*bindedChapter_);
    if (actual != expected) ThrowWrongState(actual);
}

void ChapterBaseUI::ThrowWrongState(ChapterStateEnum actual) const {
    throw std::runtime_error("Wrong chapter state. Chapter " + bindedChapter_->Name + ". State " + std::string(ToString(actual)));
}

std::string ChapterBaseUI::DumpLine() const {
    return "card " + Name() + " " + std::string(Kind()) + InteractableSuffix();
}

void ChapterBaseUI::SaveGlobalState() {
    // The save runs in the background, and callers do not learn its outcome. Being static, it can
    // be called from flows whose card is gone.
    if (auto* state = Engine::TryGetService<StateManager>()) state->SaveGlobalAsync().Forget();
}

void ChapterBaseUI::ShowInfoPanel() {
    auto* ui = Engine::TryGetService<UIManager>();
    // A panel of another type counts as missing.
    auto* panel = ui ? dynamic_cast<ConfirmationUI*>(ui->GetUI(InfoPanelName)) : nullptr;
    if (!panel) {
        Log::Error(std::string("Failed to get ") + InfoPanelName + " orvane::ConfirmationUI");
        return;
    }
    panel->NotifyAsync("").Forget();
}

}  // namespace orvane
