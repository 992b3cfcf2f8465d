// The real start-up, run as a process: a fresh installation goes straight into the first
// chapter; a later launch restores the story and shows the main menu with the same state; a
// damaged global store and a second game on the same data folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace orvane {
namespace {

// Runs the real binary on one data folder per test, so the second Launch of a test is a relaunch
// that finds what the first one saved. Seed, language and clock are fixed to make the runs
// repeatable. The input, output and log files are rewritten by each Launch, so ErrorLines speaks
// of the latest one only.
class GameLaunchTest : public ::testing::Test {
protected:
    std::vector<std::string> Launch(const std::string& input, const std::string& arguments = {}, int exitCode = 0) {
        std::ofstream(dir / "input.txt") << input;
        std::string command = std::string(ORVANE_BINARY) +
                              " --headless --seed 3 --locale en --clock 2026-12-27T10:00:00Z --data " +
                              (dir / "data").string() + " " + arguments + " < " + (dir / "input.txt").string() +
                              " > " + (dir / "output.txt").string() + " 2> " + (dir / "log.txt").string();
        const int status = std::system(command.c_str());
        // A wrong exit code is recorded and the output is still returned; an ASSERT would not
        // compile here, as it needs a function returning void.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == exitCode) << command;
        return ReadLines(dir / "output.txt");
    }

    static std::vector<std::string> ReadLines(const std::filesystem::path& path) {
        std::ifstream file(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> errors;
        for (const auto& line : ReadLines(dir / "log.txt")) {
            if (line.starts_with("[Error]")) errors.push_back(line);
        }
        return errors;
    }

    static nlohmann::json LastState(const std::vector<std::string>& lines) {
        // The search runs from the end because one run may hold several state commands, each
        // answered by a line that starts with '{'. Without such a line the test fails and a null
        // value comes back, so the caller's comparisons still run.
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (!it->empty() && it->front() == '{') return nlohmann::json::parse(*it);
        }
        ADD_FAILURE() << "no state line";
        return {};
    }

    testing::TempDir dir;
};

TEST_F(GameLaunchTest, FirstLaunchPlaysTheFirstChapterAndTheNextShowsTheMenu) {
    auto first = Launch("state\nnext\nnext\nchoose 2\nnext\nnext\nnext\nnext\nstate\nquit\n");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "Miral: Are you waiting for the night train too?");
    auto opening = nlohmann::json::parse(first[1]);
    EXPECT_EQ(opening["chapters"]["CH0"], "Playing");
    EXPECT_EQ(opening["purchased"], nlohmann::json::array({"CH0"}));
    EXPECT_EQ(opening["ui"], nlohmann::json::array());

    auto played = LastState(first);
    EXPECT_EQ(played["chapters"]["CH0"], "Completed");
    EXPECT_EQ(played["chapters"]["CH1"], "Unlock");
    EXPECT_EQ(played["path"], nlohmann::json::array({"ch0_start", "ch0_metmiral", "ch0_ignoredstranger"}));
    EXPECT_EQ(played["variables"]["g_Rationality"], 1);
    EXPECT_EQ(played["ui"], nlohmann::json::array({"MainMenuUI"})) << "the end of the chapter leads back to the menu";

    // This launch gives no story input, so everything its state shows was read back from the data
    // folder.
    auto second = Launch("state\nquit\n");
    auto relaunched = LastState(second);
    EXPECT_EQ(relaunched["ui"], nlohmann::json::array({"MainMenuUI"}));
    for (const char* key : {"chapters", "purchased", "path", "balance", "variables"}) {
        EXPECT_EQ(relaunched[key], played[key]) << key;
    }

