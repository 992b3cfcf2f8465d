// What a relaunch finds when the saved files were damaged between two runs: the stores, their
// backups and a working game save, each read by a new state manager as the next launch reads it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "platform/engine/Log.h"
#include "platform/vn/IStatefulService.h"
#include "platform/vn/ServiceLocator.h"
#include "platform/vn/StateManager.h"

namespace orvane::damagedstoretest {

namespace fs = std::filesystem;

struct NumberRecord {
    int Value = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(NumberRecord, Value)
};

// One number in every store; -1 after a load that found no record of it.
class Numbers : public EngineService, public IStatefulService {
public:
    int global = 0;
    int settings = 0;
    int game = 0;

    int& ValueOf(StoreKind kind) {
        return kind == StoreKind::Global ? global : kind == StoreKind::Settings ? settings : game;
    }
    bool IsBoundTo(StoreKind) const override { return true; }
    void SaveServiceState(StateStore& store) override { store.SetRecord(NumberRecord{ValueOf(store.Kind())}); }
    void LoadServiceState(const StateStore& store) override {
        ValueOf(store.Kind()) = store.GetRecordOrDefault<NumberRecord>({}, NumberRecord{-1}).Value;
    }
};

constexpr int kAbsent = -1;

struct DamageCase {
    const char* name;
    // Applied to the save folder the last run left.
    std::function<void(const fs::path& saves)> damage;
    int global;        // what the global store gives
    int settings;      // what the settings store gives
    int workingSave;   // what the working save "CH0" gives, kAbsent when it cannot be resumed
    std::vector<const char*> setAside;  // under the save folder once the next saves have run
    const char* error;                  // a part of an error line the launch logs, or nullptr
};
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedStoreTest : public testing::EngineFixture, public ::testing::WithParamInterface<DamageCase> {
protected:
    DamagedStoreTest() { services.Add(std::make_unique<Numbers>()); }
    Numbers& numbers() { return services.Get<Numbers>(); }
    std::unique_ptr<StateManager> NewManager() { return std::make_unique<StateManager>(services, SaveFolder()); }

    // The last run: each store saved twice (its backup holds the first values), and a working save.
    void PlayTheLastRun() {
        auto manager = NewManager();
        numbers().global = 41;
        numbers().settings = 6;
        ASSERT_TRUE(Run(manager->SaveGlobalAsync()));
        ASSERT_TRUE(Run(manager->SaveSettingsAsync()));
        numbers().global = 42;
        numbers().settings = 7;
        numbers().game = 3;
        ASSERT_TRUE(Run(manager->SaveGlobalAsync()));
        ASSERT_TRUE(Run(manager->SaveSettingsAsync()));
        ASSERT_TRUE(Run(manager->SaveGameAsync("CH0")));
        Run(manager->FlushAsync());
    }

    // What the working save gives, looked up as the chapters do: only a save that exists is read.
    int WorkingSave(StateManager& manager) {
        if (!manager.SaveExists("CH0")) return kAbsent;
        auto save = Run(manager.LoadGameWithoutApplyingAsync("CH0"));
        if (!save) return kAbsent;
        return save->GameStore().GetRecordOrDefault<NumberRecord>({}, NumberRecord{kAbsent}).Value;
    }

    ServiceLocator services;
};

void Put(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
void Garble(const fs::path& path) { Put(path, "{\"records\": {"); }
void FolderInPlace(const fs::path& path) {
    fs::remove(path);
    fs::create_directories(path / "inside");
}
// Temporaries a killed process with this process's id left, under every name a write could pick.
void StaleTemporaries(const fs::path& path) {
    for (int number = 0; number < 64; ++number) {
        auto temp = path;
        temp += "." + std::to_string(::getpid()) + "." + std::to_string(number) + ".tmp";
        Put(temp, "half a sa");
    }
}

TEST_P(DamagedStoreTest, TheNextLaunchFindsWhatSurvivedAndItsSavesGoThrough) {
    const DamageCase& c = GetParam();
    PlayTheLastRun();
    c.damage(SaveFolder());

    ScopedLogCapture capture;
    numbers() = Numbers();
    auto manager = NewManager();
    Run(manager->LoadSettingsAsync());
    Run(manager->LoadGlobalAsync());
    EXPECT_EQ(numbers().global, c.global);
    EXPECT_EQ(numbers().settings, c.settings);
    EXPECT_EQ(WorkingSave(*manager), c.workingSave);

    // Whatever was damaged, this run's saves land and the launch after it reads them.
    numbers().global = 50;
    numbers().settings = 51;
    numbers().game = 52;
    EXPECT_TRUE(Run(manager->SaveGlobalAsync()));
    EXPECT_TRUE(Run(manager->SaveSettingsAsync()));
    EXPECT_TRUE(Run(manager->SaveGameAsync("CH0")));
    Run(manager->FlushAsync());
    for (const char* aside : c.setAside) EXPECT_TRUE(fs::exists(SaveFolder() / aside)) << aside;
    if (c.error) {
        EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, c.error)) << c.error;
    } else {
        EXPECT_EQ(capture->Count(LogLevel::Error), 0u);
    }

