/*
 * Plays the game through lines of text. Run reads a command, Execute acts on the UI, the script,
 * the reader or the frame loop, and Flush then lets the host settle and writes the windows,
 * transcript lines and choices that are new. Printed story lines and notices take another way:
 * subscriptions write them as they happen. What was last written is remembered, so an unchanged
 * window or list of choices is not repeated. The game plugs in through static lists and slots
 * shared by all drivers and emptied on a static reset; notice sources have to be there before a
 * driver subscribes, because they are read just then.
 */
#include "app/game/HeadlessDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/game/GameHost.h"
#include "app/game/QuitSignals.h"
#include "platform/engine/Application.h"
#include "platform/engine/StaticState.h"
#include "platform/sdk/SdkHost.h"
#include "platform/engine/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ManagedUI.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/BackgroundManager.h"
#include "platform/vn/actors/CharacterManager.h"
#include "platform/vn/actors/ChoiceHandlerManager.h"
#include "platform/vn/actors/TextPrinterManager.h"

namespace orvane {

namespace {
// A static inside a function is built on first use, so a section can be added during static
// initialisation whatever the order of the source files. The lists and slots below are built the
// same way.
std::vector<std::pair<std::string, HeadlessDriver::StateSection>>& Sections() {
    static std::vector<std::pair<std::string, HeadlessDriver::StateSection>> sections;
    return sections;
}
// One slot for the whole program. Its callbacks are empty until SetReader is called, hence the
// checks before many of the calls.
HeadlessDriver::Reader& TheReader() {
    static HeadlessDriver::Reader reader;
    return reader;
}

std::vector<HeadlessDriver::NoticeSource>& NoticeSources() {
    static std::vector<HeadlessDriver::NoticeSource> sources;
    return sources;
}
std::vector<HeadlessDriver::WindowSource>& WindowSources() {
    static std::vector<HeadlessDriver::WindowSource> sources;
    return sources;
}
HeadlessDriver::ChoiceNote& TheChoiceNote() {
    static HeadlessDriver::ChoiceNote note;
    return note;
}
// Set up at program start. On a reset the callbacks go, since they may hold on to services of the
// run that ended; the game then has to register again.
const bool registered = StaticState::OnReset([] {
    HeadlessDriver::ClearStateSections();
    TheChoiceNote() = {};
    NoticeSources().clear();
    WindowSources().clear();
    TheReader() = {};
});

struct CommandHelp {
    const char* usage;
    const char* what;
};
// Used for the help text alone. Execute compares command names itself, so a new command needs a
// branch there and a row here.
constexpr CommandHelp kCommands[] = {
    {"next", "finish the line's reveal, or go on to the next line"},
    {"choose N", "pick the N-th offered choice, from 1"},
    {"tap UI/WIDGET", "click a button of a window or menu (screen shows them)"},
    {"set UI/WIDGET VALUE", "move a slider to a number, pick a drop-down's option, turn a toggle on or off"},
    {"screen", "what is shown: background, characters, windows and menus, the line, the choices"},
    {"state", "one line of JSON: the UIs, the script, the variables and the game's own keys"},
    {"back", "as Escape in the window: close the top dialog, or open or close the game menu"},
    {"background", "the app goes to the background, as a phone reports it"},
    {"foreground", "the app comes back to the foreground"},
    {"console LINE", "a developer console command, test builds only (console help lists them)"},
    {"frames N [DT]", "advance N frames of DT seconds (default 1/60, at most 1)"},
    {"wait SECONDS", "let that much game time pass (at most a week)"},
    {"render FILE.png", "draw the current frame into a PNG, as the window shows it"},
    {"help", "this list"},
    {"quit", "end the session (so does the end of the input)"},
};

// A piece of the input as an error line shows it: at most 80 characters, control bytes and
// bytes that are no UTF-8 written as \xNN, so a stray byte can neither flood nor steer a terminal.
std::string Echo(std::string_view text, size_t limit = 80) {
    std::string echoed;
    size_t characters = 0;
    for (size_t at = 0; at < text.size(); ++characters) {
        // The limit counts decoded characters, not bytes, and an escaped byte counts as one. A
        // text of exactly 80 is shown whole; one of 81 shows 80 and then "...".
        if (characters == limit) return echoed + "...";
        auto decoded = Utf8::DecodeAt(text, at);
        auto byte = static_cast<unsigned char>(text[at]);
        if (!decoded.valid || byte < 0x20 || byte == 0x7f) {
            // Room for a backslash, an x, two digits and the closing zero: byte 0x1B becomes \x1B.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            echoed += escaped;
            // Going on by a single byte lets a valid character right after a broken one still be
            // read as itself.
            at += 1;
        } else {
            echoed.append(text.substr(at, decoded.length));
            at += decoded.length;
        }
    }
    return echoed;
}

// Looks at this widget's own alpha only. ReadWindow stops at such a group, which hides all that
// lies below it.
bool IsTransparent(const Widget& widget) {
    auto* group = dynamic_cast<const CanvasGroup*>(&widget);
    return group && group->Alpha() <= 0;
}

// What a modal window says: its visible labels outside buttons (the first is the header), and
// each visible button by the path `tap` takes with its caption.
struct WindowText {
    std::vector<std::string> labels;
    std::vector<std::string> buttons;
};

// Walks depth first in child order, which is what makes the header the first label. An inactive or
// transparent widget ends its branch, so nothing under it is listed.
void ReadWindow(const Widget& widget, const std::string& path, WindowText& text) {
    if (!widget.IsActiveSelf() || IsTransparent(widget)) return;
    if (dynamic_cast<const Button*>(&widget)) {
        std::string caption;
        for (auto* label : widget.FindAll<Label>()) {
            // FindAll goes straight to the labels, past the activity check of this walk, so each
            // label is asked about itself and its parents.
            if (!label->IsActiveInHierarchy()) continue;
            auto plain = label->PlainText();
            if (!plain.empty()) caption += (caption.empty() ? "" : " ") + plain;
        }
        // A button without a caption is still listed by its bare path, since it can be tapped all
        // the same.
        text.buttons.push_back(path + (caption.empty() ? "" : ": " + caption));
        // Stopping here keeps the caption out of the window's own labels.
        return;
    }
    if (auto* label = dynamic_cast<const Label*>(&widget)) {
        auto plain = label->PlainText();
        if (!plain.empty()) text.labels.push_back(plain);
    }
    for (size_t i = 0; i < widget.ChildCount(); ++i) {
        const Widget& child = widget.ChildAt(i);
        // The path grows by one name a level: "Shop", then "Shop/Panel", then "Shop/Panel/Buy",
        // the form that `tap` takes.
        ReadWindow(child, path + "/" + child.Name(), text);
    }
}

// Labels "Leave?", "Progress is kept", "Sure?" give "window Leave?: Progress is kept Sure?";
// without labels the line is just "window". The result also serves as the window's fingerprint:
// when a label or button differs from what was last written, the window counts as new.
std::vector<std::string> WindowLines(const std::string& path, const Widget& root) {
    WindowText text;
    ReadWindow(root, path, text);
    std::string line = "window";
    for (size_t i = 0; i < text.labels.size(); ++i) line += (i == 0 ? " " : i == 1 ? ": " : " ") + text.labels[i];
    std::vector<std::string> lines{line};
    for (const auto& button : text.buttons) lines.push_back("  tap " + button);
    return lines;
}

// The modal managed UIs and the game's other waiting panels, each by its `tap` path.
std::vector<std::pair<std::string, const Widget*>> OpenWindows() {
    // Managed UIs come first, then the sources in the order they were added; the first one is
    // named when `next` is refused. The widget pointers are borrowed, so use them before more
    // frames run.
    std::vector<std::pair<std::string, const Widget*>> windows;
    if (auto* ui = Engine::TryGetService<UIManager>()) {
        for (auto* managed : ui->GetVisibleUIs()) {
            if (managed->IsModal()) windows.emplace_back(managed->Name(), &managed->Root());
        }
    }
    for (const auto& source : WindowSources()) {
        for (auto& window : source()) windows.push_back(std::move(window));
    }
    return windows;
}

std::string Position(Vector2 position) {
    char text[64];
    // %g drops trailing zeros, so 0.5 and -2 read "0.5,-2". At six significant digits, two numbers
    // and a comma fit well into 64 characters.
    std::snprintf(text, sizeof text, "%g,%g", static_cast<double>(position.x), static_cast<double>(position.y));
    return text;
}

// While this holds, `next` and `choose` go to the reader and not to the script player.
bool ReaderActive() { return TheReader().active && TheReader().active(); }

// Splits at white space and knows no quotes, so an argument cannot contain a space. A blank line
// gives an empty list.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The whole text has to be the number: "5x" stops early and fails, as does a value out of range or
// "-1" for an unsigned type. For a double, "inf" and "nan" do parse, so callers test for a finite
// value themselves.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::vector<ChoiceState> OfferedChoices() {
    auto* handlers = Engine::TryGetService<ChoiceHandlerManager>();
    return handlers ? handlers->DefaultHandler().GetChoices() : std::vector<ChoiceState>{};
}

// With a note it reads like "Open the gate (paid: 30 souls)". As the note is part of the line, a
// choice that turns to "bought" makes the list be written again.
std::string ChoiceLine(const ChoiceState& choice) {
    const std::string note = TheChoiceNote() ? TheChoiceNote()(choice) : std::string();
    return note.empty() ? choice.summary : choice.summary + " (" + note + ")";
}

std::string PrintedLine(const TextPrinterActor& printer, const std::string& text) {
    return printer.AuthorName().empty() ? text : printer.AuthorName() + ": " + text;
}
}  // namespace