    std::ifstream analytics(dir / "data" / "analytics.jsonl");
    std::stringstream lines;
    lines << analytics.rdbuf();
    // The quotes belong to the searched text, so an event whose name merely begins with
    // chapter_start does not count.
    EXPECT_NE(lines.str().find("\"chapter_start\""), std::string::npos);
}

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& line : lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST_F(GameLaunchTest, TheMenuLeadsIntoTheNextChaptersByCountdownStampAndReplay) {
    // Plays the first chapter to its end, so that the next launch opens on the main menu with
    // chapter CH1 next in line.
    Launch("next\nnext\nchoose 1\nnext\nnext\nnext\nnext\nquit\n");
    auto menu = Launch(
        "tap MainMenuUI/_continueButton\nscreen\nwait 36000\nscreen\ntap GameMenuUI/CH1\nstate\n"
        "next\ntap GenericWindowUI/Cancel\nchoose 1\nnext\nnext\nchoose 3\nnext\nnext\nchoose 2\nnext\nwait 6\nnext\n"
        "tap MainMenuUI/_continueButton\ntap GameMenuUI/CH2/_normalStampBuyUI\ntap ReduceBalanceConfirmationPanel/Accept\n"
        "state\ntap GameMenuUI/CH0\ntap ConfirmationBuyRerunChapter/Confirm\ntap ReduceBalanceConfirmationPanel/Accept\n"
        "state\nquit\n");
    // The two screen commands stand on either side of the wait: 36000 seconds are ten hours, well
    // past the three hours on the timer, so the card of CH1 turns from BuyChapterUI into
    // UnlockChapterUI without a purchase.
    EXPECT_TRUE(Contains(menu, "card CH1 BuyChapterUI"));
    EXPECT_TRUE(Contains(menu, "label _timerTMP: 00:03:00:00"));
    EXPECT_TRUE(Contains(menu, "card CH1 UnlockChapterUI")) << "ten hours later the countdown has passed";
    std::vector<nlohmann::json> states;
    for (const auto& line : menu) {
        if (!line.empty() && line.front() == '{') states.push_back(nlohmann::json::parse(line));
    }
    // One entry for each state command, in order: CH1 just opened, CH2 bought with a stamp after
    // CH1 was played, and CH0 started again. The size is asserted because the checks below index
    // the list.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["script"]["name"], "CH1");
    EXPECT_EQ(states[1]["chapters"]["CH1"], "Completed");
    EXPECT_EQ(states[1]["stamps"]["CH2Normal"], "Unlock");
    EXPECT_EQ(states[1]["purchased"], nlohmann::json::array({"CH0", "CH1", "CH2"}));
    EXPECT_EQ(states[1]["balance"]["SoulCurrency"], 20);
    // Only the replay lies between the last two states, so it cost 20 - 5 = 15. Starting CH0 again
    // also takes CH1 from Completed back to Lock.
    EXPECT_EQ(states[2]["balance"]["SoulCurrency"], 5);
    EXPECT_EQ(states[2]["chapters"]["CH0"], "Playing");
    EXPECT_EQ(states[2]["chapters"]["CH1"], "Lock");
    EXPECT_EQ(states[2]["script"]["name"], "CH0");
    EXPECT_TRUE(states[2]["serverTime"].is_string());
}

