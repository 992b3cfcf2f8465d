/*
 * Keeps engine state in JSON files: a global store, a settings store and one file for each game
 * save. Saving gathers records from the bound services, turns them into one text, keeps that as
 * the file's latest snapshot and passes it to the file's own saver. Reading prefers the snapshot
 * while that saver is busy and goes to the disk otherwise. A game save also carries named parts,
 * which load after the services. Losing the global state deletes the game saves, as they depend on
 * it.
 */
#include "platform/vn/StateManager.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/CoalescingSaver.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/ExceptionText.h"
#include "platform/engine/FileNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/SafeRead.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/TypeName.h"

namespace orvane {

namespace {

// The script variables are not stateful themselves: their global part is a record of the global
// store and the game's part a record of each game save.
class ScriptVariablesRecords final : public IStatefulService {
public:
    explicit ScriptVariablesRecords(ServiceLocator& services) : services_(services) {}

    bool IsBoundTo(StoreKind kind) const override { return kind != StoreKind::Settings; }

    void SaveServiceState(StateStore& store) override {
        // Looked up at each call, so the variables service need not exist when this object is
        // built. Without it there is simply no record.
        auto* variables = services_.TryGet<ScriptVariables>();
        if (!variables) return;
        auto part = store.Kind() == StoreKind::Global ? variables->SaveGlobal() : variables->SaveLocal();
        store.SetRecordJson(TypeName<ScriptVariables>(), {}, std::move(part));
    }