// Keys are not checked for duplicates. State() assigns them in this order after its own, so a
// later section replaces an earlier one of the same key, and even "ui", "script" or "variables".
void HeadlessDriver::AddStateSection(std::string key, StateSection section) {
    (void)registered;
    Sections().emplace_back(std::move(key), std::move(section));
}

void HeadlessDriver::ClearStateSections() { Sections().clear(); }

// Call before the engine finishes starting, or before the driver is built if it already runs: a
// source added after Subscribe is not asked by that driver.
void HeadlessDriver::AddNoticeSource(NoticeSource source) {
    (void)registered;
    NoticeSources().push_back(std::move(source));
}

// The source is called anew whenever windows are listed, also during the check that decides
// whether to run on, so it should be cheap and return what is open at that moment.
void HeadlessDriver::AddWindowSource(WindowSource source) {
    (void)registered;
    WindowSources().push_back(std::move(source));
}

void HeadlessDriver::SetReader(Reader reader) {
    (void)registered;
    TheReader() = std::move(reader);
}

// The stream is used by reference and must outlive the driver. The callbacks capture `this`, so
// the driver has to stay where it was built.
HeadlessDriver::HeadlessDriver(GameHost& host, std::ostream& out) : host_(host), out_(out) {
    // The printer and the game's services exist once the engine has started; what they report
    // from then on goes out.
    if (Engine::IsInitialized()) Subscribe();
    else subscriptions_.push_back(Engine::InitializationFinished().Subscribe([this] { Subscribe(); }));
}

