/*
 * Connects console command names to operations on the balance and the chapters. The currency
 * commands go straight to the balance service, while the chapter commands unlock through
 * ChapterStateService and save the global state. The two that start a chapter are coroutines which
 * mark it as playing, wait for the save and only then launch it. The console entry points drop the
 * resulting tasks, so they return before the work is finished.
 */
#include "story/dev/ConsoleCommands.h"

#include "core/BalanceService.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/sdk/DebugConsole.h"
#include "platform/vn/Engine.h"
#include "platform/vn/StateManager.h"
#include "story/ChapterService.h"
#include "story/ChapterStateService.h"

namespace orvane {

namespace {
// Unregister goes through this list, so it has to hold the same names as Register; a name missing
// here would stay in the console.
const char* const kNames[] = {"AddSouls", "AddTime", "ResetBuyChapter", "unlockchapter", "playchapter", "playnode"};

void Increase(CurrencyType type, int amount) {
    auto* balance = Engine::TryGetService<BalanceService>();
    if (!balance) {
        Log::Error("BalanceService didn't get");
        return;
    }
    balance->IncreaseBalance(Price(type, amount));
}

std::string Trim(const std::string& text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Finishes without saving when there is no state manager, so callers can await it without a check
// of their own.
Task<> SaveGlobalAsync() {
    if (auto* state = Engine::TryGetService<StateManager>()) co_await state->SaveGlobalAsync();
}
}  // namespace

void ConsoleCommands::Register(DebugConsole& console) {
    console.Register<int>("AddSouls", "Add souls to balance", {"souls"}, AddSouls);
    console.Register<int>("AddTime", "Add time currency", {"time"}, AddTime);
    console.Register<std::string>("ResetBuyChapter", "Reset purchase timer for a chapter", {"chapterID"}, ResetBuyChapter);
    console.Register<std::string>("unlockchapter", "Complete previous chapters and unlock this one without playing them",
                                  {"chapterID"}, UnlockChapter);
    console.Register<std::string>("playchapter", "Unlock previous chapters and immediately start this one", {"chapterID"},
                                  PlayChapter);
    console.Register<std::string>("playnode", "Unlock the chapter and start it from the given Scenara node id", {"nodeGuid"},
                                  PlayNode);
}

void ConsoleCommands::Unregister(DebugConsole& console) {
    for (const char* name : kNames) console.Unregister(name);
}

void ConsoleCommands::AddSouls(int souls) { Increase(CurrencyType::SoulCurrency, souls); }

void ConsoleCommands::AddTime(int time) { Increase(CurrencyType::TimeCurrency, time); }

// For "CH12" the deleted key is "RemainingTimeCH12". The key goes even when the service or the
// chapter isn't found; only the sale depends on them.
void ConsoleCommands::ResetBuyChapter(const std::string& chapterID) {
    PlayerPrefs::DeleteKey("RemainingTime" + chapterID);
    auto* states = Engine::TryGetService<ChapterStateService>();
    if (!states) return;
    if (const Chapter* chapter = states->FindChapter(chapterID)) states->SellChapter(*chapter).Forget();
}

void ConsoleCommands::UnlockChapter(const std::string& chapterID) { UnlockChapterInternal(chapterID); }

void ConsoleCommands::PlayChapter(const std::string& chapterID) { PlayChapterAsync(chapterID).Forget(); }

// The command takes no chapter, so the node is looked for in kNodeChapterID; the developer menu
// passes its selected chapter instead.
void ConsoleCommands::PlayNode(const std::string& nodeGuid) { PlayChapterFromNodeAsync(kNodeChapterID, nodeGuid).Forget(); }

// A missing service and an unknown id give the same error line and false. On success the save is
// started but not awaited, so true means unlocked in memory, not yet written.
bool ConsoleCommands::UnlockChapterInternal(const std::string& chapterID) {
    auto* states = Engine::TryGetService<ChapterStateService>();
    if (!states || !states->UnlockUpToChapter(chapterID)) {
        Log::Error("Chapter '" + chapterID + "' not found");
        return false;
    }
    SaveGlobalAsync().Forget();
    Log::Info("Unlocked up to " + chapterID);
    return true;
}

// The id is taken by value because the coroutine can outlive the caller's string. A successful
// unlock shows that the service exists and knows the id, which is why the service and chapter are
// used below without null checks.
Task<> ConsoleCommands::PlayChapterAsync(std::string chapterID) {
    if (!UnlockChapterInternal(chapterID)) co_return;
    auto& states = Engine::GetService<ChapterStateService>();
    const Chapter* chapter = states.FindChapter(chapterID);
    states.SetChapterState(*chapter, ChapterStateEnum::Playing);
    // The save begun by the unlock started before the chapter was set to playing, so a second one
    // is awaited here to store that state ahead of the restart.
    co_await SaveGlobalAsync();
    auto* chapters = Engine::TryGetService<ChapterService>();
    if (!chapters) {
        Log::Error("ChapterService didn't get");
        co_return;
    }
    co_await chapters->RestartChapter(*chapter);
}

Task<> ConsoleCommands::PlayChapterFromNodeAsync(std::string chapterID, std::string nodeGuid) {
    auto* states = Engine::TryGetService<ChapterStateService>();
    if (!states || !states->UnlockUpToChapter(chapterID)) {
        Log::Error("Chapter '" + chapterID + "' not found");
        co_return;
    }
    const Chapter* chapter = states->FindChapter(chapterID);
    // This check and the one for an empty node id come before the state changes to playing, so a
    // refused launch neither marks the chapter nor reaches the save below.
    if (!chapter->UsesExternalScene()) {
        Log::Error("Chapter '" + chapterID + "' does not use a Scenara scene; cannot launch from a node.");
        co_return;
    }
    // Pasted ids may carry blanks or a line break at the ends; an id of blanks alone becomes empty
    // and is refused.
    nodeGuid = Trim(nodeGuid);
    if (nodeGuid.empty()) {
        Log::Error("Node id is empty.");
        co_return;
    }
    states->SetChapterState(*chapter, ChapterStateEnum::Playing);
    co_await SaveGlobalAsync();
    if (auto* chapters = Engine::TryGetService<ChapterService>()) co_await chapters->LaunchFromNode(chapter, nodeGuid);
}

}  // namespace orvane
