/*
 * Starts a complete engine for each test, with the analytics and ads SDKs replaced by local
 * instances the fixture keeps hold of. The constructor does the set-up in a fixed order: clock and
 * SDK host first, then services and the chapter configuration, then the commands, and last the
 * engine's initialization and a few frames for the ads. A test writes a script to the temporary
 * folder, loads it as a chapter and advances the loop until the player stops. It then reads the
 * outcome from the services, from the recorded events and placements, or from the global store's
 * file on disk.
 */
#pragma once
// The story commands on a running engine: chapter states and saves, analytics and ads over the
// local SDK stand-ins, and a script player reading scripts from a folder of its own. Scripts are
// played as chapters (through ChapterService::Load), so the current chapter is the script's name.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/AnalyticsEvents.h"
#include "core/AnalyticService.h"
#include "core/GameSlotsService.h"
#include "monetization/AdsService.h"
#include "monetization/InterstitialPacer.h"
#include "platform/engine/Log.h"
#include "platform/engine/ManualWallClock.h"
#include "platform/sdk/LocalAdsSdk.h"
#include "platform/sdk/LocalAnalyticsSdk.h"
#include "platform/sdk/SdkHost.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/StateStore.h"
#include "story/ChapterService.h"
#include "story/ChapterStateService.h"
#include "story/ChaptersConfiguration.h"
#include "story/commands/StoryCommands.h"

namespace orvane::testing {

// The chapter's script has the same name as its ID, which is why writing a script called "CH1"
// decides what the chapter CH1 plays. The ID is moved from in its last use, after the name was
// built from it.
inline Chapter MakeStoryChapter(std::string id, std::vector<Chapter> sides = {}) {
    Chapter chapter;
    chapter.ID = id;
    chapter.Name = "Chapter " + id;
    chapter.StartScript = std::move(id);
    chapter.SideChapters = std::move(sides);
    return chapter;
}

using ChapterStates = std::map<std::string, ChapterStateEnum>;

class StoryCommandsFixture : public EngineFixture {
protected:
    // The chapters configured in the constructor, main ones first and then the side chapters of
    // CH1. CurrentStates() looks up each of them, so the two lists have to change together.
    static inline const std::vector<std::string> kChapterIDs = {"CH0", "CH1", "CH2", "CH1_1", "CH1_2"};

    // The ad settings are a parameter because the ads SDK is built and begins loading inside this
    // constructor. A derived fixture that needs failing ads has to pass them in, as a change in
    // its own body would come too late.
    explicit StoryCommandsFixture(LocalAdsSdk::Settings adSettings = ReadyAds()) {
        WallClock::SetCurrent(std::make_shared<ManualWallClock>());
        std::filesystem::create_directories(scripts.Path() / "scripts");
        // The local set supplies the SDK services, then analytics and ads are exchanged for the
        // fixture's own objects. The exchange comes before the engine's initialization, so
        // services started there meet the instances that the tests observe.
        auto sdk = SdkServices::CreateLocal(data.Path());
        sdk.analytics = analyticsSdk;
        adsSdk = std::make_shared<LocalAdsSdk>(adSettings);
        sdk.ads = adsSdk;
        SdkHost::Replace(std::move(sdk));

        // Builds the player with the temporary folder as its script root. The path is copied into
        // the factory, so the factory does not refer back to the fixture's member.
        Engine::AddBuiltInService<ScriptPlayer>([root = scripts.Path()](ServiceLocator& services) {
            return std::make_unique<ScriptPlayer>(services.Get<ScriptVariables>(), services.TryGet<StateManager>(),
                                                  nullptr, root);
        });
        Engine::AddService<GameSlotsService>();
        // Kept with the engine's configurations, which outlive the fixture until the reset.
        Engine::GetConfiguration<ChaptersConfiguration>() = ChaptersConfiguration({
            MakeStoryChapter("CH0"),
            MakeStoryChapter("CH1", {MakeStoryChapter("CH1_1"), MakeStoryChapter("CH1_2")}),
            MakeStoryChapter("CH2"),
        });
        Engine::AddService<ChapterStateService, GameSlotsService>();
        Engine::AddService<ChapterService, StateManager, ScriptPlayer, GameSlotsService, ChapterStateService>();
        Engine::AddService<AnalyticService>();
        Engine::AddService<AdsService>();
        RegisterStoryCommands();
        // Takes the place of the countdown before a paced ad: it notes the placement and answers
        // true at once. A test can therefore tell from `askedPlacements` whether the pacer was
        // asked, without waiting for anything.
        InterstitialPacer::SetAdCountdown([this](std::string placement) {
            askedPlacements.push_back(std::move(placement));
            return FromResult(true);
        });
        // Comes after the registrations above, since this is the step that brings the services up.
        Run(Engine::InitializeAsync());
        loop.Advance(3);  // the ads load
    }