void HeadlessDriver::Subscribe() {
    if (auto* printers = Engine::TryGetService<TextPrinterManager>()) {
        auto print = [this](const TextPrinterActor& printer, const std::string& text) {
            out_ << PrintedLine(printer, text) << '\n';
        };
        subscriptions_.push_back(printers->LinePrinted().Subscribe(print));
    }
    Writer write = [this](const std::string& line) { out_ << line << '\n'; };
    // A source gets the writer and returns its subscription. Keeping that in the driver ties the
    // callback's life to the driver that the writer points to.
    for (const auto& source : NoticeSources()) subscriptions_.push_back(source(write));
}

HeadlessDriver::~HeadlessDriver() = default;

// Plays the opening before the first command is read, so the session begins with something to
// answer. Failed commands are reported in the output and do not change the result, which is 0.
int HeadlessDriver::Run(std::istream& in) {
    if (interactive_) out_ << "Type next to read on, choose N to pick a choice, help for every command.\n";
    PlayUntilTheReaderIsNeeded();
    Flush();
    // Returns true so that it can stand in the loop's condition and show the prompt before every
    // read.
    auto prompt = [this] {
        if (interactive_) out_ << "> " << std::flush;
        return true;
    };
    for (std::string line; prompt() && std::getline(in, line);) {
        if (!Execute(line)) break;
        // A quit signal, or an output nobody reads any more, ends the session like the end of input.
        if (Application::IsQuitting() || QuitSignals::Requested() || !out_) break;
    }
    if (interactive_ && in.eof()) out_ << '\n';  // the shell's prompt starts on a line of its own
    out_.flush();
    return 0;
}