    void LoadServiceState(const StateStore& store) override {
        auto* variables = services_.TryGet<ScriptVariables>();
        if (!variables) return;
        const nlohmann::json* part = store.FindRecordJson(TypeName<ScriptVariables>());
        // A store without the record must still empty the variables. Loading {} does that, while a
        // null would be refused and leave the old values in place.
        const nlohmann::json empty = nlohmann::json::object();
        if (store.Kind() == StoreKind::Global) {
            variables->LoadGlobal(part ? *part : empty);
        } else {
            variables->LoadLocal(part ? *part : empty);
        }
    }

private:
    ServiceLocator& services_;
};

// Text that is not UTF-8 (a name typed in, a damaged record) must not stop a save; it is written
// with replacement characters.
std::string SaveText(const nlohmann::json& json, int indent = -1) {
    return json.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The suffix is added after the whole file name, extension included, so the backup sits beside its
// original.
std::filesystem::path BackupPath(const std::filesystem::path& path) {
    auto backup = path;
    backup += StateManager::kBackupSuffix;
    return backup;
}

// The file in place is kept as the backup before it is replaced, when it still reads as a store:
// a damaged one must not push out the good copy. Runs on the saver's thread.
bool WriteKeepingBackup(const std::filesystem::path& path, const std::string& contents) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        std::ifstream in(path, std::ios::binary);
        // With exceptions off, a damaged file parses to a discarded value, which is not an object,
        // and the existing backup is left alone. The copy has to come before the write below,
        // which replaces the old contents.
        const auto previous = nlohmann::json::parse(in, nullptr, false);
        if (previous.is_object()) AtomicFile::Copy(path, BackupPath(path));
    }
    return AtomicFile::Write(path, contents);
}

// Does not follow links, so a link whose target is gone still counts as there and is not mistaken
// for a file that never existed.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

struct StateManager::File {
    // Members are initialized in declaration order: path and backup read `p` before the saver
    // moves it away, so the saver has to stay declared after them.
    explicit File(std::filesystem::path p, bool keepBackup = false)
        : path(p),
          backup(keepBackup ? BackupPath(p) : std::filesystem::path()),
          saver(std::move(p), keepBackup ? CoalescingSaver::Writer(WriteKeepingBackup) : CoalescingSaver::Writer()) {}
    std::filesystem::path path;
    std::filesystem::path backup;  // empty for a file without one
    CoalescingSaver saver;
    std::string latest;  // the newest snapshot asked for; what the file holds once the saver is idle
};

StateManager::StateManager(ServiceLocator& services)
    : StateManager(services, DataFolder::Path() / kSaveFolder) {}

// The two file paths are built from folder_, the member, because the parameter has been moved from
// by then; folder_ must therefore be initialized before them.
StateManager::StateManager(ServiceLocator& services, std::filesystem::path saveFolder)
    : services_(services),
      folder_(std::move(saveFolder)),
      globalFile_(std::make_unique<File>(folder_ / kGlobalFile, true)),
      settingsFile_(std::make_unique<File>(folder_ / kSettingsFile, true)),
      variables_(std::make_unique<ScriptVariablesRecords>(services)) {}

// Defined here because deleting the File objects needs the complete type, which only this source
// file has.
StateManager::~StateManager() = default;

// The order is that of both saving and loading: script variables first, then services as
// registered, then objects as bound. Services that load later can therefore already read the
// restored variables.
std::vector<IStatefulService*> StateManager::BoundTo(StoreKind kind) const {
    std::vector<IStatefulService*> bound;
    if (variables_->IsBoundTo(kind)) bound.push_back(variables_.get());
    for (auto* service : services_.GetAll<IStatefulService>()) {
        if (service->IsBoundTo(kind)) bound.push_back(service);
    }
    for (auto& entry : registrations_->bound) {
        if ((*entry)->IsBoundTo(kind)) bound.push_back(*entry);
    }
    return bound;
}

// The object is held by its bare address and must stay alive until the subscription removes it.
// Each call makes its own entry, so binding one object twice gives two entries, and each
// subscription erases only its own.
Subscription StateManager::Bind(IStatefulService& stateful) {
    auto entry = std::make_shared<IStatefulService*>(&stateful);
    registrations_->bound.push_back(entry);
    // Weak references let the subscription outlive this manager: the lock then fails and the
    // callback does nothing.
    std::weak_ptr<Registrations> weakRegistrations = registrations_;
    std::weak_ptr<IStatefulService*> weak = entry;
    return Subscription([weakRegistrations, weak] {
        auto registrations = weakRegistrations.lock();
        auto entry = weak.lock();
        if (registrations && entry) std::erase(registrations->bound, entry);
    });
}

// ---- Global and settings stores ----

Task<bool> StateManager::SaveGlobalAsync() { return SaveStoreAsync(global_, *globalFile_); }
Task<bool> StateManager::SaveSettingsAsync() { return SaveStoreAsync(settings_, *settingsFile_); }
Task<> StateManager::LoadGlobalAsync() { return LoadStoreAsync(global_, *globalFile_); }
Task<> StateManager::LoadSettingsAsync() { return LoadStoreAsync(settings_, *settingsFile_); }

Task<bool> StateManager::SaveStoreAsync(StateStore& store, File& file) {
    // A service that fails keeps its previous record in the store; the others are still saved.
    for (auto* stateful : BoundTo(store.Kind())) {
        try {
            stateful->SaveServiceState(store);
        } catch (...) {
            Log::Error("Failed to save the " + std::string(ToString(store.Kind())) + " state of " +
                       TypeName(typeid(*stateful)) + ": " + ExceptionText(std::current_exception()));
        }
    }
    // Stored before the saver is asked, so a load that comes while the write is pending already
    // finds the new state.
    file.latest = SaveText(store.ToJson(), 2);
    co_return co_await file.saver.SaveAsync(file.latest);
}

Task<> StateManager::LoadStoreAsync(StateStore& store, File& file) {
    // Old records must not survive a failed read. The services are then still asked to load, from
    // an empty store.
    store.Clear();
    bool lost = false;
    if (auto json = ReadStore(store.Kind(), file, lost)) store.LoadJson(*json);
    // Game saves resume after points whose story the lost global state held; resumed without it
    // they would play on with its variables gone.
    if (lost && store.Kind() == StoreKind::Global) DeleteAllGameSaves();
    for (auto* stateful : BoundTo(store.Kind())) {
        try {
            co_await stateful->LoadServiceStateAsync(store);
        } catch (...) {
            Log::Error("Failed to load the " + std::string(ToString(store.Kind())) + " state of " +
                       TypeName(typeid(*stateful)) + ": " + ExceptionText(std::current_exception()));
        }
    }
}

std::optional<nlohmann::json> StateManager::ReadStore(StoreKind kind, File& file, bool& lost) const {
    // Checked before reading, because reading can set an unreadable file aside, after which it
    // would look as if it had never been there.
    const bool mainThere = Exists(file.path);
    if (auto json = ReadLatest(file.path, &file)) return json;
    const bool backupThere = Exists(file.backup);
    const std::string what = "The " + std::string(ToString(kind)) + " state " + file.path.string();
    if (backupThere) {
        // No File is passed: the snapshot belongs to the main file and must not stand in for the
        // backup.
        if (auto json = ReadLatest(file.backup, nullptr)) {
            Log::Error(what + (mainThere ? " could not be read" : " is missing") + "; loaded its backup " +
                       file.backup.string());
            return json;
        }
    }
    // Neither file being there is an ordinary first start, not a loss. It is a loss when at least
    // one was there and none could be read; for the global store that costs the game saves.
    lost = mainThere || backupThere;
    if (lost) Log::Error(what + " and its backup could not be read; it starts empty");
    return std::nullopt;
}

std::optional<nlohmann::json> StateManager::ReadLatest(const std::filesystem::path& path, const File* file) const {
    // While the saver is busy the disk may hold older contents or no file yet. The emptiness test
    // matters because parsing an empty text throws.
    if (file && file->saver.IsBusy() && !file->latest.empty()) return nlohmann::json::parse(file->latest);
    // Valid JSON of the wrong shape is as unreadable as a torn file: set it aside as well.
    return SafeRead::Parsed<nlohmann::json>(path, [](const std::string& text) -> std::optional<nlohmann::json> {
        auto json = nlohmann::json::parse(text);
        if (!json.is_object()) throw std::runtime_error("not a JSON object");
        return json;
    });
}

// ---- Game saves ----

Subscription StateManager::AddGameStatePart(std::string name, PartSave save, PartLoad load, int loadOrder) {
    auto& parts = registrations_->parts;
    auto sameName = [&](const std::shared_ptr<Part>& part) { return part->name == name; };
    // The name is the key of the part's record in a save, so a second part of that name would
    // overwrite the first one's data. The refused caller gets an empty subscription.
    if (std::any_of(parts.begin(), parts.end(), sameName)) {
        Log::Error("Game state part " + name + " is already added");
        return {};
    }
    // `name` is moved from here, and sameName refers to it, so that check cannot be used after
    // this line.
    auto part = std::make_shared<Part>(Part{std::move(name), std::move(save), std::move(load), loadOrder});
    parts.push_back(part);
    std::weak_ptr<Registrations> weakRegistrations = registrations_;
    std::weak_ptr<Part> weak = part;
    return Subscription([weakRegistrations, weak] {
        auto registrations = weakRegistrations.lock();
        auto part = weak.lock();
        if (registrations && part) std::erase(registrations->parts, part);
    });
}

void StateManager::SetThumbnailProvider(std::function<std::vector<uint8_t>()> provider) {
    thumbnailProvider_ = std::move(provider);
}

// Names are escaped before they become file names. The resulting path, as a string, is also the
// key in gameFiles_, so GameFile and FindGameFile agree on which save is meant.
std::filesystem::path StateManager::GameSavePath(std::string_view name) const {
    return folder_ / kGameSaveFolder / (FileNames::Escape(name) + ".json");
}

StateManager::File& StateManager::GameFile(std::string_view name) {
    auto path = GameSavePath(name);
    auto found = gameFiles_.find(path.string());
    if (found != gameFiles_.end()) return *found->second;
    // Game saves get no backup file. Each File is allocated on its own, so a reference to it stays
    // good while a coroutine waits and other saves are added.
    return *gameFiles_.emplace(path.string(), std::make_unique<File>(path)).first->second;
}

// Unlike GameFile this adds no entry, so merely asking about a save leaves nothing behind.
StateManager::File* StateManager::FindGameFile(std::string_view name) const {
    auto found = gameFiles_.find(GameSavePath(name).string());
    return found == gameFiles_.end() ? nullptr : found->second.get();
}

bool StateManager::SaveExists(std::string_view name) const {
    if (name.empty()) return false;
    const File* file = FindGameFile(name);
    // A save still being written counts as existing, even before its file appears.
    if (file && file->saver.IsBusy()) return true;
    std::error_code ignored;
    return std::filesystem::is_regular_file(GameSavePath(name), ignored);
}

std::optional<GameSave> StateManager::ReadGameSave(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    auto json = ReadLatest(GameSavePath(name), FindGameFile(name));
    if (!json) return std::nullopt;
    std::string reason;
    auto save = GameSave::FromJson(*json, &reason);
    // The file was a JSON object but not a game save, a case ReadLatest cannot detect, so it is
    // set aside here with the reason.
    if (!save) SafeRead::Quarantine(GameSavePath(name), reason);
    return save;
}

Task<bool> StateManager::SaveGameAsync(std::string name) {
    if (name.empty()) {
        Log::Error("A game save needs a name");
        co_return false;
    }
    GameSave save;
    try {
        // A fresh store for each save, so no record of an earlier save or of a service since
        // removed can slip in.
        StateStore game(StoreKind::Game);
        for (auto* stateful : BoundTo(StoreKind::Game)) stateful->SaveServiceState(game);
        save.gameState = game.ToJson();
        // The copied list keeps the loop valid, and each part alive, if a save function adds or
        // removes parts. A part without a save function is stored as null.
        auto parts = registrations_->parts;
        for (auto& part : parts) save.parts[part->name] = part->save ? part->save() : nlohmann::json();
        if (thumbnailProvider_) save.thumbnail = thumbnailProvider_();
    } catch (...) {
        // A save with a part missing would resume wrongly; keep the earlier one instead.
        Log::Error("Failed to save game " + name + ": " + ExceptionText(std::current_exception()));
        co_return false;
    }
    // Reached only once everything has been gathered; a failure above leaves the earlier snapshot
    // and file as they were.
    auto& file = GameFile(name);
    file.latest = SaveText(save.ToJson());
    co_return co_await file.saver.SaveAsync(file.latest);
}

Task<> StateManager::LoadGameAsync(std::string name) {
    // Read before the reset, so a missing or damaged save throws while the running game is still
    // intact.
    auto save = ReadGameSave(name);
    if (!save) throw GameSaveError("Game save " + name + " cannot be loaded");
    co_await ResetStateAsync();

    std::vector<std::string> failures;
    const StateStore game = save->GameStore();
    // One failure does not stop the rest: errors are collected, the remaining services and parts
    // still load, and the throw comes at the end.
    for (auto* stateful : BoundTo(StoreKind::Game)) {
        try {
            co_await stateful->LoadServiceStateAsync(game);
        } catch (...) {
            failures.push_back(TypeName(typeid(*stateful)) + ": " + ExceptionText(std::current_exception()));
        }
    }
    auto parts = registrations_->parts;
    // Sorts the copy, so the registered order is kept. Parts of equal order load as they were
    // added: A(10), B(0), C(10) load as B, A, C.
    std::stable_sort(parts.begin(), parts.end(), [](auto& a, auto& b) { return a->loadOrder < b->loadOrder; });
    static const nlohmann::json absent;
    for (auto& part : parts) {
        try {
            if (!part->load) continue;
            // A part added since the save was made has no record and receives a null JSON value,
            // which its load function has to accept.
            const nlohmann::json* stored = save->FindPart(part->name);
            auto loading = part->load(stored ? *stored : absent);
            // A load function may return an invalid task, which leaves nothing to wait for.
            if (loading.IsValid()) co_await loading;
        } catch (...) {
            failures.push_back(part->name + ": " + ExceptionText(std::current_exception()));
        }
    }
    if (!failures.empty()) {
        for (auto& failure : failures) Log::Error("Failed to load game " + name + ", " + failure);
        // The old state is already gone and nothing is rolled back, so the caller is left with a
        // partly loaded game.
        throw GameSaveError("Game save " + name + " was loaded with errors");
    }
}

Task<std::optional<GameSave>> StateManager::LoadGameWithoutApplyingAsync(std::string name) {
    co_return ReadGameSave(name);
}

Task<bool> StateManager::CopySaveAsync(std::string from, std::string to) {
    if (to.empty()) {
        Log::Error("A game save needs a name");
        co_return false;
    }
    // Goes through the same reading as a load, so a source still being written is copied from its
    // snapshot, and a damaged one never reaches the target.
    auto save = ReadGameSave(from);
    if (!save) co_return false;
    auto& file = GameFile(to);
    file.latest = SaveText(save->ToJson());
    co_return co_await file.saver.SaveAsync(file.latest);
}

bool StateManager::DeleteSave(std::string_view name) {
    if (name.empty()) return false;
    bool existed = false;
    if (File* file = FindGameFile(name)) {
        // A write still running would bring the save back after the removal.
        existed = file->saver.IsBusy();
        file->saver.FlushNow();
        // The snapshot describes a save that is about to be removed.
        file->latest.clear();
    }
    std::error_code error;
    // The removal has to stand left of the ||. The other way round, a save that was being written
    // would short-circuit the test and its file would stay.
    existed = std::filesystem::remove(GameSavePath(name), error) || existed;
    if (error) Log::Error("Failed to delete game save " + GameSavePath(name).string() + ": " + error.message());
    return existed;
}

void StateManager::DeleteAllGameSaves() {
    const auto folder = folder_ / kGameSaveFolder;
    std::error_code error;
    std::vector<std::filesystem::path> saves;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        if (entry->path().extension() == ".json" && entry->is_regular_file(ignored)) saves.push_back(entry->path());
    }
    // A first write may not have produced a file yet, so the directory listing misses it. Such
    // saves are added here, to be flushed and then removed like the others.
    for (auto& [path, file] : gameFiles_) {
        if (file->saver.IsBusy() && std::find(saves.begin(), saves.end(), file->path) == saves.end()) {
            saves.push_back(file->path);
        }
    }
    // Directory order is unspecified; sorting gives the deletions and their log lines a fixed
    // order.
    std::sort(saves.begin(), saves.end());
    for (const auto& path : saves) {
        // The listed paths begin with the same folder as those from GameSavePath, so their strings
        // match the keys.
        auto found = gameFiles_.find(path.string());
        if (found != gameFiles_.end()) {
            found->second->saver.FlushNow();
            found->second->latest.clear();
        }
        std::error_code removing;
        // Three outcomes: removed, failed with an error, or already gone, which is not logged.
        if (std::filesystem::remove(path, removing)) {
            Log::Warning("Deleted game save " + path.string() + ": the global state it belongs to was lost");
        } else if (removing) {
            Log::Error("Failed to delete game save " + path.string() + ": " + removing.message());
        }
    }
}

Task<> StateManager::ResetStateAsync(std::vector<Engine::InitializationTask> tasks) {
    return Engine::ResetStateAsync(std::move(tasks));
}

// ---- Shutdown ----

Task<> StateManager::FlushAsync() {
    // The files are waited for one after another, so this completes only when the last saver has
    // been flushed.
    co_await globalFile_->saver.FlushAsync();
    co_await settingsFile_->saver.FlushAsync();
    for (auto& [path, file] : gameFiles_) co_await file->saver.FlushAsync();
}

// The counterpart for callers that cannot await.
void StateManager::FlushNow() {
    globalFile_->saver.FlushNow();
    settingsFile_->saver.FlushNow();
    for (auto& [path, file] : gameFiles_) file->saver.FlushNow();
}

}  // namespace orvane