TEST_F(GameLaunchTest, TheSettingsPanelChangesTheGameAtOnceAndARelaunchKeepsIt) {
    // Finishes the first chapter, because the settings button tapped below is on the main menu.
    Launch("next\nnext\nchoose 1\nnext\nnext\nnext\nnext\nquit\n");
    // A quit right after the last change, before the panel's next frame: it is kept all the same.
    auto panel = Launch(
        "tap MainMenuUI/_settingsButton\nset SettingsHolder/_language ru\nset SettingsHolder/_textSpeedSlider 90\n"
        "set SettingsHolder/_musicSlider 0.3\nset SettingsHolder/_vibrate off\nset SettingsHolder/_language de\n"
        "screen\nquit\n");
    EXPECT_TRUE(Contains(panel, "window Настройки: Музыка")) << "the panel opens in the language picked";
    EXPECT_TRUE(Contains(panel, "label Caption: Продолжить")) << "the menu below follows too";
    EXPECT_TRUE(Contains(panel, "slider _textSpeedSlider 90"));
    EXPECT_TRUE(Contains(panel, "toggle _vibrate off"));
    // The refused language is answered on the standard output and changes nothing: the relaunch
    // below still has "ru".
    EXPECT_TRUE(Contains(panel, "error: _language in UI SettingsHolder has no option de"));

    // Launch passes --locale en here as well, yet the language stays "ru": a language picked in
    // the panel outweighs the option on a later launch.
    auto relaunched = LastState(Launch("state\nquit\n"));
    // The whole object is compared, so the two volumes that were not touched must also have kept
    // their 1.0.
    EXPECT_EQ(relaunched["settings"], nlohmann::json({{"language", "ru"}, {"musicVolume", 0.3}, {"soundVolume", 1.0},
                                                      {"textSpeed", 90.0}, {"vibration", false}, {"voiceVolume", 1.0}}));
    EXPECT_EQ(relaunched["vibrations"], nlohmann::json::array());
    // This reads the log of the relaunch, since it replaced the one of the panel run.
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(GameLaunchTest, AnUnreadableWorkingSaveOfTheFirstChapterIsSetAsideAndTheChapterStartsOver) {
    // The save is planted before the game has ever run, so its folders must be made here.
    const auto save = dir / "data/QuillonData/Saves/Games/CH0.json";
    std::filesystem::create_directories(save.parent_path());
    // The JSON breaks off after a key, so it cannot be parsed.
    std::ofstream(save) << "{\"gameState\": ";
    auto first = Launch("state\nquit\n");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "Miral: Are you waiting for the night train too?");
    auto opening = LastState(first);
    EXPECT_EQ(opening["chapters"]["CH0"], "Playing");
    EXPECT_EQ(opening["script"]["name"], "CH0");
    EXPECT_EQ(opening["script"]["playing"], true);
    // += appends to the file name and gives CH0.json.corrupt; the / operator would name a file
    // inside a folder CH0.json.
    auto corrupt = save;
    corrupt += ".corrupt";
    EXPECT_TRUE(std::filesystem::exists(corrupt));
    EXPECT_TRUE(std::filesystem::exists(save)) << "the quit wrote a good working save";
}