void HeadlessDriver::PlayUntilTheReaderIsNeeded() {
    // Up to 10 s of game time: enough for fades and reveals, bounded for a script that never waits.
    // A window already written does not count: the one just closed may stay up until the next frame.
    auto aWindowOpened = [this] {
        for (const auto& [path, root] : OpenWindows()) {
            // Path and text both count, so a window that stays open but changes its text stops the
            // run as a new one does.
            auto last = lastWindows_.find(path);
            if (last == lastWindows_.end() || last->second != WindowLines(path, *root)) return true;
        }
        return false;
    };
    host_.RunUntil(
        [&] {
            // An active reader alone decides when to stop, and the script is not looked at. One
            // that has no `waiting` callback stops the run at once.
            if (ReaderActive()) return !TheReader().waiting || TheReader().waiting();
            auto* player = Engine::TryGetService<ScriptPlayer>();
            // One of these is enough to stop. Without a player or a playing script there is
            // nothing to run on for.
            return !player || !player->IsPlaying() || player->IsWaitingForInput() || !OfferedChoices().empty() ||
                   aWindowOpened();
        },
        600);
}

// The host settles first, so the output shows the state after the command's effects. Choices go
// last, next to the prompt. The transcript is taken even if the reader is no longer active, so its
// final lines are not lost.
void HeadlessDriver::Flush() {
    host_.Settle();
    WriteOpenedWindows();
    if (TheReader().transcript) {
        for (const auto& line : TheReader().transcript()) out_ << line << '\n';
    }
    WriteOfferedChoices();
    out_.flush();
}

void HeadlessDriver::WriteOpenedWindows() {
    std::map<std::string, std::vector<std::string>> open;
    for (const auto& [path, root] : OpenWindows()) {
        auto lines = WindowLines(path, *root);
        auto last = lastWindows_.find(path);
        if (last == lastWindows_.end() || last->second != lines) {
            for (const auto& line : lines) out_ << line << '\n';
        }
        open.emplace(path, std::move(lines));
    }
    // Replaced as a whole, which forgets closed windows: one that was seen closed here is written
    // in full when it opens again.
    lastWindows_ = std::move(open);
}

void HeadlessDriver::SetChoiceNote(ChoiceNote note) { TheChoiceNote() = std::move(note); }

void HeadlessDriver::WriteOfferedChoices() {
    std::vector<std::string> summaries;
    for (const auto& choice : OfferedChoices()) summaries.push_back(ChoiceLine(choice));
    // An empty list is remembered too, without output. That way the same choices offered a second
    // time, after a flush with none, are written again.
    if (summaries == lastChoices_) return;
    lastChoices_ = summaries;
    // When one choice changes the full list is repeated, numbered from 1 as `choose` expects.
    for (size_t i = 0; i < summaries.size(); ++i) out_ << "choice " << i + 1 << ": " << summaries[i] << '\n';
}

void HeadlessDriver::Error(const std::string& message) {
    // Messages may carry the game's texts; those are not cut, only made safe to show.
    out_ << "error: " << Echo(message, std::string::npos) << '\n';
}

// The widest usage, "set UI/WIDGET VALUE", has 19 characters, so the descriptions start after 21
// and "next" is followed by 17 spaces.
void HeadlessDriver::Help() {
    size_t width = 0;
    for (const auto& command : kCommands) width = std::max(width, std::string_view(command.usage).size());
    for (const auto& command : kCommands) {
        std::string usage = command.usage;
        out_ << usage << std::string(width + 2 - usage.size(), ' ') << command.what << '\n';
    }
}