    // Both kinds of ad are ready as soon as they are asked for.
    static LocalAdsSdk::Settings ReadyAds() {
        LocalAdsSdk::Settings settings;
        settings.rewarded.readyDelaySeconds = 0;
        settings.interstitial.readyDelaySeconds = 0;
        // A shown ad lasts one second, so a test can get past it by advancing the loop a little.
        settings.adDurationSeconds = 1;
        return settings;
    }

    // Replaces an existing script of that name. The stream is a temporary and closes at the end of
    // the statement, so the text is in the file before a player opens it.
    void WriteScript(const std::string& name, const std::string& text) {
        std::ofstream(scripts.Path() / "scripts" / (name + ".script")) << text;
    }
    // Plays the script as the chapter of that name, through to its end.
    void PlayChapter(const std::string& name, const std::string& text, int maxFrames = 600) {
        WriteScript(name, text);
        Run(chapters().Load(name));
        // Load() can return while the script is still playing. The limit turns a script that never
        // ends into a failed expectation below instead of an endless loop.
        for (int frame = 0; frame < maxFrames && player().IsPlaying(); ++frame) loop.Advance();
        EXPECT_FALSE(player().IsPlaying());
    }

    // Searches the main chapters and then the side chapters, and throws on an unknown ID so that a
    // mistyped one cannot pass for a chapter. The reference points at the service's chapter, not
    // at a copy.
    const Chapter& Get(const std::string& id) {
        for (const Chapter* chapter : states().AllChapters()) {
            if (chapter->ID == id) return *chapter;
        }
        for (const Chapter* chapter : states().AllSideChapters()) {
            if (chapter->ID == id) return *chapter;
        }
        throw std::invalid_argument("no chapter " + id);
    }
    ChapterStates CurrentStates() {
        ChapterStates current;
        for (const auto& id : kChapterIDs) current[id] = states().GetChapterState(Get(id));
        return current;
    }
    // The chapter states in the global store's file; nothing when it was never written.
    std::optional<ChapterStates> SavedStates() {
        // Reads the file through a store created here and not through the running service, so the
        // result is what reached the disk. A missing file and a file without the chapter record
        // both give nullopt.
        const auto file = SaveFolder() / StateManager::kGlobalFile;
        if (!std::filesystem::exists(file)) return std::nullopt;
        StateStore store(StoreKind::Global);
        store.LoadJson(nlohmann::json::parse(ReadFile(file)));
        auto record = store.TryGetRecord<ChapterStateService::GlobalState>();
        if (!record) return std::nullopt;
        return record->ChapterStates.Entries;
    }

    std::vector<std::string> SentEvents() const { return testing::DescribeEvents(*analyticsSdk); }

    // These accessors ask the engine each time and keep no pointer, so they follow the service
    // that is current. They can be used once the constructor has initialized the engine.
    static ChapterStateService& states() { return Engine::GetService<ChapterStateService>(); }
    static ChapterService& chapters() { return Engine::GetService<ChapterService>(); }
    static ScriptPlayer& player() { return Engine::GetService<ScriptPlayer>(); }
    static ScriptVariables& variables() { return Engine::GetService<ScriptVariables>(); }
    static StateManager& state() { return Engine::GetService<StateManager>(); }
    static AdsService& ads() { return Engine::GetService<AdsService>(); }

    TempDir scripts;
    // Built from the inherited data folder before the constructor's body runs, which is what lets
    // the body hand it to the SDK host. The ads SDK depends on the constructor's argument and is
    // created in the body instead.
    std::shared_ptr<LocalAnalyticsSdk> analyticsSdk =
        std::make_shared<LocalAnalyticsSdk>(data.Path(), LocalAnalyticsSdk::Settings{});
    std::shared_ptr<LocalAdsSdk> adsSdk;
    std::vector<std::string> askedPlacements;
};

}  // namespace orvane::testing
