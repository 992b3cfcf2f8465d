#pragma once
// Shared set-up of the script-engine tests: a data folder of its own, the fixture content and a
// frame loop on a manual clock that drives tasks and background writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>

#include "platform/engine/DataFolder.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Resources.h"
#include "platform/tasks/MainThread.h"
#include "platform/tasks/Task.h"
#include "support/RunUntilIdle.h"
#include "support/TempDir.h"

namespace orvane::testing {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        DataFolder::SetPath(data.Path());
        Resources::SetRoot(ContentRoot());
    }
    ~EngineFixture() override { RunUntilIdle(loop); }

    static std::filesystem::path ContentRoot() { return std::filesystem::path(ORVANE_TEST_FIXTURES) / "vn" / "content"; }
    std::filesystem::path SaveFolder() const { return data.Path() / "QuillonData" / "Saves"; }

    // Drives frames until the task is done; background writes land on the way.
    template <class T>
    void Drive(Task<T>& task, int maxFrames = 1000) {
        for (int frame = 0; frame < maxFrames && !task.IsCompleted(); ++frame) {
            MainThread::JoinWorkers();
            loop.Advance();
        }
    }
    // The same, giving the task's result.
    template <class T>
    T Run(Task<T> task, int maxFrames = 1000) {
        Drive(task, maxFrames);
        EXPECT_TRUE(task.IsCompleted()) << "the task did not complete";
        if constexpr (std::is_void_v<T>) {
            if (task.IsCompleted()) task.Result();
        } else {
            if (!task.IsCompleted()) return T{};
            return task.Result();
        }
    }
    void Settle() { RunUntilIdle(loop); }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    TempDir data;
    ManualClock clock;
    FrameLoop loop{clock};
};

}  // namespace orvane::testing
