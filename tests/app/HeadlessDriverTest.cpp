// Runs the game as a process on a small script and compares what it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace orvane {
namespace {

class HeadlessDriverTest : public ::testing::Test {
protected:
    // An output stream does not create missing folders, so both must exist before a test writes a
    // script or its translation.
    HeadlessDriverTest() {
        std::filesystem::create_directories(dir / "content/scripts");
        std::filesystem::create_directories(dir / "content/text/en/Scripts");
    }

    void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

    // Keeps content and saves inside the test's own temporary folder, so the game sees just the
    // scripts the test wrote. The caller's arguments follow these two options.
    std::string Run(const std::string& input, const std::string& arguments) {
        return Launch(input, "--content " + (dir / "content").string() + " --data " + (dir / "data").string() + " " +
                                 arguments);
    }

    // The game on its built-in content; `prefix` goes before the command (environment settings).
    std::string Launch(const std::string& input, const std::string& arguments, const std::string& prefix = "") {
        Write(dir / "input.txt", input);
        // The shell runs this line, so `prefix` can hold NAME=value settings that last for this
        // one process. Errors go to their own file, which keeps log text out of the transcript
        // that the tests compare exactly.
        std::string command = prefix + std::string(ORVANE_BINARY) + " --headless " + arguments + " < " +
                              (dir / "input.txt").string() + " > " + (dir / "output.txt").string() + " 2> " +
                              (dir / "log.txt").string();
        // The game must exit with 0 even when commands in its input were answered with an error
        // line. A failure here does not stop the function, so the caller still gets the output.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream out(dir / "output.txt");
        std::stringstream text;
        text << out.rdbuf();
        return text.str();
    }

    // A newline at the very end adds no empty element: "a\nb\n" gives two lines.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) lines.push_back(line);
        return lines;
    }

    // The framework builds a new fixture for each test, so saves do not pass from one test to the
    // next, while launches within one test share this folder.
    testing::TempDir dir;
};

TEST_F(HeadlessDriverTest, PlaysAScriptAndAnswersEveryCommand) {
    // The ids after # tie a line to its translation: l1 turns the Russian greeting into "Hello.".
    // Choice 2 jumps to the label no, sets answer to "no" and falls through to end, while the yes
    // branch needs its @goto to skip that part.
    Write(dir / "content/scripts/Tiny.script",
          "@back Park\n"
          "@char Ann.Smile\n"
          "Ann: Привет. #l1\n"
          "@choice \"Да\" group:Tiny analid:Yes goto:.yes #c1\n"
          "@choice \"Нет\" group:Tiny analid:No goto:.no #c2\n"
          "# yes\n"
          "@set answer = \"yes\"\n"
          "@goto .end\n"
          "# no\n"
          "@set answer = \"no\"\n"
          "# end\n"
          "Answer: {answer}.\n");
    Write(dir / "content/text/en/Scripts/Tiny.json", R"({"l1": "Hello.", "c1": "Yes", "c2": "No"})");
    // With two choices on offer, 3 is out of range: it is answered with an error and leaves the
    // choice open, so the 2 after it still counts.
    auto transcript = Run("screen\nnext\nchoose 3\nchoose 2\nfly away\nstate\nquit\n", "--script Tiny --seed 7");
    ASSERT_GT(transcript.size(), 2u);
    // The search starts at size - 2 to step over the closing newline. For "a\n{}\n", 5 characters
    // long, it starts at 3, finds the newline at 1 and gives 2, where the JSON begins. The size
    // check above keeps the subtraction from wrapping round.
    const auto stateAt = transcript.rfind('\n', transcript.size() - 2) + 1;  // the last line
    auto state = nlohmann::json::parse(transcript.substr(stateAt));
    // Script lines count from 1: the Answer line is the twelfth of the script written above.
    EXPECT_EQ(state["script"], nlohmann::json({{"name", "Tiny"}, {"line", 12}, {"playing", true}}));
    EXPECT_EQ(state["variables"], nlohmann::json({{"answer", "no"}}));
    EXPECT_EQ(state["ui"], nlohmann::json::array());
    EXPECT_EQ(transcript.substr(0, stateAt),
              "Ann: Hello.\n"
              "background Park\n"
              "character Ann.Smile at 50,50\n"
              "printer Ann: Hello.\n"
              "  tap Dialogue/BarTopDialog/ExitBtn: Menu\n"
              "choice 1: Yes\n"
              "choice 2: No\n"
              "error: choose a number from 1 to 2\n"
              "Answer: no.\n"
              "error: unknown command 'fly'; help lists the commands\n");
}

TEST_F(HeadlessDriverTest, HelpListsEveryCommandOnALineOfItsOwn) {
    Write(dir / "content/scripts/Hi.script", "Hi.\n");
    auto lines = Lines(Run("help\nquit\n", "--script Hi"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Hi.");
    for (const char* command : {"next", "choose", "tap", "screen", "state", "frames", "wait", "render", "help", "quit"}) {
        auto described = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            // The space after the name makes it match as a whole word, and the count of exactly 1
            // catches a command listed twice as well as one left out.
            return line.starts_with(std::string(command) + " ");
        });
        EXPECT_EQ(described, 1) << command;
    }
}

