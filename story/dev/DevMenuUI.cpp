/*
 * Builds the developer menu and turns its buttons into calls on the game's services. The
 * constructor makes the widgets and subscribes the handlers; the script and chapter lists are
 * filled separately, once the engine is initialized. Handlers look up their service at the moment
 * of the click and do nothing when it is absent, while chapter operations go through
 * ConsoleCommands, which reports its own errors. Tasks started from a click are not awaited.
 */
#include "story/dev/DevMenuUI.h"

#include <charconv>

#include "core/BalanceService.h"
#include "core/TimeService.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"
#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/UIManager.h"
#include "story/ChapterStateService.h"
#include "story/PaidChoicesService.h"
#include "story/dev/ConsoleCommands.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace orvane {

namespace {

// Blanks inside the text stay: " a b " becomes "a b". Text of blanks alone gives an empty string,
// which OnLaunchNode treats as no input.
std::string Trim(const std::string& text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}
}  // namespace

DevMenuUI::DevMenuUI(std::string name) : ManagedUI(std::move(name)) {
    auto& root = Root();
    scriptsDropDown_ = &root.AddChild<Dropdown>("_scriptsDropDown");
    auto& playScript = AddCaptionedButton(root, "_playScriptButton", "Play Script");
    chaptersDropDown_ = &root.AddChild<Dropdown>("ChaptersDropDown");
    auto& unlockChapter = AddCaptionedButton(root, "UnlockChapterButton", "Unlock Chapter");
    auto& playChapter = AddCaptionedButton(root, "PlayChapterButton", "Play Chapter");
    nodeIdField_ = &root.AddChild<InputField>("NodeIdField");
    auto& launchNode = AddCaptionedButton(root, "LaunchNodeButton", "Launch");
    minigameDropDown_ = &root.AddChild<Dropdown>("_minigameDropDown");
    AddCaptionedButton(root, "_playMinigameButton", "Play Minigame");
    soulsCountField_ = &root.AddChild<InputField>("_soulsCountField");
    auto& getSouls = AddCaptionedButton(root, "_getSoulsButton", "Get Souls");
    timeCountField_ = &root.AddChild<InputField>("_timeCountField");
    auto& getTime = AddCaptionedButton(root, "_getTimeButton", "Get Time");
    auto& resetChapters = AddCaptionedButton(root, "_resetChaptersButton", "Reset Chapters");
    auto& resetChoices = AddCaptionedButton(root, "_resetChoicesButton", "Reset Choices");
    auto& resetOverhead = AddCaptionedButton(root, "_resetTimeOverheadButton", "Reset Time Overhead");
    auto& addHour = AddCaptionedButton(root, "_addHourOverheadButton", "+1 Hour");
    auto& addDay = AddCaptionedButton(root, "_addDayOverheadButton", "+1 Day");
    auto& close = AddCaptionedButton(root, "_closeButton", "Close");
    // The handlers capture this, so their subscriptions are collected in a member of the menu and
    // not left to outlive it.
    clicks_ += playScript.OnClick().Subscribe([this] { OnPlayScript(); });
    clicks_ += unlockChapter.OnClick().Subscribe([this] { OnUnlockChapter(); });
    clicks_ += playChapter.OnClick().Subscribe([this] { OnPlayChapter(); });
    clicks_ += launchNode.OnClick().Subscribe([this] { OnLaunchNode(); });
    clicks_ += getSouls.OnClick().Subscribe([this] { OnGetSouls(); });
    clicks_ += getTime.OnClick().Subscribe([this] { OnGetTime(); });
    clicks_ += resetChapters.OnClick().Subscribe([this] { OnResetChapters(); });
    clicks_ += resetChoices.OnClick().Subscribe([this] { OnResetChoices(); });
    clicks_ += resetOverhead.OnClick().Subscribe([this] { OnResetTimeOverhead(); });
    clicks_ += addHour.OnClick().Subscribe([this] { OnAddTimeOverhead(std::chrono::hours(1)); });
    clicks_ += addDay.OnClick().Subscribe([this] { OnAddTimeOverhead(std::chrono::hours(24)); });
    clicks_ += close.OnClick().Subscribe([this] { Hide(); });
}

Task<> DevMenuUI::InitializeAsync() {
    if (Engine::IsInitialized()) {
        FillLists();
    } else {
        // The services may not be there yet, so filling waits for the event. The task itself
        // doesn't wait: it completes at once, and the lists are still empty then.
        initialized_ = Engine::InitializationFinished().Subscribe([this] {
            FillLists();
            // Dropping the subscription makes this a single fill. It stays the last step, because
            // it may free the running lambda together with its captured this.
            initialized_ = {};
        });
    }
    co_return;
}