    numbers() = Numbers();
    auto next = NewManager();
    Run(next->LoadSettingsAsync());
    Run(next->LoadGlobalAsync());
    EXPECT_EQ(numbers().global, 50);
    EXPECT_EQ(numbers().settings, 51);
    EXPECT_EQ(WorkingSave(*next), 52);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"Nothing", [](const fs::path&) {}, 42, 7, 3, {}, nullptr},
        DamageCase{"GlobalUnreadableWithAGoodBackup", [](const fs::path& saves) { Garble(saves / "Global.json"); },
                   41, 7, 3, {"Global.json.corrupt"}, "could not be read; loaded its backup"},
        DamageCase{"GlobalMissingWithAGoodBackup", [](const fs::path& saves) { fs::remove(saves / "Global.json"); },
                   41, 7, 3, {}, "is missing; loaded its backup"},
        DamageCase{"GlobalAFolderWithAGoodBackup", [](const fs::path& saves) { FolderInPlace(saves / "Global.json"); },
                   41, 7, 3, {"Global.json.corrupt/inside"}, "loaded its backup"},
        DamageCase{"SettingsUnreadableWithAGoodBackup",
                   [](const fs::path& saves) { Garble(saves / "Settings.json"); }, 42, 6, 3,
                   {"Settings.json.corrupt"}, "loaded its backup"},
        // Nothing of the story is left, so the working save would resume points never reached.
        DamageCase{"GlobalAndItsBackupUnreadable",
                   [](const fs::path& saves) {
                       Garble(saves / "Global.json");
                       Garble(saves / "Global.json.bak");
                   },
                   kAbsent, 7, kAbsent, {"Global.json.corrupt", "Global.json.bak.corrupt"}, "it starts empty"},
        DamageCase{"SettingsAndItsBackupUnreadable",
                   [](const fs::path& saves) {
                       Garble(saves / "Settings.json");
                       Garble(saves / "Settings.json.bak");
                   },
                   42, kAbsent, 3, {"Settings.json.corrupt", "Settings.json.bak.corrupt"}, "it starts empty"},
        DamageCase{"WorkingSaveUnreadable", [](const fs::path& saves) { Garble(saves / "Games" / "CH0.json"); }, 42, 7,
                   kAbsent, {"Games/CH0.json.corrupt"}, "Games/CH0.json"},
        DamageCase{"AFolderAtTheWorkingSave",
                   [](const fs::path& saves) { FolderInPlace(saves / "Games" / "CH0.json"); }, 42, 7, kAbsent,
                   {"Games/CH0.json.corrupt/inside"}, "Games/CH0.json"},
        DamageCase{"StaleTemporariesOfTheSameNames",
                   [](const fs::path& saves) {
                       for (const char* file : {"Global.json", "Settings.json", "Games/CH0.json"}) {
                           StaleTemporaries(saves / file);
                       }
                   },
                   42, 7, 3, {}, nullptr}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

}  // namespace orvane::damagedstoretest
