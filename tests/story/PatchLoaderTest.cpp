/*
 * Checks how a patch resource becomes event points: whitespace is dropped, the Base64 is decoded,
 * the JSON is parsed and its shape is checked. Decode is the strict way in and throws
 * PatchFormatError at the first layer that fails, while Load never lets that error out: it logs,
 * skips single bad points and returns what could be read. The resource tests redirect the global
 * resource root to a temporary folder, so the root has to be put back after each of them. The last
 * test runs the shipped patch through the same path and on into the point storage and the reward
 * line parser.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Base64.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "story/EventPointsStorage.h"
#include "story/PatchLoader.h"
#include "story/RewardLine.h"
#include "support/TempDir.h"

namespace orvane {
namespace {

// Binary mode keeps line endings as they are on disk. A file that can't be opened gives an empty
// string, not an exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string EncodeJson(const std::string& json) { return Base64::Encode(json); }

TEST(PatchLoaderTest, DecodesVersionPointsAndRewardLines) {
    // "Extra" and "Note" are keys the loader doesn't know and has to pass over. Version comes
    // after Points to show that key order is free, and "Plain" has no reward lists, which must
    // read as empty ones.
    const std::string json = R"({"Extra": 1, "Points": [
        {"Name": "Intro", "VariableRewards": ["add g_A 2", "set g_B true"], "SingleRewards": ["x"], "Note": "ignored"},
        {"Name": "Plain"}
    ], "Version": "2.1"})";
    std::string text = EncodeJson(json);
    // Line breaks and indentation in the resource are not part of the Base64.
    text.insert(8, "\r\n\t ");
    // The index counts the four characters already inserted, so this break falls after the
    // sixteenth character of the original Base64.
    text.insert(20, "\n");

    const Patch patch = PatchLoader::Decode(text);

    EXPECT_EQ(patch.Version, "2.1");
    // An assert and not an expect, because the lines below index into Points and would read past
    // its end if the count were wrong.
    ASSERT_EQ(patch.Points.size(), 2u);
    EXPECT_EQ(patch.Points[0]->Name, "Intro");
    EXPECT_EQ(patch.Points[0]->VariableRewards, (std::vector<std::string>{"add g_A 2", "set g_B true"}));
    EXPECT_EQ(patch.Points[0]->SingleRewards, std::vector<std::string>{"x"});
    EXPECT_TRUE(patch.Points[1]->VariableRewards.empty());
}

TEST(PatchLoaderTest, EncodeAndDecodeRoundTrip) {
    Patch patch;
    patch.Version = "7";
    auto point = std::make_shared<EventPoint>();
    // The non-ASCII name has to survive as UTF-8 through both the JSON and the Base64 step.
    point->Name = "Ünïcode name";
    point->VariableRewards = {"add g_X -3", "costume Miral MiralSet Dress"};
    point->RepeatRewards = {"r"};
    patch.Points.push_back(point);

    const Patch decoded = PatchLoader::Decode(PatchLoader::Encode(patch));

    EXPECT_EQ(decoded.Version, "7");
    ASSERT_EQ(decoded.Points.size(), 1u);
    // Decoding builds new point objects, so the values are compared and not the pointers.
    EXPECT_EQ(*decoded.Points[0], *point);
}

// One broken input and the layer that must report it. Only the start of the message is fixed,
// since the rest may carry details from the parser.
struct CorruptCase {
    const char* name;
    std::string text;
    std::string message;  // the start of the error
};

TEST(PatchLoaderTest, CorruptInputNamesTheBrokenLayer) {
    // The cases go from the outer layer inwards: Base64, JSON, then the shape of the patch. Base64
    // can carry any bytes, so the invalid UTF-8 gets through it and is caught by the JSON parser.
    // Errors inside a point give its zero-based index, as in Points[1] for the second one, and
    // here a single such point fails the whole patch.
    const std::vector<CorruptCase> cases = {
        {"not base64", "eyJQb2ludHMiOltdfQ==!", "not valid Base64"},
        {"misplaced padding", "ey=JQb2ludHMiOltdfQ", "not valid Base64"},
        {"empty resource", "", "not valid JSON"},
        {"not json", EncodeJson("Points: []"), "not valid JSON"},
        {"truncated json", EncodeJson(R"({"Points": [{"Name": "a"})"), "not valid JSON"},
        {"invalid utf-8", EncodeJson("{\"Points\": [{\"Name\": \"\xff\xfe\"}]}"), "not valid JSON"},
        {"top level array", EncodeJson("[]"), "not a patch: the patch is not an object"},
        {"points missing", EncodeJson(R"({"Version": "1"})"), "not a patch: Points is missing"},
        {"points not an array", EncodeJson(R"({"Points": {"Name": "a"}})"), "not a patch: Points is not an array"},
        {"version not text", EncodeJson(R"({"Version": 3, "Points": []})"), "not a patch: Version is not a string"},
        {"point not an object", EncodeJson(R"({"Points": [{"Name": "a"}, "b"]})"),
         "not a patch: Points[1]: a point is not an object"},
        {"name not text", EncodeJson(R"({"Points": [{"Name": 5}]})"), "not a patch: Points[0]: Name is not a string"},
        {"rewards not a list", EncodeJson(R"({"Points": [{"Name": "a", "VariableRewards": "add x"}]})"),
         "not a patch: Points[0]: VariableRewards is not an array"},
        {"reward not text", EncodeJson(R"({"Points": [{"Name": "a", "VariableRewards": ["add x", 2]}]})"),
         "not a patch: Points[0]: VariableRewards holds a value that is not a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)PatchLoader::Decode(c.text);
            // Reached only if Decode returned without throwing. An exception of another type isn't
            // caught below and fails the test as well.
            ADD_FAILURE() << "decoded";
        } catch (const PatchFormatError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, c.message.size()), c.message) << error.what();
        }
    }
}

// Gives each test an empty resource folder. The root is global state, so the destructor resets it,
// and does so before the member folder is destroyed.
class PatchResourceTest : public ::testing::Test {
protected:
    PatchResourceTest() { Resources::SetRoot(dir.Path()); }
    ~PatchResourceTest() override { Resources::ResetRoot(); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a Load that follows.
    void Write(const std::string& file, const std::string& text) { std::ofstream(dir.Path() / file) << text; }

    testing::TempDir dir;
};

TEST_F(PatchResourceTest, LoadsTheResourceByPath) {
    Write("Patch.txt", EncodeJson(R"({"Version": "1", "Points": [{"Name": "A"}, {"Name": "B"}]})"));
    ScopedLogCapture capture;

    const Patch patch = PatchLoader::Load(PatchLoader::kResourcePath);

    EXPECT_EQ(patch.Points.size(), 2u);
    EXPECT_EQ(capture->Count(LogLevel::Error), 0u);
}

TEST_F(PatchResourceTest, AMissingOrBrokenResourceIsLoggedAndGivesNoPoints) {
    struct Case {
        const char* name;
        const char* contents;  // null: no file
        const char* error;
    };
    const std::vector<Case> cases = {
        {"missing", nullptr, "Failed to load patch Patch: the resource is missing"},
        {"bad base64", "%%%", "Failed to load patch Patch: not valid Base64"},
        {"wrong shape", "W10=", "Failed to load patch Patch: not a patch: the patch is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file of the case before, or the "missing" case could find one if the order
        // changed. Removing a file that isn't there is no error.
        std::filesystem::remove(dir.Path() / "Patch.txt");
        if (c.contents) Write("Patch.txt", c.contents);
        // A fresh capture for each case, so an error logged by an earlier one can't satisfy the
        // check.
        ScopedLogCapture capture;

        const Patch patch = PatchLoader::Load("Patch");

        EXPECT_TRUE(patch.Points.empty());
        EXPECT_TRUE(capture->Contains(LogLevel::Error, c.error));
    }
}

TEST_F(PatchResourceTest, EveryPointThatReadsIsLoadedAndEachBadOneIsNamed) {
    struct BadPoint {
        const char* json;
        const char* warning;
    };
    // A warning quotes the point's name only where the name itself could be read: "Lost" and "Odd"
    // have one, the first two don't.
    const std::vector<BadPoint> bad = {
        {R"("b")", "Skipped point Points[1] of patch Patch: a point is not an object"},
        {R"({"Name": 5})", "Skipped point Points[3] of patch Patch: Name is not a string"},
        {R"({"Name": "Lost", "VariableRewards": "add g_A"})",
         "Skipped point Points[5] \"Lost\" of patch Patch: VariableRewards is not an array"},
        {R"({"Name": "Odd", "VariableRewards": ["add g_A", 2]})",
         "Skipped point Points[7] \"Odd\" of patch Patch: VariableRewards holds a value that is not a string"},
    };
    // Good and bad points take turns.
    std::string points;
    // Each round adds a good point at index 2i and a bad one at 2i + 1, so the bad ones sit at 1,
    // 3, 5 and 7, the indices in the warnings. The count therefore runs over the source array and
    // not over the points kept.
    for (size_t i = 0; i < bad.size(); ++i) {
        if (i > 0) points += ", ";
        points += R"({"Name": "Good)" + std::to_string(i) + R"(", "VariableRewards": ["add g_A"]}, )" + bad[i].json;
    }
    Write("Patch.txt", EncodeJson(R"({"Version": "3", "Points": [)" + points + "]}"));
    ScopedLogCapture capture;

    const Patch patch = PatchLoader::Load(PatchLoader::kResourcePath);

    std::vector<std::string> names;
    for (const auto& point : patch.Points) names.push_back(point->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Good0", "Good1", "Good2", "Good3"}));
    EXPECT_EQ(patch.Version, "3");
    std::vector<std::string> warnings;
    for (const auto& line : capture->Lines()) {
        if (line.level == LogLevel::Warning) warnings.push_back(line.text);
    }
    std::vector<std::string> expected;
    for (const auto& point : bad) expected.push_back(point.warning);
    // Compares the full list, so an extra, absent or reordered warning fails too.
    EXPECT_EQ(warnings, expected);
    EXPECT_EQ(capture->Count(LogLevel::Error), 0u);
}

// The shipped resource must be the encoding of its readable source, and hold what the game needs.
TEST(PatchLoaderTest, DemoPatchMatchesItsSource) {
    const std::filesystem::path content(ORVANE_CONTENT_DIR);
    const std::string resource = ReadFile(content / "Patch.txt");
    const auto decoded = Base64::DecodeText(resource);
    ASSERT_TRUE(decoded.has_value());
    // Both sides are parsed first, so layout and key order in the readable source may differ from
    // the encoded text.
    EXPECT_EQ(nlohmann::json::parse(*decoded), nlohmann::json::parse(ReadFile(content / "PatchSource.json")))
        << "content/Patch.txt is stale: encode content/PatchSource.json again";

    Resources::SetRoot(content);
    ScopedLogCapture capture;
    const Patch patch = PatchLoader::Load("Patch");
    // This test has no fixture to restore the root, so it does so itself once the patch is in
    // memory.
    Resources::ResetRoot();
    const EventPointsStorage storage(patch.Points);

    // A skipped point would log a warning, so an empty log means that all points were read.
    EXPECT_EQ(capture->Lines().size(), 0u);
    EXPECT_TRUE(storage.Contains("unlockallnames"));
    for (const char* chapter : {"ch0_", "ch1_", "ch1_side_", "ch2_"}) {
        bool found = false;
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        for (const auto& name : storage.GetAllPointNames()) found = found || name.rfind(chapter, 0) == 0;
        EXPECT_TRUE(found) << chapter;
    }
    std::vector<RewardAction::Kind> kinds;
    for (const auto& point : storage.Points()) {
        for (const auto& line : point->VariableRewards) {
            const auto action = RewardLine::Parse(line);
            EXPECT_NE(action.kind, RewardAction::Kind::Invalid) << line;
            EXPECT_NE(action.kind, RewardAction::Kind::UnknownVerb) << line;
            EXPECT_NE(action.kind, RewardAction::Kind::BadCount) << line;
            EXPECT_NE(action.kind, RewardAction::Kind::Nothing) << line;
            kinds.push_back(action.kind);
        }
    }
    // The demo has to use each of these five kinds at least once, so that playing it exercises
    // them.
    for (auto kind : {RewardAction::Kind::ChangeCount, RewardAction::Kind::SetVariable,
                      RewardAction::Kind::ChangeCostume, RewardAction::Kind::ResetCostume,
                      RewardAction::Kind::ResetCostumes}) {
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace orvane
