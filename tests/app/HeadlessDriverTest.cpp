// Runs the game as a process on a small script and compares what it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace orvane {
namespace {

class HeadlessDriverTest : public ::testing::Test {
protected:
    HeadlessDriverTest() {
        std::filesystem::create_directories(dir / "content/scripts");
        std::filesystem::create_directories(dir / "content/text/en/Scripts");
    }

    void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

    std::string Run(const std::string& input, const std::string& arguments) {
        Write(dir / "input.txt", input);
        std::string command = std::string(ORVANE_BINARY) + " --headless --content " + (dir / "content").string() +
                              " --data " + (dir / "data").string() + " " + arguments + " < " +
                              (dir / "input.txt").string() + " > " + (dir / "output.txt").string() + " 2> " +
                              (dir / "log.txt").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream out(dir / "output.txt");
        std::stringstream text;
        text << out.rdbuf();
        return text.str();
    }

    testing::TempDir dir;
};

TEST_F(HeadlessDriverTest, PlaysAScriptAndAnswersEveryCommand) {
    Write(dir / "content/scripts/Tiny.script",
          "@char Ann.Smile\n"
          "Ann: Привет. #l1\n"
          "@choice \"Да\" goto:.yes #c1\n"
          "@choice \"Нет\" goto:.no #c2\n"
          "# yes\n"
          "@set answer = \"yes\"\n"
          "@goto .end\n"
          "# no\n"
          "@set answer = \"no\"\n"
          "# end\n"
          "Answer: {answer}.\n");
    Write(dir / "content/text/en/Scripts/Tiny.json", R"({"l1": "Hello.", "c1": "Yes", "c2": "No"})");
    auto transcript = Run("screen\nnext\nchoose 3\nchoose 2\nfly away\nstate\nquit\n", "--script Tiny --seed 7");
    ASSERT_GT(transcript.size(), 2u);
    const auto stateAt = transcript.rfind('\n', transcript.size() - 2) + 1;  // the last line
    auto state = nlohmann::json::parse(transcript.substr(stateAt));
    EXPECT_EQ(state["script"], nlohmann::json({{"name", "Tiny"}, {"line", 11}, {"playing", true}}));
    EXPECT_EQ(state["variables"], nlohmann::json({{"answer", "no"}}));
    EXPECT_EQ(state["ui"], nlohmann::json::array());
    EXPECT_EQ(transcript.substr(0, stateAt),
              "Ann: Hello.\n"
              "printer Ann: Hello.\n"
              "choice 1: Yes\n"
              "choice 2: No\n"
              "error: choose a number from 1 to 2\n"
              "Answer: no.\n"
              "error: unknown command 'fly'\n");
}

TEST_F(HeadlessDriverTest, ABadCommandLineIsRefused) {
    std::string command = std::string(ORVANE_BINARY) + " --seed lots > /dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
}

}  // namespace
}  // namespace orvane
