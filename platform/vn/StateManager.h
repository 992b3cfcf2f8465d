#pragma once
// The state manager: the global and settings stores, named game saves and the game-state reset.
//
// Files, under the save folder (by default "QuillonData/Saves" in the data folder):
//   "Global.json", "Settings.json"    the two stores
//   "Global.json.bak", ...            each store's previous good copy
//   "Games/<escaped name>.json"       one file per named game save
// Every file has one CoalescingSaver: a save takes its snapshot when it is asked for (each bound
// service writes its record into the store, and the store is serialised right then), writes run
// in the order asked, and an older snapshot never lands after a newer one. A file that cannot be
// read is set aside as "*.corrupt" with an error line and the defaults apply.
//
// Before a store is replaced, the file in place (when it still reads) becomes its backup. A store
// that cannot be read is loaded from its backup with an error line; when neither can be read it
// starts empty, and a lost global store takes the game saves with it (they resume a story whose
// state is gone): they are deleted, each with a warning line.
//
// Bound to a store are, in this order: the script variables (their global part in the global
// store, the rest in game saves), every service implementing IStatefulService (registration
// order), then what was bound with Bind (in that order).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/tasks/Subscription.h"
#include "platform/tasks/Task.h"
#include "platform/vn/Engine.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/GameSave.h"
#include "platform/vn/IStatefulService.h"
#include "platform/vn/ServiceLocator.h"
#include "platform/vn/StateStore.h"

namespace orvane {

class CoalescingSaver;

// A game save that is missing or cannot be read, or one that was applied only in part.
class GameSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StateManager : public EngineService {
public:
    static constexpr const char* kSaveFolder = "QuillonData/Saves";
    static constexpr const char* kGlobalFile = "Global.json";
    static constexpr const char* kSettingsFile = "Settings.json";
    static constexpr const char* kGameSaveFolder = "Games";
    static constexpr const char* kBackupSuffix = ".bak";

    using PartSave = std::function<nlohmann::json()>;
    using PartLoad = std::function<Task<>(const nlohmann::json& part)>;

    // Saves under kSaveFolder in the data folder.
    explicit StateManager(ServiceLocator& services);
    StateManager(ServiceLocator& services, std::filesystem::path saveFolder);
    ~StateManager() override;

    StateStore& GlobalState() { return global_; }
    StateStore& SettingsState() { return settings_; }
    const std::filesystem::path& SaveFolder() const { return folder_; }

    // Complete with whether the file now holds this snapshot (or a newer one).
    Task<bool> SaveGlobalAsync();
    Task<bool> SaveSettingsAsync();
    // Read the file (absent or unreadable: an empty store), then hand it to every bound service.
    Task<> LoadGlobalAsync();
    Task<> LoadSettingsAsync();

    // Binds an object that is not a service; it stays bound until the subscription ends.
    [[nodiscard]] Subscription Bind(IStatefulService& stateful);

    // A part of every game save, kept under `name`. `save` gives the part's JSON at the moment of
    // the save; `load` applies it (with null when the save has no such part). Loads run by
    // ascending `loadOrder`, equal orders in the order added, after the services have loaded.
    [[nodiscard]] Subscription AddGameStatePart(std::string name, PartSave save, PartLoad load, int loadOrder = 0);
    // Gives the thumbnail picture's bytes for a game save (the front end's screen capture).
    void SetThumbnailProvider(std::function<std::vector<uint8_t>()> provider);

    bool SaveExists(std::string_view name) const;
    // Captures the game store, the parts and the thumbnail now and writes them; false when the
    // capture or the write failed (an earlier save of that name is then kept).
    Task<bool> SaveGameAsync(std::string name);
    // Resets the game state, then applies the save: the script variables and the game-bound
    // services load its game store, then the parts load. Throws GameSaveError when the save is
    // missing or unreadable (nothing is reset then), or when a service or part failed to load.
    Task<> LoadGameAsync(std::string name);
    // Reads a save without touching the game (to show its thumbnail); nothing when it is missing
    // or unreadable.
    Task<std::optional<GameSave>> LoadGameWithoutApplyingAsync(std::string name);
    // Writes the save `from` under the name `to`, replacing it; false when `from` is missing.
    Task<bool> CopySaveAsync(std::string from, std::string to);
    // Removes the save, waiting for a write of it that is still running; false when there was none.
    bool DeleteSave(std::string_view name);
    std::filesystem::path GameSavePath(std::string_view name) const;

    // The engine's game-state reset (Engine::ResetStateAsync).
    Task<> ResetStateAsync(std::vector<Engine::InitializationTask> tasks = {});

    // Every pending write done (a clean quit: FlushNow writes on this thread).
    Task<> FlushAsync();
    void FlushNow();

private:
    struct File;
    struct Part {
        std::string name;
        PartSave save;
        PartLoad load;
        int loadOrder;
    };

    std::vector<IStatefulService*> BoundTo(StoreKind kind) const;
    Task<bool> SaveStoreAsync(StateStore& store, File& file);
    Task<> LoadStoreAsync(StateStore& store, File& file);
    File& GameFile(std::string_view name);
    File* FindGameFile(std::string_view name) const;
    // A store's file, else its backup; `lost` when there was something but neither could be read.
    std::optional<nlohmann::json> ReadStore(StoreKind kind, File& file, bool& lost) const;
    void DeleteAllGameSaves();
    // The newest contents of a file: the snapshot still being written, else the file itself.
    std::optional<nlohmann::json> ReadLatest(const std::filesystem::path& path, const File* file) const;
    std::optional<GameSave> ReadGameSave(std::string_view name) const;

    ServiceLocator& services_;
    std::filesystem::path folder_;
    StateStore global_{StoreKind::Global};
    StateStore settings_{StoreKind::Settings};
    std::unique_ptr<File> globalFile_;
    std::unique_ptr<File> settingsFile_;
    std::map<std::string, std::unique_ptr<File>, std::less<>> gameFiles_;
    std::unique_ptr<IStatefulService> variables_;
    // Shared with the subscriptions handed out, which may outlive the manager.
    struct Registrations {
        std::vector<std::shared_ptr<IStatefulService*>> bound;
        std::vector<std::shared_ptr<Part>> parts;
    };
    std::shared_ptr<Registrations> registrations_ = std::make_shared<Registrations>();
    std::function<std::vector<uint8_t>()> thumbnailProvider_;
};

}  // namespace orvane
