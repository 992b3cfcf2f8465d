#pragma once
// The headless front end: reads one command a line and writes a transcript. Printed lines,
// offered choices and modal windows ("window Header: text" and a line per button) are written as
// they appear, and so are the game's own notices (AddNoticeSource); commands answer on their own
// lines. `help` lists the commands (see HeadlessDriver.cpp).
//
// After the start and after next, choose and tap the game runs on until it needs the reader
// again (a line waits for a tap, choices are offered, a modal window is open, or play stops), for
// at most 10 s of game time. Time is bounded: a frame is at most 1 s long and one command moves
// at most a week; a long wait runs in frames of up to 1 s.
//
// On a terminal (SetInteractive) the driver says how to begin and prompts for each command; a
// piped transcript has neither.
//
// `render FILE.png` draws the current frame into a PNG when the front end has given a way to draw
// (SetFrameRender).
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/tasks/Subscription.h"
#include "platform/vn/actors/ChoiceState.h"

namespace orvane {

class GameHost;
class Widget;

class HeadlessDriver {
public:
    using StateSection = std::function<nlohmann::json()>;
    // Draws the current frame into a file; false with the error set when it cannot.
    using FrameRender = std::function<bool(const std::string& file, std::string& error)>;
    using Writer = std::function<void(const std::string& line)>;
    // Called once the engine has started, with a writer for transcript lines; subscribes to what
    // it reports and hands back the subscription (an empty one when there is nothing to watch).
    using NoticeSource = std::function<Subscription(Writer write)>;

    static constexpr double kMaxFrameSeconds = 1;
    static constexpr double kMaxCommandSeconds = 7 * 24 * 3600;
    // As many frames as a week has seconds: tiny frames must not make a command run for hours.
    static constexpr int kMaxCommandFrames = 7 * 24 * 3600;

    // A player other than the script player (the story-graph player): while `active` answers
    // true it takes `next` and `choose N` (each answers "" or an error), the play runs until
    // `waiting` is true, `screen` adds its lines and `transcript` gives the lines that appeared.
    struct Reader {
        std::function<bool()> active;
        std::function<bool()> waiting;
        std::function<std::string()> next;
        std::function<std::string(size_t)> choose;
        std::function<std::vector<std::string>()> screen;
        std::function<std::vector<std::string>()> transcript;
    };

    HeadlessDriver(GameHost& host, std::ostream& out);
    ~HeadlessDriver();

    // Adds a key to the `state` line (the game adds balance, chapters and the like).
    static void AddStateSection(std::string key, StateSection section);
    static void ClearStateSections();
    // Adds lines of the game's own to the transcript ("chapter CH0 completed").
    static void AddNoticeSource(NoticeSource source);
    // Panels other than managed UIs that wait for the player as a window does (the buy popups),
    // each with the path `tap` reaches it by; they are written as windows when they appear.
    using WindowSource = std::function<std::vector<std::pair<std::string, const Widget*>>()>;
    static void AddWindowSource(WindowSource source);
    // A short note after an offered choice ("10 souls", "bought", "ad"); empty for none.
    using ChoiceNote = std::function<std::string(const ChoiceState&)>;
    static void SetChoiceNote(ChoiceNote note);

    // A person at a terminal: a line on how to begin once the game is up, and a prompt before each
    // command.
    void SetInteractive(bool interactive) { interactive_ = interactive; }

    static void SetReader(Reader reader);

    // What `render` draws with; the driver alone cannot draw.
    void SetFrameRender(FrameRender render) { render_ = std::move(render); }
    // What `back` does, as the window's Escape: false when there was nothing to do.
    using BackAction = std::function<bool()>;
    void SetBackAction(BackAction back) { back_ = std::move(back); }

    // Runs commands until `quit` or the end of the input; returns the process exit code.
    int Run(std::istream& in);
    // One command; false after `quit`.
    bool Execute(const std::string& line);
    // Lets everything that is ready happen (background writes, same-frame work) and writes
    // what appeared.
    void Flush();

private:
    // Runs frames until the script waits for a tap, offers choices or stops.
    void PlayUntilTheReaderIsNeeded();
    void Error(const std::string& message);
    void MoveApp(bool toBackground);
    void RunConsole(const std::string& line);
    void Help();
    void Screen();
    void Stage();
    nlohmann::json State() const;
    void WriteOfferedChoices();
    void WriteOpenedWindows();
    void Subscribe();

    GameHost& host_;
    std::ostream& out_;
    std::vector<Subscription> subscriptions_;
    std::vector<std::string> lastChoices_;
    FrameRender render_;
    BackAction back_;
    // The modal windows on screen by name, with what was written for each.
    std::map<std::string, std::vector<std::string>> lastWindows_;
    bool interactive_ = false;
};

}  // namespace orvane