// False means `quit` and nothing else; a wrong or refused command still returns true. Most
// refusals return early and so skip both the playing on and the Flush at the end.
bool HeadlessDriver::Execute(const std::string& line) {
    auto words = Words(line);
    // Blank lines and lines starting with # do nothing, not even a frame, so a file of commands
    // can carry remarks.
    if (words.empty() || words[0].starts_with("#")) return true;
    const std::string& command = words[0];
    try {
        if (command == "quit") {
            return false;
        } else if (command == "help") {
            Help();
        } else if (command == "frames") {
            int frames = 0;
            double dt = FrameLoop::kDefaultFrameSeconds;
            // The word count is tested first, as the later terms read words[1] and words[2]. The
            // finite test is needed because NaN passes both comparisons with a limit. "frames
            // 604800 1" is exactly a week and is accepted.
            if (words.size() < 2 || words.size() > 3 || !ParseNumber(words[1], frames) || frames < 1 ||
                frames > kMaxCommandFrames || (words.size() == 3 && !ParseNumber(words[2], dt)) ||
                !std::isfinite(dt) || dt <= 0 || dt > kMaxFrameSeconds || frames * dt > kMaxCommandSeconds) {
                Error("usage: frames N [DT] (N from 1 to 604800, DT over 0 and at most 1 second, N times DT at most a "
                      "week)");
                return true;
            }
            // Advances just what was asked for: neither `frames` nor `wait` plays on afterwards
            // until the reader is needed.
            host_.Advance(frames, dt);
        } else if (command == "wait") {
            double seconds = 0;
            if (words.size() != 2 || !ParseNumber(words[1], seconds) || !std::isfinite(seconds) || seconds <= 0 ||
                seconds > kMaxCommandSeconds) {
                Error("usage: wait SECONDS (over 0 and at most a week, 604800)");
                return true;
            }
            // Frames of 1/60 s, but no more than 600 of them while frames of up to 1 s do: a short
            // wait sees every frame the game needs, a day goes by in a moment.
            const double length = std::clamp(seconds / 600, FrameLoop::kDefaultFrameSeconds, kMaxFrameSeconds);
            // Waiting 5 s gives 300 frames of 1/60 s, 60 s gives 600 of 0.1 s, and an hour 3600 of
            // 1 s. The tiny subtraction keeps a rounding error from turning 300 into 301, and the
            // minimum of 1 avoids a division by zero below for a minute wait.
            const int frames = std::max(1, static_cast<int>(std::ceil(seconds / length - 1e-9)));
            // Dividing by the whole number of frames makes them add up to the time asked for: 0.02
            // s becomes 2 frames of 0.01 s.
            host_.Advance(frames, seconds / frames);
        } else if ((command == "next" || command == "choose") && ReaderActive()) {
            size_t index = 0;
            // Only the form is checked here. Whether the number is in range is for the reader to
            // say, which may also be handed a 0.
            if (command == "choose" && (words.size() != 2 || !ParseNumber(words[1], index))) {
                Error("usage: choose N");
                return true;
            }
            // What started without a command of the reader (a scene loaded over `frames`) may
            // still be setting up: its cover, its recap's first second and a half.
            PlayUntilTheReaderIsNeeded();
            // An empty string means the reader accepted; otherwise it is the reason to show. An
            // active reader must provide both callbacks, as they are called without a check.
            const std::string refused = command == "next" ? TheReader().next() : TheReader().choose(index);
            if (!refused.empty()) {
                Error(refused);
                return true;
            }
        } else if (command == "next") {
            auto* printers = Engine::TryGetService<TextPrinterManager>();
            // A running reveal goes first, so while a line is still appearing one `next` completes
            // it and another moves on.
            if (printers && printers->DefaultPrinter().IsRevealing()) {
                printers->DefaultPrinter().FinishReveal();
            } else if (auto* player = Engine::TryGetService<ScriptPlayer>(); player && player->IsWaitingForInput()) {
                player->Continue();
            } else if (auto windows = OpenWindows(); !windows.empty()) {
                Error(windows.front().first + " is waiting: tap one of its buttons");
                return true;
            } else {
                Error("nothing to go on with");
                return true;
            }
        } else if (command == "choose") {
            auto choices = OfferedChoices();
            size_t index = 0;
            // Numbers start at 1, so 0 is refused, and with two choices offered so is 3.
            if (words.size() != 2 || !ParseNumber(words[1], index) || index < 1 || index > choices.size()) {
                Error(choices.empty() ? "no choice is offered" : "choose a number from 1 to " + std::to_string(choices.size()));
                return true;
            }
            // Through the button, as a tap: a paid or ad-gated button decides whether the pick goes through.
            auto& handler = Engine::GetService<ChoiceHandlerManager>().DefaultHandler();
            if (auto* button = handler.TryGetButton(choices[index - 1].id)) {
                // A refused click does not return early: the game still plays on and flushes, so
                // whatever the click brought up gets written.
                if (!button->Click()) Error("that choice cannot be picked now");
            } else {
                handler.HandleChoice(choices[index - 1].id);
            }
        } else if (command == "tap") {
            // The first slash divides the argument: "Shop/Panel/Buy" is widget "Panel/Buy" in UI
            // "Shop". With a wrong number of words the position is npos, which leads to the same
            // usage error.
            auto slash = words.size() == 2 ? words[1].find('/') : std::string::npos;
            if (slash == std::string::npos) {
                Error("usage: tap UI/WIDGET");
                return true;
            }
            auto* ui = Engine::TryGetService<UIManager>();
            if (!ui) {
                Error("no UI manager");
                return true;
            }
            auto result = ui->ClickWidget(words[1].substr(0, slash), words[1].substr(slash + 1));
            if (!result.clicked) {
                // The reason names the UI and widget as given; a long or odd one is shown cut.
                Error(Echo(words[1]) == words[1] ? result.reason : "cannot tap " + Echo(words[1]));
                return true;
            }
        } else if (command == "back") {
            if (words.size() != 1) {
                Error("usage: back");
                return true;
            }
            // The callback is optional; without one the command is refused instead of calling an
            // empty function.
            if (!back_) {
                Error("going back is not available");
                return true;
            }
            if (!back_()) Error("there is nothing to go back from");
        } else if (command == "set") {
            auto slash = words.size() == 3 ? words[1].find('/') : std::string::npos;
            if (slash == std::string::npos) {
                Error("usage: set UI/WIDGET VALUE");
                return true;
            }
            auto* ui = Engine::TryGetService<UIManager>();
            if (!ui) {
                Error("no UI manager");
                return true;
            }
            auto result = ui->SetWidgetValue(words[1].substr(0, slash), words[1].substr(slash + 1), words[2]);
            if (!result.clicked) {
                // The reason is shown only if both words come through Echo unchanged, neither cut
                // nor escaped; otherwise a shorter message with the echoed path takes its place.
                Error(Echo(words[1]) == words[1] && Echo(words[2]) == words[2] ? result.reason : "cannot set " + Echo(words[1]));
                return true;
            }
        } else if (command == "background" || command == "foreground") {
            if (words.size() != 1) {
                Error("usage: " + command);
                return true;
            }
            MoveApp(command == "background");
        } else if (command == "console") {
            RunConsole(line);
        } else if (command == "screen") {
            Screen();
        } else if (command == "state") {
            // dump() without an indent keeps the JSON on one line. It throws on a string that is
            // not valid UTF-8, which the catch below turns into an error line.
            out_ << State().dump() << '\n';
        } else if (command == "render") {
            std::string error;
            if (words.size() != 2) {
                Error("usage: render FILE.png");
            } else if (!render_) {
                Error("drawing is not available");
            } else if (!render_(words[1], error)) {
                Error(error);
            } else {
                out_ << "rendered " << words[1] << '\n';
            }
        } else {
            Error("unknown command '" + Echo(command) + "'; help lists the commands");
            return true;
        }
        // These commands can set the story moving, so it runs on to the next stop. `console` does
        // this in RunConsole, and `frames` and `wait` bring their own time.
        if (command == "next" || command == "choose" || command == "tap" || command == "set") PlayUntilTheReaderIsNeeded();
    } catch (const std::exception& error) {
        // An exception from a command becomes an error line and the session goes on; the Flush
        // below still writes what had changed by then.
        Error(error.what());
    }
    Flush();
    return true;
}

