/*
 * Plays short scripts to check the commands that visit points and save, load and reset the path. A
 * command acts on the services, and the tests then read the path, the variables and the visited
 * points to see which of them it changed. The last test runs commands with no engine behind them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PathTestFixture.h"
#include "platform/vn/commands/CommandRegistry.h"
#include "story/PathCommands.h"

namespace orvane {
namespace {

using testing::MakePoint;
using Names = std::vector<std::string>;

class PathCommandsTest : public testing::PathFixture {
protected:
    PathCommandsTest() {
        RegisterPathCommands();
        // Scripts may write point names in any case; the path and the visited list hold them in
        // lower case.
        InstallPoints({MakePoint("Intro", {"add g_Rel 2"}), MakePoint("Fork", {"add g_Rel 5"}),
                       MakePoint("End", {"add g_Friend"})});
    }
};

TEST_F(PathCommandsTest, AScriptWalksSavesLoadsAndResetsThePath) {
    // g_Rel goes to 2 at Intro and to 7 at Fork, and loading the copy made in between brings it
    // back to 2. End then adds 1 to g_Friend, the amount used when a line gives none.
    WriteScript("walk",
                "@EventPoint INTRO\n"
                "@SavePath beforeFork\n"
                "@EventPoint Fork\n"
                "@set afterFork = g_Rel\n"
                "@LoadPath beforeFork\n"
                "@set afterLoad = g_Rel\n"
                "@EventPoint End\n"
                "@ResetPath\n");
    ScopedLogCapture capture;

    Play("walk");

    EXPECT_EQ(variables().GetInt("afterFork"), 7);
    EXPECT_EQ(variables().GetInt("afterLoad"), 2);  // the variables follow the loaded path
    EXPECT_TRUE(path().Path().empty());
    EXPECT_TRUE(path().History().Entries.empty());
    EXPECT_EQ(variables().GetInt("g_Rel"), 2);    // a reset changes no variable
    EXPECT_EQ(variables().GetInt("g_Friend"), 1);
    // Fork stays visited although the load took it off the path.
    EXPECT_EQ(points().VisitedPointsNames(), (Names{"intro", "fork", "end"}));
    EXPECT_EQ(capture->Count(LogLevel::Error), 0u);
}

TEST_F(PathCommandsTest, AnUnknownPointFailsTheCommandAndPlayGoesOn) {
    WriteScript("lost", "@EventPoint Nowhere\n@EventPoint Intro\n");
    ScopedLogCapture capture;

    // The second command still has to run, which the path below shows.
    Play("lost");

    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "nowhere point not found"));
    EXPECT_EQ(path().Path(), Names{"intro"});
}

TEST_F(PathCommandsTest, LoadingAPathThatWasNeverSavedIsLogged) {
    WriteScript("missing", "@EventPoint Intro\n@LoadPath nothing\n");
    ScopedLogCapture capture;

    Play("missing");

    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Save nothing is not found"));
    EXPECT_EQ(path().Path(), Names{"intro"});
}

TEST(PathCommandsWithoutServicesTest, PathCommandsLogTheMissingService) {
    for (auto* alias : {"SavePath", "LoadPath", "ResetPath"}) {
        SCOPED_TRACE(alias);
        RegisterPathCommands();
        auto command = CommandRegistry::Create(alias);
        ASSERT_NE(command, nullptr);
        // Not every command takes a name, so the parameter is filled in only where it exists.
        if (auto* name = command->FindParameter("SaveName")) name->AssignText("copy");
        ScopedLogCapture capture;

        auto task = command->ExecuteAsync({});

        // With no service the command logs and finishes at once, with no loop to drive it and no
        // exception.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_TRUE(capture->Contains(LogLevel::Error, "PathHistoryService not found"));
    }
}

}  // namespace
}  // namespace orvane
