#pragma once
// The headless front end: reads one command a line and writes a transcript. Printed lines and
// offered choices are written as they appear; commands answer on their own lines.
//
//   frames N [DT]   advance N frames of DT seconds (default 1/60)
//   wait SECONDS    advance that much time, in frames of 1/60 s
//   next            finish the printer's reveal, or go on to the next line
// After the start and after next, choose and tap the game runs on until it needs the reader
// again (a line waits for a tap, choices are offered, or play stops), for at most 10 s of game time.
//   choose N        pick the N-th offered choice (from 1)
//   tap UI/WIDGET   click a widget of a managed UI
//   screen          the visible UIs with their labels and buttons, the printer, the choices
//   state           one line of JSON: ui, script, variables and the game's own keys
//   render FILE     draw the current frame into a PNG (when the front end offers drawing)
//   quit            end the session (also at the end of the input)
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/tasks/Subscription.h"

namespace orvane {

class GameHost;

class HeadlessDriver {
public:
    using StateSection = std::function<nlohmann::json()>;
    // Draws the current frame into a file; false with the error set when it cannot.
    using FrameRender = std::function<bool(const std::string& file, std::string& error)>;

    HeadlessDriver(GameHost& host, std::ostream& out);
    ~HeadlessDriver();

    // Adds a key to the `state` line (the game adds balance, chapters and the like).
    static void AddStateSection(std::string key, StateSection section);
    static void ClearStateSections();

    // What `render` draws with; the driver alone cannot draw.
    void SetFrameRender(FrameRender render) { render_ = std::move(render); }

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
    void Screen();
    nlohmann::json State() const;
    void WriteOfferedChoices();

    GameHost& host_;
    std::ostream& out_;
    std::vector<Subscription> subscriptions_;
    std::vector<std::string> lastChoices_;
    FrameRender render_;
};

}  // namespace orvane