void HeadlessDriver::RunConsole(const std::string& line) {
    if (!host_.IsTestBuild()) {
        Error("the console exists only in test builds (--test-build)");
        return;
    }
    // Cuts the original line and not the split words, so the spacing within the console command
    // survives. The first "console" found is the command itself, being the first word.
    auto start = line.find("console") + std::string("console").size();
    auto result = SdkHost::Shared().console->Execute(std::string_view(line).substr(start));
    // Lines of a successful command get the prefix "console: ", those of a failed one "error: ".
    // Error echoes the text a second time, which changes nothing as the first pass left only
    // printable characters.
    for (const auto& text : result.lines) {
        // The console repeats what was typed: shown as the driver shows any input.
        if (result.succeeded) out_ << "console: " << Echo(text, 200) << '\n';
        else Error(Echo(text, 200));
    }
    // What the command started (a chapter, a save) runs on like after a tap.
    PlayUntilTheReaderIsNeeded();
}

void HeadlessDriver::MoveApp(bool toBackground) {
    // As a phone reports it: focus goes before the pause, and comes back after it.
    if (toBackground) {
        Application::RaiseFocusChanged(false);
        Application::RaisePauseChanged(true);
    } else {
        Application::RaisePauseChanged(false);
        Application::RaiseFocusChanged(true);
    }
}

