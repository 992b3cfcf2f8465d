/*
 * Checks how the chapter list is loaded from its JSON file, both the shipped one and small ones
 * written by the tests. LoadFile puts a text into a temporary content directory, points the global
 * resource root there and fetches the configuration through Engine, so a test follows the same
 * path as the shipped file. Shape then condenses the loaded chapters into one string, which lets a
 * single comparison cover order, nesting and what was left out. The error log is the other result:
 * a bad entry is dropped with a message while its neighbours stay. Log captures have to exist
 * before the load, because loading is what writes the messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/vn/Configuration.h"
#include "platform/vn/Engine.h"
#include "story/ChaptersConfiguration.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

// "A(A1,A2) B": the ids of the main chapters with their side chapters.
std::string Shape(const std::vector<Chapter>& chapters) {
    // Spaces separate chapters on one level and commas separate side chapters. Chapter A with A1
    // and A2, followed by B, gives "A(A1,A2) B", and an empty list gives an empty string.
    std::string shape;
    for (const auto& chapter : chapters) {
        if (!shape.empty()) shape += " ";
        shape += chapter.ID;
        if (chapter.SideChapters.empty()) continue;
        shape += "(";
        for (size_t index = 0; index < chapter.SideChapters.size(); ++index) {
            if (index > 0) shape += ",";
            // The recursive call gets a list of one, so it adds no space of its own and the commas
            // come from this loop. Side chapters nested deeper would show up as further
            // parentheses.
            shape += Shape({chapter.SideChapters[index]});
        }
        shape += ")";
    }
    return shape;
}

// Fixture that owns a temporary content directory for each test and undoes the change to the
// shared resource root afterwards.
class ChaptersConfigurationTest : public ::testing::Test {
protected:
    // The root is static state that would outlive the test. The destructor body runs before the
    // members are destroyed, so the root stops pointing at the directory while content still
    // exists.
    ~ChaptersConfigurationTest() override { Resources::ResetRoot(); }

    // Loads text as if it were the shipped chapter file. Each call clears the configurations, so
    // don't keep the returned reference across another call.
    const ChaptersConfiguration& LoadFile(const std::string& text) {
        std::filesystem::create_directories(content.Path() / "config");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything reads the file. Opening it also truncates, so a second call in one test
        // replaces the earlier text.
        std::ofstream(content.Path() / ChaptersConfiguration::kFile) << text;
        Resources::SetRoot(content.Path());
        // Has to come before GetConfiguration, so that a test loading several files gets the new
        // text and not the result of an earlier load.
        Configurations::Clear();
        return Engine::GetConfiguration<ChaptersConfiguration>();
    }

    testing::TempDir content;
};

// Guards the shipped content itself, so editing the real chapter file can fail here without any
// code change.
TEST_F(ChaptersConfigurationTest, TheGamesChaptersAreAllPlayable) {
    ScopedLogCapture capture;
    Resources::SetRoot(ORVANE_CONTENT_DIR);
    const auto& chapters = Engine::GetConfiguration<ChaptersConfiguration>().Chapters();
    EXPECT_EQ(capture->Count(LogLevel::Error), 0u);
    EXPECT_EQ(capture->Count(LogLevel::Warning), 0u);
    // Pins the exact chapters and their order; adding, moving or removing one in the content means
    // updating this string.
    EXPECT_EQ(Shape(chapters), "CH0 CH1(CH1_side) CH2 CH12");

    // One set for main and side chapters together, because a start script has to be unique across
    // both levels. The insert below reports false for a script that is already there.
    std::set<std::string> scripts;
    for (const auto& chapter : chapters) {
        // Puts the main chapter and its side chapters in one list so that both get the same
        // checks. The pointers stay valid because the chapters are not changed during the loop.
        std::vector<const Chapter*> all = {&chapter};
        for (const auto& side : chapter.SideChapters) all.push_back(&side);
        for (const Chapter* one : all) {
            SCOPED_TRACE(one->ID);
            EXPECT_FALSE(one->StartScript.empty());
            EXPECT_TRUE(scripts.insert(one->StartScript).second) << "start script used twice";
            // A story-graph chapter plays the graph named after its scene.
            if (one->UsesExternalScene()) {
                EXPECT_TRUE(Resources::Exists("storygraph/" + one->LaunchScene));
            }
            EXPECT_FALSE(one->Name.empty());
            EXPECT_FALSE(one->Localization.DefaultTitle.empty());
        }
    }
    // The first chapter opens on the first launch, free of charge.
    EXPECT_LE(chapters.front().OpeningTime, 0);
    EXPECT_FALSE(chapters.front().NoWaitTimer);
}

// Gives the fields values that differ from what an absent field yields, so one that is not read
// shows up. The side chapter does the opposite and sets just an ID and a start script.
TEST_F(ChaptersConfigurationTest, EveryFieldIsRead) {
    const auto& chapters = LoadFile(R"({"Chapters": [{
        "ID": "CH5", "Name": "Five", "OpeningTime": 24, "OpeningSouls": 30, "NoWaitTimer": true,
        "StartScript": "CH5", "LaunchScene": "Graph5",
        "Localization": {"Category": "Chapters", "ChapterNumberKey": "n", "DefaultNumber": "5",
                         "ChapterTitleKey": "t", "DefaultTitle": "The End"},
        "SideChapters": [{"ID": "CH5s", "StartScript": "CH5s"}]}]})")
                                   .Chapters();
    // An assertion that stops the test, since the next line indexes the first chapter.
    ASSERT_EQ(chapters.size(), 1u);
    const Chapter& chapter = chapters[0];
    EXPECT_EQ(chapter.Name, "Five");
    EXPECT_EQ(chapter.OpeningTime, 24);
    EXPECT_TRUE(chapter.NoWaitTimer);
    EXPECT_EQ(chapter.LaunchScene, "Graph5");
    EXPECT_TRUE(chapter.UsesExternalScene());
    // OpeningSouls is a plain number in the file and comes back as a price in soul currency, here
    // 30.
    EXPECT_EQ(chapter.Price(), Price(CurrencyType::SoulCurrency, 30));
    EXPECT_EQ(chapter.Localization,
              (Chapter::LocalizationInfo{"Chapters", "n", "5", "t", "The End"}));
    EXPECT_EQ(Shape(chapters), "CH5(CH5s)");
    // The side chapter names neither an opening time nor a launch scene, so it opens after 0 and
    // uses no external scene; nothing is inherited from CH5 with its 24 and Graph5.
    EXPECT_EQ(chapter.SideChapters[0].OpeningTime, 0);
    EXPECT_FALSE(chapter.SideChapters[0].UsesExternalScene());
}

// One faulty file: the name labels a failure, file is the JSON text, and shape is what must
// survive, in the notation of Shape.
struct BadFileCase {
    const char* name;
    const char* file;
    const char* shape;
    // Exact error lines, in order.
    std::vector<std::string> errors;
};

TEST_F(ChaptersConfigurationTest, WhatIsWrongIsReportedAndLeftOut) {
    const std::string prefix = "config/ChaptersConfiguration.json: ";
    // Follows the other errors when a list was found but nothing in it survived. A missing or
    // mistyped list reports noList alone.
    const std::string noChapter = prefix + "no chapter can be played";
    const std::string noList = prefix + "the chapter list \"Chapters\" is missing or is not a list; there are no chapters";
    // Indexes in the messages are positions in the file, not among the survivors. Entries claim
    // IDs and start scripts in file order, each chapter before its side chapters and those before
    // the next main chapter: A1 takes script B first, so the later chapter B is dropped. A dropped
    // chapter claims nothing for its side chapters, so in the last case B may still use X1.
    const std::vector<BadFileCase> cases = {
        {"no list", R"({"chapters": []})", "", {noList}},
        {"not a list", R"({"Chapters": {"ID": "A"}})", "", {noList}},
        {"not an object", R"([{"ID": "A", "StartScript": "A"}])", "", {noList}},
        {"empty list", R"({"Chapters": []})", "", {noChapter}},
        {"empty start script",
         R"({"Chapters": [{"ID": "A", "StartScript": ""}, {"ID": "B", "StartScript": "B"}]})",
         "B",
         {prefix + "Chapters[0] (A) has no start script; it is left out"}},
        {"missing start script",
         R"({"Chapters": [{"ID": "A"}]})",
         "",
         {prefix + "Chapters[0] (A) has no start script; it is left out", noChapter}},
        {"duplicate start script",
         R"({"Chapters": [{"ID": "A", "StartScript": "S"}, {"ID": "B", "StartScript": "S"}, {"ID": "C", "StartScript": "C"}]})",
         "A C",
         {prefix + "Chapters[1] (B) repeats the start script S of chapter A; it is left out"}},
        {"a side chapter repeats a main chapter's script",
         R"({"Chapters": [{"ID": "A", "StartScript": "A", "SideChapters": [{"ID": "A1", "StartScript": "B"}]},
                          {"ID": "B", "StartScript": "B"}]})",
         "A(A1)",
         {prefix + "Chapters[1] (B) repeats the start script B of chapter A1; it is left out"}},
        {"repeated id",
         R"({"Chapters": [{"ID": "A", "StartScript": "A", "SideChapters": [{"ID": "A", "StartScript": "A1"}]}]})",
         "A",
         {prefix + "Chapters[0].SideChapters[0] repeats the chapter ID A; it is left out"}},
        {"no id",
         R"({"Chapters": [{"StartScript": "A"}, {"ID": "B", "StartScript": "B"}]})",
         "B",
         {prefix + "Chapters[0] has no ID; it is left out"}},
        {"an entry that is no chapter",
         R"({"Chapters": [5, {"ID": "B", "StartScript": "B"}]})",
         "B",
         {prefix + "Chapters[0] is not a chapter; it is left out"}},
        {"side chapters that are not a list",
         R"({"Chapters": [{"ID": "A", "StartScript": "A", "SideChapters": "A1"}]})",
         "A",
         {prefix + "Chapters[0].SideChapters is not a list; chapter A has no side chapters"}},
        {"a left-out chapter takes its side chapters with it",
         R"({"Chapters": [{"ID": "A", "StartScript": "A"},
                          {"ID": "A", "StartScript": "X", "SideChapters": [{"ID": "X1", "StartScript": "X1"}]},
                          {"ID": "B", "StartScript": "X1"}]})",
         "A B",
         {prefix + "Chapters[1] repeats the chapter ID A; it is left out"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps the errors of earlier files out of this comparison.
        ScopedLogCapture capture;
        EXPECT_EQ(Shape(LoadFile(c.file).Chapters()), c.shape);
        std::vector<std::string> errors;
        // Compares the error lines in full and in order, so an extra or missing one fails too.
        // Lines of other levels are ignored.
        for (const auto& line : capture->Lines()) {
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        }
        EXPECT_EQ(errors, c.errors);
    }
}

// A wrong type costs the nearest enclosing chapter. A fails on its own field and B on one inside
// its localization, while C stays because the bad field belongs to its side chapter C1, and C2 is
// kept.
TEST_F(ChaptersConfigurationTest, AFieldOfTheWrongTypeLeavesOnlyItsChapterOut) {
    ScopedLogCapture capture;
    const auto& chapters = LoadFile(R"({"Chapters": [
        {"ID": "A", "StartScript": "A", "OpeningTime": "soon"},
        {"ID": "B", "StartScript": "B", "Localization": {"DefaultTitle": 3}},
        {"ID": "C", "StartScript": "C", "SideChapters": [{"ID": "C1", "StartScript": "C1", "NoWaitTimer": "yes"},
                                                         {"ID": "C2", "StartScript": "C2"}]}]})")
                                   .Chapters();
    EXPECT_EQ(Shape(chapters), "C(C2)");
    EXPECT_EQ(capture->Count(LogLevel::Error), 3u);
    // The match ends at the opening parenthesis, so the wording of the reason inside it may change
    // freely.
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "config/ChaptersConfiguration.json: Chapters[0] cannot be read ("));
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error, "config/ChaptersConfiguration.json: Chapters[1] cannot be read ("));
    EXPECT_TRUE(capture->ContainsSubstring(LogLevel::Error,
                                           "config/ChaptersConfiguration.json: Chapters[2].SideChapters[0] cannot be read ("));
}

}  // namespace
}  // namespace orvane
