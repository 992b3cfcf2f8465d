#pragma once
// The base of every chapter card. A card is a button named after its chapter's ID (so
// `tap GameMenuUI/CH1` taps the card of CH1) with the labels "_chapterNumber" and
// "_chapterName"; it shows the chapter's number and title from the chapter's text records, and
// the static labels "TextOpenNow" and the normal-stamp badges "TextDiscount" from "DefaultUI",
// and every other caption "Text<Name>" from its record "Cassette.Text<Name>" there.
//
// Actions a card starts go on after the card is gone (every change of the chapter states
// rebuilds the list), so they hold the chapter and the services, never the card.
#include <set>
#include <string>
#include <string_view>

#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "story/Chapter.h"
#include "story/ChapterStateEnum.h"

namespace orvane {

class ChapterService;
class ChapterStateService;
class LocalizationManager;
class StateManager;
class TextManager;

class ChapterBaseUI : public Button {
public:
    static constexpr const char* kStaticCategory = "DefaultUI";
    // The dialog the stamp cards' info button opens.
    static constexpr const char* InfoPanelName = "InfoCollection";

    explicit ChapterBaseUI(std::string templateName);
    ~ChapterBaseUI() override;

    // Resolves the services, keeps the chapter, takes its ID as the card's name and writes the
    // texts in the selected locale.
    virtual void Bind(const Chapter& chapter);
    virtual void OnLocaleChanges(const std::string& locale);
    // The card's class, as `screen` lists it.
    virtual std::string_view Kind() const = 0;
    // Run once a frame by the list, after the frame's tasks.
    virtual void Tick() {}

    const Chapter* BoundChapter() const { return bindedChapter_; }
    // The card has left the list: its work is cancelled and it hears nothing more.
    virtual void Retire();
    // "card CH1 BuyChapterUI".
    std::string DumpLine() const override;

    // Texts that count as the Normal stamp's badge; each localized badge written joins them.
    static std::set<std::string>& NormalBadgeValues();

protected:
    void ResolveServices();
    void LocalizeStaticLabels();
    // Throws "Chapter didn't bind" or "Wrong chapter state. Chapter <Name>. State <state>".
    void CheckCorrectState(ChapterStateEnum expected);
    [[noreturn]] void ThrowWrongState(ChapterStateEnum actual) const;
    // A tap on the card.
    virtual void OnTap() {}
    static void SaveGlobalState();
    // The info button: says what the chapter's stamps do.
    static void ShowInfoPanel();

    Label* chapterNumber_;
    Label* chapterName_;
    ChapterStateService* chapterStateService_ = nullptr;
    StateManager* stateService_ = nullptr;
    ChapterService* chapterService_ = nullptr;
    LocalizationManager* localizationManager_ = nullptr;
    TextManager* textManager_ = nullptr;
    const Chapter* bindedChapter_ = nullptr;
    // Cancelled when the card goes.
    CancellationSource cts_;

private:
    Subscription localeChanged_;
    Subscription tap_;
};

}  // namespace orvane