// With nothing to show the game says why on one error line and ends with code 1; a first
// chapter that could not start is not marked as playing, so the next launch tries it again.
TEST_F(GameLaunchTest, AGameWithoutContentToShowStopsWithOneErrorLine) {
    const auto content = dir / "content";
    // damage runs on a fresh copy of the content just before the launch, and error is the complete
    // text of the single error line expected. arguments is left out by the cases that start the
    // normal way.
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string error;
        std::string arguments = {};
    };
    const std::vector<Case> cases = {
        {"no content folder", [&] { std::filesystem::remove_all(content); },
         "[Error] Orvane stopped: There is no content to show: the content folder " + content.string() + " does not exist"},
        {"an empty content folder", [&] { std::filesystem::remove_all(content); std::filesystem::create_directories(content); },
         "[Error] Orvane stopped: There is no content to show: the content folder " + content.string() + " is empty"},
        {"no chapters", [&] { std::filesystem::remove(content / "config/ChaptersConfiguration.json"); },
         "[Error] Orvane stopped: There is no first chapter to open: the content has no chapters"},
        {"an empty first chapter", [&] { std::ofstream(content / "scripts/CH0.script", std::ios::trunc) << "; nothing yet\n"; },
         "[Error] Orvane stopped: The first chapter CH0 cannot be started: Chapter script 'CH0' is empty"},
        {"no first chapter script", [&] { std::filesystem::remove(content / "scripts/CH0.script"); },
         "[Error] Orvane stopped: The first chapter CH0 cannot be started: Script 'CH0' not found"},
        {"an empty script to play", [&] { std::ofstream(content / "scripts/Empty.script") << "\n# start\n"; },
         "[Error] Orvane stopped: Script 'Empty' is empty", "--script Empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The data folder goes so that each case is a first launch. The content folder goes
        // because a copy with only the recursive option fails on files that already exist.
        std::filesystem::remove_all(dir / "data");
        std::filesystem::remove_all(content);
        std::filesystem::copy(ORVANE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        c.damage();
        // The last argument is the expected exit code; Launch itself checks it.
        auto lines = Launch("state\nquit\n", "--content " + content.string() + " " + c.arguments, 1);
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(ErrorLines(), std::vector<std::string>{c.error});

        // Only the content is mended. The data folder stays as the failed launch left it, because
        // a trace of a half-started chapter there is what would keep this launch from opening with
        // the first line.
        std::filesystem::remove_all(content);
        std::filesystem::copy(ORVANE_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        auto mended = Launch("quit\n", "--content " + content.string());
        ASSERT_FALSE(mended.empty());
        EXPECT_EQ(mended.front(), "Miral: Are you waiting for the night train too?");
    }
}

// A relaunch after the global store was damaged: with its backup the story goes on from the
// previous good copy; without one it starts afresh, and the working save of the lost story is
// not resumed (it would play on after points whose variables are gone).
struct LostStoreCase {
    // It also becomes the last part of the test's name, where GoogleTest takes only letters,
    // digits and underscores.
    const char* name;
    // The commands of the launch before the damage; they decide whether the first chapter was
    // finished or left in the middle.
    const char* firstRun;
    std::vector<const char*> damaged;  // files under QuillonData/Saves made unreadable
    std::vector<const char*> removed;  // files under QuillonData/Saves deleted
    const char* firstLine;             // how what the relaunch shows first begins
    nlohmann::json ui;
    nlohmann::json path;
    // A part of the relaunch's log that shows which way of recovery was taken.
    const char* logged;
};
// GoogleTest finds this function by the namespace of its argument, so it has to stay beside the
// struct. It makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const LostStoreCase& c, std::ostream* out) { *out << c.name; }

// A class of its own is needed because GoogleTest does not let TEST_F and TEST_P share one test
// suite.
class LostStoreLaunchTest : public GameLaunchTest, public ::testing::WithParamInterface<LostStoreCase> {};

TEST_P(LostStoreLaunchTest, TheRelaunchGoesOnFromWhatSurvived) {
    const LostStoreCase& c = GetParam();
    Launch(c.firstRun);
    // Opening the stream empties the file first, so only the broken-off JSON remains. The game has
    // ended by now and cannot write the file again.
    for (const char* file : c.damaged) std::ofstream(dir / "data" / "QuillonData" / "Saves" / file) << "{\"records\": {";
    for (const char* file : c.removed) std::filesystem::remove(dir / "data" / "QuillonData" / "Saves" / file);

    auto relaunch = Launch("state\nquit\n");
    ASSERT_FALSE(relaunch.empty());
    // A relaunch into the menu prints no story line, so its first output is the answer to state,
    // which begins with "{". A story that starts afresh prints the first line of the chapter
    // before it.
    EXPECT_TRUE(relaunch.front().starts_with(c.firstLine)) << relaunch.front();
    auto state = LastState(relaunch);
    EXPECT_EQ(state["ui"], c.ui);
    EXPECT_EQ(state["path"], c.path);
    std::ifstream log(dir / "log.txt");
    std::stringstream text;
    text << log.rdbuf();
    // The whole log is searched rather than ErrorLines, as the message need not be logged as an
    // error.
    EXPECT_NE(text.str().find(c.logged), std::string::npos) << text.str();
}

// The first case ends the chapter and keeps its backup, so the full path of three points survives.
// In the other two no readable copy is left, and the path is back to ch0_start alone, whether the
// first run had finished the chapter or not.
INSTANTIATE_TEST_SUITE_P(
    Damaged, LostStoreLaunchTest,
    ::testing::Values(
        // The backup is the store before its last replace: the chapter still playing, its path whole.
        LostStoreCase{"GlobalUnreadableWithItsBackup", "next\nnext\nchoose 2\nnext\nnext\nnext\nnext\nquit\n",
                      {"Global.json"}, {}, "{", nlohmann::json::array({"MainMenuUI"}),
                      nlohmann::json::array({"ch0_start", "ch0_metmiral", "ch0_ignoredstranger"}), "loaded its backup"},
        LostStoreCase{"GlobalUnreadableWithoutABackup", "next\nnext\nquit\n", {"Global.json"}, {"Global.json.bak"},
                      "Miral: Are you waiting for the night train too?", nlohmann::json::array(),
                      nlohmann::json::array({"ch0_start"}), "Deleted game save"},
        LostStoreCase{"GlobalAndItsBackupUnreadable", "next\nnext\nchoose 2\nnext\nnext\nnext\nnext\nquit\n",
                      {"Global.json", "Global.json.bak"}, {}, "Miral: Are you waiting for the night train too?",
                      nlohmann::json::array(), nlohmann::json::array({"ch0_start"}), "it starts empty"}),
    [](const ::testing::TestParamInfo<LostStoreCase>& info) { return std::string(info.param.name); });

// A game whose standard input and output are pipes of this test, so it runs while others start.
class RunningGame {
public:
    // In each pipe, end 0 is for reading and end 1 for writing. The child gets the reading end of
    // input and the writing end of output; this object keeps the other two.
    RunningGame(const std::filesystem::path& data, const std::filesystem::path& log) {
        int input[2];
        int output[2];
        EXPECT_EQ(::pipe(input), 0);
        EXPECT_EQ(::pipe(output), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The actions run in the order they were added, so the pipes are closed after they were
        // duplicated to 0 and 1. If the child kept its copy of input[1], it would hold its own
        // input open, and Quit would wait forever for a game that never sees the end of it.
        for (int fd : {input[0], input[1], output[0], output[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        std::string binary = ORVANE_BINARY;
        std::string dataArgument = data.string();
        // posix_spawn wants writable, null-terminated strings and a null pointer as the last
        // entry. The two local strings own their text until the call has returned.
        std::vector<char*> argv = {binary.data(), const_cast<char*>("--headless"), const_cast<char*>("--data"),
                                   dataArgument.data(), nullptr};
        EXPECT_EQ(::posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        // The child's ends were closed in this process just above, so a game that dies early gives
        // FirstLine an end of file instead of leaving it blocked.
        input_ = input[1];
        output_ = ::fdopen(output[0], "r");
    }
    // Also runs when an ASSERT leaves the test early, so no game is left behind; after an explicit
    // Quit it does nothing.
    ~RunningGame() { Quit(); }

    // The first line it printed: by then it has started.
    std::string FirstLine() {
        char line[512] = {};
        // Blocks until a line arrives, which is what lets a test wait for the start. No stream or
        // an end of file gives an empty string, and a line is cut after 511 characters.
        if (!output_ || !std::fgets(line, sizeof line, output_)) return {};
        std::string text = line;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    // Ends its input, as a reader closing the terminal does; gives its exit code.
    int Quit() {
        // A spawn that failed, or an earlier Quit, leaves nothing to wait for.
        if (pid_ <= 0) return -1;
        ::close(input_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        // The output is closed only after the child has ended; closed earlier, a last write by the
        // game would hit a pipe without a reader.
        if (output_) std::fclose(output_);
        output_ = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = 0;
    int input_ = -1;
    FILE* output_ = nullptr;
};

TEST_F(GameLaunchTest, ASecondGameOnTheSameDataFolderRefusesAndNamesTheLock) {
    RunningGame first(dir / "data", dir / "first.log");
    // Waiting for this line makes sure that the first game is up and holds the folder before the
    // second one is started.
    ASSERT_EQ(first.FirstLine(), "Miral: Are you waiting for the night train too?");

    // The second game reads from /dev/null, so if it did start it would find its input at an end
    // and not hang the test.
    std::string second = std::string(ORVANE_BINARY) + " --headless --data " + (dir / "data").string() +
                         " < /dev/null > " + (dir / "output.txt").string() + " 2> " + (dir / "log.txt").string();
    const int status = std::system(second.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::ifstream log(dir / "log.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    // The refusal must be the only line logged, and the check below reads lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find((dir / "data" / "orvane.lock").string()), std::string::npos) << lines[0];

    // The first game gets no quit command, only the end of its input; it must still exit with 0
    // and take its lock file away.
    EXPECT_EQ(first.Quit(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "orvane.lock"));
    EXPECT_FALSE(Launch("state\nquit\n").empty()) << "free again once the first has ended";
}

}  // namespace
}  // namespace orvane
