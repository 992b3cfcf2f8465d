/*
 * Brings up an engine for story tests and gives them short helpers to feed it points, slots and
 * scripts. The constructor registers the services and then initializes the engine, so a test body
 * starts with them ready. Data enters through InstallPoints, CreateSlot and WriteScript, and Play
 * runs a written script by advancing the frame loop. The accessors look their service up in the
 * Engine on each call, so they hold no references of their own and are meant for use after the
 * constructor has run.
 */
#pragma once
// The story-state services on a running engine: event points, story path, history variables,
// helper name, game slots and the wardrobe, with a script player over a folder of its own.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GameSlotsService.h"
#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineTestFixture.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/TextManager.h"
#include "platform/vn/actors/CharacterManager.h"
#include "story/EventPointsService.h"
#include "story/EventPointsStorage.h"
#include "story/HistoryPathVariablesService.h"
#include "story/PathHistoryService.h"
#include "story/PetService.h"
#include "wardrobe/WardrobeSlotsService.h"

namespace orvane::testing {

inline std::shared_ptr<EventPoint> MakePoint(std::string name, std::vector<std::string> rewards = {}) {
    auto point = std::make_shared<EventPoint>();
    point->Name = std::move(name);
    point->VariableRewards = std::move(rewards);
    return point;
}

class PathFixture : public EngineFixture {
protected:
    // The folder must exist before WriteScript opens a file in it, because an output stream does
    // not create directories. Registration comes before InitializeAsync, which is driven to its
    // end here.
    PathFixture() {
        std::filesystem::create_directories(scripts.Path() / "scripts");
        // The factory copies the folder path, so it does not refer back to the fixture. The state
        // and text managers are fetched with TryGet, as optional parts of the player.
        Engine::AddBuiltInService<ScriptPlayer>([root = scripts.Path()](ServiceLocator& services) {
            return std::make_unique<ScriptPlayer>(services.Get<ScriptVariables>(), services.TryGet<StateManager>(),
                                                  services.TryGet<TextManager>(), root);
        });
        Engine::AddBuiltInService<CharacterManager>();
        Engine::AddService<GameSlotsService>();
        Engine::AddService<WardrobeSlotsService, GameSlotsService>();
        Engine::AddService<EventPointsService>();
        Engine::AddService<PathHistoryService, EventPointsService, GameSlotsService>();
        Engine::AddService<HistoryPathVariablesService, ScriptVariables, PathHistoryService, EventPointsService>();
        Engine::AddService<PetService, GameSlotsService, ScriptVariables>();
        Run(Engine::InitializeAsync());
    }

    void InstallPoints(const std::vector<std::shared_ptr<EventPoint>>& list) {
        points().LoadPointsStorage(std::make_shared<EventPointsStorage>(list));
    }

    // Creates the slot in chapter "CH1" and drives the task until it is done. The returned
    // reference is to the slot the task produced, not to a copy.
    const IReadOnlyGameSlot& CreateSlot(const std::string& name) {
        auto task = slots().CreateSlot(name, "CH1");
        Drive(task);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return *task.Result();
    }

    void WriteScript(const std::string& name, const std::string& text) {
        std::ofstream(scripts.Path() / "scripts" / (name + ".script")) << text;
    }
    // Plays the script through to its end.
    void Play(const std::string& name) {
        auto& player = Engine::GetService<ScriptPlayer>();
        player.SetSkipActive(true);
        Run(player.PreloadAndPlayAsync(name));
        // The limit of 100 frames turns a script that stops for good into a failed expectation
        // instead of a hanging test.
        for (int frame = 0; frame < 100 && player.IsPlaying(); ++frame) loop.Advance();
        EXPECT_FALSE(player.IsPlaying());
    }

    static EventPointsService& points() { return Engine::GetService<EventPointsService>(); }
    static PathHistoryService& path() { return Engine::GetService<PathHistoryService>(); }
    static HistoryPathVariablesService& history() { return Engine::GetService<HistoryPathVariablesService>(); }
    static ScriptVariables& variables() { return Engine::GetService<ScriptVariables>(); }
    static GameSlotsService& slots() { return Engine::GetService<GameSlotsService>(); }
    static WardrobeSlotsService& wardrobe() { return Engine::GetService<WardrobeSlotsService>(); }
    static StateManager& state() { return Engine::GetService<StateManager>(); }

    TempDir scripts;
};

}  // namespace orvane::testing
