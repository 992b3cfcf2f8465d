#include "app/game/HeadlessDriver.h"

#include <charconv>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/game/GameHost.h"
#include "app/game/QuitSignals.h"
#include "platform/engine/Application.h"
#include "platform/engine/StaticState.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ManagedUI.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/UIManager.h"
#include "platform/vn/actors/ChoiceHandlerManager.h"
#include "platform/vn/actors/TextPrinterManager.h"

namespace orvane {

namespace {
std::vector<std::pair<std::string, HeadlessDriver::StateSection>>& Sections() {
    static std::vector<std::pair<std::string, HeadlessDriver::StateSection>> sections;
    return sections;
}
const bool registered = StaticState::OnReset([] { HeadlessDriver::ClearStateSections(); });

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

template <class T>
bool ParseNumber(const std::string& text, T& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::vector<ChoiceState> OfferedChoices() {
    auto* handlers = Engine::TryGetService<ChoiceHandlerManager>();
    return handlers ? handlers->DefaultHandler().GetChoices() : std::vector<ChoiceState>{};
}

std::string PrintedLine(const TextPrinterActor& printer, const std::string& text) {
    return printer.AuthorName().empty() ? text : printer.AuthorName() + ": " + text;
}
}  // namespace

void HeadlessDriver::AddStateSection(std::string key, StateSection section) {
    (void)registered;
    Sections().emplace_back(std::move(key), std::move(section));
}

void HeadlessDriver::ClearStateSections() { Sections().clear(); }

HeadlessDriver::HeadlessDriver(GameHost& host, std::ostream& out) : host_(host), out_(out) {
    // The printer exists once the engine has started; lines printed from then on go out.
    auto subscribePrinter = [this] {
        if (auto* printers = Engine::TryGetService<TextPrinterManager>()) {
            subscriptions_.push_back(printers->LinePrinted().Subscribe(
                [this](const TextPrinterActor& printer, const std::string& text) { out_ << PrintedLine(printer, text) << '\n'; }));
        }
    };
    if (Engine::IsInitialized()) subscribePrinter();
    else subscriptions_.push_back(Engine::InitializationFinished().Subscribe(subscribePrinter));
}

HeadlessDriver::~HeadlessDriver() = default;

int HeadlessDriver::Run(std::istream& in) {
    PlayUntilTheReaderIsNeeded();
    Flush();
    for (std::string line; std::getline(in, line);) {
        if (!Execute(line)) break;
        // A quit signal, or an output nobody reads any more, ends the session like the end of input.
        if (Application::IsQuitting() || QuitSignals::Requested() || !out_) break;
    }
    out_.flush();
    return 0;
}

void HeadlessDriver::PlayUntilTheReaderIsNeeded() {
    // Up to 10 s of game time: enough for fades and reveals, bounded for a script that never waits.
    host_.RunUntil(
        [] {
            auto* player = Engine::TryGetService<ScriptPlayer>();
            return !player || !player->IsPlaying() || player->IsWaitingForInput() || !OfferedChoices().empty();
        },
        600);
}

void HeadlessDriver::Flush() {
    host_.Settle();
    WriteOfferedChoices();
    out_.flush();
}

void HeadlessDriver::WriteOfferedChoices() {
    std::vector<std::string> summaries;
    for (const auto& choice : OfferedChoices()) summaries.push_back(choice.summary);
    if (summaries == lastChoices_) return;
    lastChoices_ = summaries;
    for (size_t i = 0; i < summaries.size(); ++i) out_ << "choice " << i + 1 << ": " << summaries[i] << '\n';
}

void HeadlessDriver::Error(const std::string& message) { out_ << "error: " << message << '\n'; }

bool HeadlessDriver::Execute(const std::string& line) {
    auto words = Words(line);
    if (words.empty() || words[0].starts_with("#")) return true;
    const std::string& command = words[0];
    try {
        if (command == "quit") {
            return false;
        } else if (command == "frames") {
            int frames = 0;
            double dt = FrameLoop::kDefaultFrameSeconds;
            if (words.size() < 2 || !ParseNumber(words[1], frames) || frames < 0 ||
                (words.size() > 2 && (!ParseNumber(words[2], dt) || dt <= 0))) {
                Error("usage: frames N [DT]");
                return true;
            }
            host_.Advance(frames, dt);
        } else if (command == "wait") {
            double seconds = 0;
            if (words.size() != 2 || !ParseNumber(words[1], seconds) || seconds < 0) {
                Error("usage: wait SECONDS");
                return true;
            }
            host_.Loop().AdvanceSeconds(seconds);
        } else if (command == "next") {
            auto* printers = Engine::TryGetService<TextPrinterManager>();
            if (printers && printers->DefaultPrinter().IsRevealing()) {
                printers->DefaultPrinter().FinishReveal();
            } else if (auto* player = Engine::TryGetService<ScriptPlayer>(); player && player->IsWaitingForInput()) {
                player->Continue();
            } else {
                Error("nothing to go on with");
                return true;
            }
        } else if (command == "choose") {
            auto choices = OfferedChoices();
            size_t index = 0;
            if (words.size() != 2 || !ParseNumber(words[1], index) || index < 1 || index > choices.size()) {
                Error(choices.empty() ? "no choice is offered" : "choose a number from 1 to " + std::to_string(choices.size()));
                return true;
            }
            Engine::GetService<ChoiceHandlerManager>().DefaultHandler().HandleChoice(choices[index - 1].id);
        } else if (command == "tap") {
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
                Error(result.reason);
                return true;
            }
        } else if (command == "screen") {
            Screen();
        } else if (command == "state") {
            out_ << State().dump() << '\n';
        } else {
            Error("unknown command '" + command + "'");
            return true;
        }
        if (command == "next" || command == "choose" || command == "tap") PlayUntilTheReaderIsNeeded();
    } catch (const std::exception& error) {
        Error(error.what());
    }
    Flush();
    return true;
}

void HeadlessDriver::Screen() {
    if (auto* ui = Engine::TryGetService<UIManager>()) {
        for (const auto& line : ui->Dump()) out_ << line << '\n';
    }
    if (auto* printers = Engine::TryGetService<TextPrinterManager>()) {
        const auto& printer = printers->DefaultPrinter();
        if (printer.Visible() && !printer.Text().empty()) out_ << "printer " << PrintedLine(printer, printer.Text()) << '\n';
    }
    auto choices = OfferedChoices();
    for (size_t i = 0; i < choices.size(); ++i) out_ << "choice " << i + 1 << ": " << choices[i].summary << '\n';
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
        variables = vars->SaveGlobal();
        variables.update(vars->SaveLocal());
    }
    state["variables"] = variables;
    for (const auto& [key, section] : Sections()) {
        try {
            state[key] = section();
        } catch (const std::exception& error) {
            state[key] = {{"error", error.what()}};
        }
    }
    return state;
}

}  // namespace orvane