TEST_F(HeadlessDriverTest, AnErrorLineShowsAtMost80CharactersOfTheInputWithControlBytesEscaped) {
    Write(dir / "content/scripts/Hi.script", "Hi.\n");
    const std::string help = "; help lists the commands";
    struct Case {
        std::string input;
        std::string error;
    };
    std::string cyrillic;
    // This letter takes two bytes in UTF-8, so the text is 100 characters in 200 bytes, and the 80
    // characters expected below are its first 160 bytes.
    for (int i = 0; i < 100; ++i) cyrillic += "я";
    // Exactly 80 characters pass whole, and the dots appear only when something was cut. For tap
    // the limit applies to the path after the command word, so a name of 100 letters loses its
    // last 20 and the "/B". Bytes that are not valid UTF-8 are escaped like control bytes.
    const std::vector<Case> cases = {
        {"fly", "error: unknown command 'fly'" + help},
        {std::string(200, 'x'), "error: unknown command '" + std::string(80, 'x') + "...'" + help},
        {std::string(80, 'x'), "error: unknown command '" + std::string(80, 'x') + "'" + help},
        {cyrillic, "error: unknown command '" + cyrillic.substr(0, 160) + "...'" + help},  // characters, not bytes
        {"fly\x1b[2J", "error: unknown command 'fly\\x1B[2J'" + help},
        {"\x7f\x01", "error: unknown command '\\x7F\\x01'" + help},
        {"\xff\xfeok", "error: unknown command '\\xFF\\xFEok'" + help},
        {"tap " + std::string(100, 'A') + "/B", "error: cannot tap " + std::string(80, 'A') + "..."},
        {"tap Nowhere\x1b/B", "error: cannot tap Nowhere\\x1B/B"},
        {"tap Nowhere/B", "error: unknown UI Nowhere"},
    };
    std::string input;
    for (const auto& c : cases) input += c.input + "\n";
    auto lines = Lines(Run(input + "quit\n", "--script Hi"));
    // Each input gives one line, and the script's own "Hi." comes before them, hence the extra 1
    // here and the i + 1 below. A wrong count has to stop the test, or the loop could read past
    // the end.
    ASSERT_EQ(lines.size(), cases.size() + 1);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(lines[i + 1], cases[i].error) << cases[i].input;
}

TEST_F(HeadlessDriverTest, AWindowThatOpensIsPrintedWithItsButtons) {
    // The first chapter's window opens after its first line and holds the script until it is closed.
    auto transcript =
        Launch("next\ntap GenericWindowUI/Cancel\nquit\n", "--script CH1 --data " + (dir / "data").string());
    // The tap on Cancel is enough to let the script go on: the choices follow without a second
    // next. The texts come from the built-in content, so editing that chapter changes this
    // transcript.
    EXPECT_EQ(transcript,
              "Tovren: You came.\n"
              "window Welcome to Orvane: Every choice changes the story. Time and souls open new chapters, and "
              "finished chapters can be read again at any moment.\n"
              "  tap GenericWindowUI/Cancel\n"
              "choice 1: Trust him\n"
              "choice 2: Doubt him\n");
}

TEST_F(HeadlessDriverTest, TheEndOfAChapterIsPrintedWhereItHappens) {
    auto transcript =
        Launch("next\nnext\nchoose 2\nnext\nnext\nquit\n", "--script CH0 --data " + (dir / "data").string());
    // No command asks for the completion line; it has to stand between the last spoken line and
    // the closing one.
    EXPECT_EQ(transcript,
              "Miral: Are you waiting for the night train too?\n"
              "The letter in your pocket is still unopened.\n"
              "choice 1: Help the stranger with the suitcase\n"
              "choice 2: Walk past\n"
              "You pretend you noticed nothing.\n"
              "Miral: Take care of yourself.\n"
              "chapter CH0 completed\n"
              "End of the prologue.\n");
}

TEST_F(HeadlessDriverTest, AScriptPlaysInAScratchCopyOfTheDataFolderUnlessOneIsGiven) {
    namespace fs = std::filesystem;
    // Maps each file's relative path to its bytes, so two snapshots are equal only when the same
    // files hold the same contents. Times and empty folders do not count, and a missing folder
    // gives an empty map.
    auto snapshot = [](const fs::path& folder) {
        std::map<std::string, std::string> files;
        if (!fs::exists(folder)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            files[fs::relative(entry.path(), folder).string()] = bytes.str();
        }
        return files;
    };
    const auto home = dir / "home";
    const auto scratchParent = dir / "tmp";
    fs::create_directories(scratchParent);
    // TMPDIR points at a new, empty folder, so a scratch copy left behind would show up there.
    const std::string environment = "ORVANE_DATA=" + home.string() + " TMPDIR=" + scratchParent.string() + " ";
    // The player's own folder, from a launch of the game.
    Launch("next\nquit\n", "--seed 1", environment);
    const auto before = snapshot(home);
    // Proves that the launch did write into the home folder; otherwise the comparison below could
    // pass on two empty snapshots.
    ASSERT_TRUE(before.contains("QuillonData/Saves/Global.json"));

    // The prologue played to its end as a script: it completes the chapter and saves.
    const std::string playThrough = "next\nnext\nchoose 2\nnext\nnext\nquit\n";
    auto transcript = Launch(playThrough, "--script CH0", environment);
    // Shows that the run got as far as completing the chapter, so an unchanged home folder is not
    // merely the result of a script that stopped early.
    EXPECT_NE(transcript.find("chapter CH0 completed"), std::string::npos) << transcript;
    EXPECT_EQ(snapshot(home), before);
    EXPECT_TRUE(fs::is_empty(scratchParent)) << "the scratch copy is removed";

    // Given explicitly, the folder is the one played in.
    Launch(playThrough, "--script CH0 --data " + home.string(), environment);
    // The same input now has to change the folder, which shows that this play-through does write
    // saves.
    EXPECT_NE(snapshot(home), before);
}

TEST_F(HeadlessDriverTest, ABadCommandLineIsRefused) {
    // Runs the binary directly because Launch expects an exit status of 0, and here it must be
    // anything else.
    std::string command = std::string(ORVANE_BINARY) + " --seed lots > /dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace orvane
