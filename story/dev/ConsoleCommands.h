#pragma once
// The tester's console commands (test builds only): grant currencies, reset a chapter purchase,
// unlock a chapter, start it, or start the story-graph chapter at a node. The developer menu
// shares the chapter operations.
//
//   AddSouls <souls:int>            AddTime <time:int>             ResetBuyChapter <chapterID>
//   unlockchapter <chapterID>       playchapter <chapterID>        playnode <nodeGuid>
#include <string>

#include "platform/tasks/Task.h"

namespace orvane {

class DebugConsole;

class ConsoleCommands {
public:
    static constexpr const char* kNodeChapterID = "CH12";

    // Registers the six commands; those already there are left as they are.
    static void Register(DebugConsole& console);
    static void Unregister(DebugConsole& console);

    static void AddSouls(int souls);
    static void AddTime(int time);
    static void ResetBuyChapter(const std::string& chapterID);
    static void UnlockChapter(const std::string& chapterID);
    static void PlayChapter(const std::string& chapterID);
    static void PlayNode(const std::string& nodeGuid);

    // Completes the chapters before it and unlocks this one; false, with an error line, when no
    // main chapter has the id.
    static bool UnlockChapterInternal(const std::string& chapterID);
    static Task<> PlayChapterAsync(std::string chapterID);
    static Task<> PlayChapterFromNodeAsync(std::string chapterID, std::string nodeGuid);
};

}  // namespace orvane
