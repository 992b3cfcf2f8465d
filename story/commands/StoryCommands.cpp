/*
 * Binds the story's commands to the aliases used in scripts, giving the registry a class, its
 * alias and its class name for each. Nothing runs here; a command's behaviour lies in its class.
 * The rating and congratulation commands are registered by RegisterStagingCommands instead, so
 * having the full set takes a call to both functions.
 */
#include "story/commands/StoryCommands.h"

#include "platform/vn/commands/CommandRegistry.h"
#include "story/commands/AutoSaveCommand.h"
#include "story/commands/ChapterEnd.h"
#include "story/commands/ChapterSave.h"
#include "story/commands/ChapterStart.h"
#include "story/commands/ChapterStateCompletedCommand.h"
#include "story/commands/ChoiceCommand.h"
#include "story/commands/DebugLogCommand.h"
#include "story/commands/PercentagePassing.h"
#include "story/commands/ResetChapterCommand.h"
#include "story/commands/SendOtherEvent.h"
#include "story/commands/ShowInterstitial.h"
#include "story/commands/ShowOfferEndCommand.h"
#include "story/commands/ShowReward.h"
#include "story/commands/SideChapterCompleteStateCommand.h"

namespace orvane {

void RegisterStoryCommands() {
    CommandRegistry::Register<ChapterStateCompletedCommand>("CompleteChapter", "ChapterStateCompletedCommand");
    CommandRegistry::Register<SideChapterCompleteStateCommand>("completeSideChapter", "SideChapterCompleteStateCommand");
    CommandRegistry::Register<ResetChapterCommand>("resetChapter", "ResetChapterCommand");
    CommandRegistry::Register<AutoSaveCommand>("autosave", "AutoSaveCommand");
    CommandRegistry::Register<ChapterSave>("save", "ChapterSave");
    CommandRegistry::Register<ChapterStart>("ChapterStart", "ChapterStart");
    CommandRegistry::Register<ChapterEnd>("ChapterEnd", "ChapterEnd");
    // The alias can differ from the class name, and scripts use the alias: PercentagePassing is
    // written as @ChapterPercentage.
    CommandRegistry::Register<PercentagePassing>("ChapterPercentage", "PercentagePassing");
    CommandRegistry::Register<SendOtherEvent>("SendOtherEvent", "SendOtherEvent");
    CommandRegistry::Register<DebugLogCommand>("debug", "DebugLogCommand");
    CommandRegistry::Register<ShowInterstitial>("showInterstitial", "ShowInterstitial");
    CommandRegistry::Register<ShowReward>("showReward", "ShowReward");
    CommandRegistry::Register<ShowOfferEndCommand>("showOfferEndCommand", "ShowOfferEndCommand");
    // ChoiceCommand extends the engine's AddChoice, so choice lines get the group and analytic id
    // checks through this binding.
    CommandRegistry::Register<ChoiceCommand>("choice", "ChoiceCommand");
}

}  // namespace orvane