// Writes all that is shown, whether or not it was written before, and leaves the remembered
// windows and choices alone, so the Flush after it still reports only what is new.
void HeadlessDriver::Screen() {
    Stage();
    if (auto* ui = Engine::TryGetService<UIManager>()) {
        for (const auto& line : ui->Dump()) out_ << line << '\n';
    }
    if (auto* printers = Engine::TryGetService<TextPrinterManager>()) {
        const auto& printer = printers->DefaultPrinter();
        if (printer.Visible() && !printer.Text().empty()) out_ << "printer " << PrintedLine(printer, printer.Text()) << '\n';
    }
    auto choices = OfferedChoices();
    for (size_t i = 0; i < choices.size(); ++i) out_ << "choice " << i + 1 << ": " << ChoiceLine(choices[i]) << '\n';
    if (ReaderActive() && TheReader().screen) {
        for (const auto& line : TheReader().screen()) out_ << line << '\n';
    }
}

void HeadlessDriver::Stage() {
    if (auto* backgrounds = Engine::TryGetService<BackgroundManager>()) {
        for (const auto* background : backgrounds->GetAllActors()) {
            if (!background->Visible()) continue;
            out_ << "background ";
            // The main background goes without its id: "background Forest", against "background
            // Sky Night" for another one with id "Sky".
            if (background->Id() != BackgroundManager::kMainBackgroundId) out_ << background->Id() << ' ';
            out_ << background->Appearance() << '\n';
        }
    }
    if (auto* characters = Engine::TryGetService<CharacterManager>()) {
        for (const auto* character : characters->GetAllActors()) {
            if (!character->Visible()) continue;
            out_ << "character " << character->Id();
            // The appearance follows a dot when there is one, as in "character Guard.Angry at
            // 0.5,0".
            if (!character->Appearance().empty()) out_ << '.' << character->Appearance();
            out_ << " at " << Position(character->Position()) << '\n';
        }
    }
}

nlohmann::json HeadlessDriver::State() const {
    nlohmann::json state = nlohmann::json::object();
    nlohmann::json visible = nlohmann::json::array();
    if (auto* ui = Engine::TryGetService<UIManager>()) {
        for (auto* managed : ui->GetVisibleUIs()) visible.push_back(managed->Name());
    }
    state["ui"] = visible;
    if (auto* player = Engine::TryGetService<ScriptPlayer>()) {
        auto spot = player->CurrentSpot();
        state["script"] = {{"name", spot.script}, {"line", spot.lineNumber}, {"playing", player->IsPlaying()}};
    } else {
        state["script"] = nullptr;
    }
    nlohmann::json variables = nlohmann::json::object();
    if (auto* vars = Engine::TryGetService<ScriptVariables>()) {
        // Globals go in first and locals over them, so for a name used by both the local value is
        // shown.
        variables = vars->SaveGlobal();
        variables.update(vars->SaveLocal());
    }
    state["variables"] = variables;
    for (const auto& [key, section] : Sections()) {
        // Guarded one by one: a section that throws puts its message under its own key as
        // {"error": ...}, and the others still appear.
        try {
            state[key] = section();
        } catch (const std::exception& error) {
            state[key] = {{"error", error.what()}};
        }
    }
    return state;
}

}  // namespace orvane