void DevMenuUI::FillLists() {
    if (auto* player = Engine::TryGetService<ScriptPlayer>()) scriptsDropDown_->AddOptions(player->ScriptNames());
    // Cleared before the service lookup, so without the service the list is empty and doesn't keep
    // old ids. The scripts above are added to the options already there instead.
    chaptersDropDown_->ClearOptions();
    auto* states = Engine::TryGetService<ChapterStateService>();
    if (!states) return;
    std::vector<std::string> ids;
    for (const Chapter* chapter : states->AllChapters()) ids.push_back(chapter->ID);
    chaptersDropDown_->SetOptions(ids);
    for (size_t i = 0; i < ids.size(); ++i) {
        // Preselects the chapter that the playnode command uses, so a node can be launched without
        // choosing one first. Letter case is ignored, so "ch12" matches "CH12"; without a match
        // the selection is left alone.
        if (EqualsIgnoringAsciiCase(ids[i], ConsoleCommands::kNodeChapterID)) chaptersDropDown_->SetValue(static_cast<int>(i));
    }
}

void DevMenuUI::OnPlayScript() {
    auto script = scriptsDropDown_->SelectedText();
    // Empty when nothing is selected; leaving here keeps the screens from being hidden with no
    // script to play.
    if (script.empty()) return;
    if (auto* ui = Engine::TryGetService<UIManager>()) ui->HideAllUIs();
    if (auto* player = Engine::TryGetService<ScriptPlayer>()) player->PreloadAndPlayAsync(script).Forget();
}

void DevMenuUI::SetCurrency(bool souls, const std::string& text) {
    int amount = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    // The whole text must be one number that fits an int. "250" passes; "12a" stops at the "a",
    // and " 12", "+5" or a number too large are refused as well. A refused text leaves the balance
    // untouched.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return;
    auto* balance = Engine::TryGetService<BalanceService>();
    if (!balance) return;
    auto type = souls ? CurrencyType::SoulCurrency : CurrencyType::TimeCurrency;
    // Reset comes first, so the typed amount isn't added on top of what the player held, unlike
    // the AddSouls and AddTime commands, which only increase.
    balance->ResetCurrency(type);
    balance->IncreaseBalance(Price(type, amount));
}

void DevMenuUI::OnGetSouls() { SetCurrency(true, soulsCountField_->Text()); }
void DevMenuUI::OnGetTime() { SetCurrency(false, timeCountField_->Text()); }

void DevMenuUI::OnResetChapters() {
    // The two resets are independent: a missing collections service doesn't stop the chapters from
    // being reset. The chapter reset is a task and may still be running when the click handler
    // returns.
    if (auto* collections = Engine::TryGetService<CollectionsManager>()) collections->ResetAllCollections();
    if (auto* states = Engine::TryGetService<ChapterStateService>()) states->ResetAllChapters().Forget();
}

void DevMenuUI::OnResetChoices() {
    if (auto* choices = Engine::TryGetService<PaidChoicesService>()) choices->ResetAllChoices();
}

void DevMenuUI::OnResetTimeOverhead() {
    if (auto* time = Engine::TryGetService<TimeService>()) time->ResetOverheadServerTime();
}

// The two buttons pass spans of 1 and 24 hours; the menu keeps no total of its own.
void DevMenuUI::OnAddTimeOverhead(TimeSpan span) {
    if (auto* time = Engine::TryGetService<TimeService>()) time->AddOverheadServerTime(span);
}

// The result isn't needed, since a failure is already logged there. The menu stays open, so
// another chapter can be unlocked next.
void DevMenuUI::OnUnlockChapter() { ConsoleCommands::UnlockChapterInternal(SelectedChapterID()); }

void DevMenuUI::OnPlayChapter() {
    // Hidden before the task starts, so the menu is closed even if the chapter turns out to be
    // unknown.
    Hide();
    ConsoleCommands::PlayChapterAsync(SelectedChapterID()).Forget();
}

void DevMenuUI::OnLaunchNode() {
    auto node = Trim(nodeIdField_->Text());
    // Checked before Hide, so with an empty field the menu stays open for another try. The other
    // checks run inside the coroutine, after the menu has closed.
    if (node.empty()) {
        Log::Error("Enter a node id to launch.");
        return;
    }
    Hide();
    ConsoleCommands::PlayChapterFromNodeAsync(SelectedChapterID(), node).Forget();
}

}  // namespace orvane
