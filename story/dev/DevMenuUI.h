#pragma once
// The tester's developer menu (test builds only; the main menu's developer button opens it): play
// any script, set either currency, reset the chapters and stamps or the bought choices, move the
// server clock on by an hour or a day or back to true, unlock or start a chapter, or start the
// story-graph chapter at a node.
//
// Widgets: dropdowns "_scriptsDropDown", "_minigameDropDown", "ChaptersDropDown"; fields
// "_soulsCountField", "_timeCountField", "NodeIdField"; buttons "_playScriptButton",
// "_playMinigameButton", "_getSoulsButton", "_getTimeButton", "_resetChaptersButton",
// "_resetChoicesButton", "_resetTimeOverheadButton", "_addHourOverheadButton",
// "_addDayOverheadButton", "UnlockChapterButton", "PlayChapterButton", "LaunchNodeButton",
// "_closeButton".
#include <string>

#include "platform/engine/DateTime.h"
#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/vn/ManagedUI.h"

namespace orvane {

class DevMenuUI final : public ManagedUI {
public:
    static constexpr const char* kName = "DevMenuUI";

    explicit DevMenuUI(std::string name = kName);

    Task<> InitializeAsync() override;

    std::string SelectedChapterID() const { return chaptersDropDown_->SelectedText(); }

    void OnPlayScript();
    void OnGetSouls();
    void OnGetTime();
    void OnResetChapters();
    void OnResetChoices();
    void OnResetTimeOverhead();
    void OnAddTimeOverhead(TimeSpan span);
    void OnUnlockChapter();
    void OnPlayChapter();
    void OnLaunchNode();

    Dropdown& ScriptsDropDown() const { return *scriptsDropDown_; }
    Dropdown& ChaptersDropDown() const { return *chaptersDropDown_; }
    InputField& SoulsCountField() const { return *soulsCountField_; }
    InputField& TimeCountField() const { return *timeCountField_; }
    InputField& NodeIdField() const { return *nodeIdField_; }

private:
    void FillLists();
    void SetCurrency(bool souls, const std::string& text);

    Dropdown* scriptsDropDown_;
    Dropdown* minigameDropDown_;
    Dropdown* chaptersDropDown_;
    InputField* soulsCountField_;
    InputField* timeCountField_;
    InputField* nodeIdField_;
    SubscriptionBag clicks_;
    Subscription initialized_;
};

}  // namespace orvane
