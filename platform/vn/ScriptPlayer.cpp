#include "platform/vn/ScriptPlayer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Log.h"
#include "platform/tasks/Awaitables.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/StateManager.h"
#include "platform/vn/TextManager.h"
#include "platform/vn/commands/CommandRegistry.h"
#include "platform/vn/commands/FlowCommands.h"

namespace orvane {

struct ScriptPlayer::LoadedScript {
    Script script;
    std::vector<std::unique_ptr<Command>> commands;  // null for labels and lines that failed to load
    std::vector<std::optional<Expression>> conditions;
    std::vector<bool> dynamic;
    std::vector<bool> read;  // lines played at least once (read-only skip)
    bool preloaded = false;
};

ScriptPlayer::ScriptPlayer(ScriptVariables& variables, StateManager* state, TextManager* text,
                           std::filesystem::path contentRoot)
    : variables_(variables), state_(state), text_(text), loader_(std::move(contentRoot)) {
    if (state_) {
        positionPart_ = state_->AddGameStatePart(
            "ScriptPlayer", [this] { return SavePosition(); },
            [this](const nlohmann::json& part) -> Task<> { co_await RestorePositionAsync(part); }, 100);
    }
}

ScriptPlayer::~ScriptPlayer() { Stop(); }

std::shared_ptr<ScriptPlayer::LoadedScript> ScriptPlayer::LoadScriptData(const std::string& name) {
    if (auto cached = cache_.find(name); cached != cache_.end()) return cached->second;
    auto script = loader_.Load(name);
    if (!script) return nullptr;
    auto loaded = Build(std::move(*script));
    cache_[name] = loaded;
    return loaded;
}

std::shared_ptr<ScriptPlayer::LoadedScript> ScriptPlayer::Build(Script script) {
    auto loaded = std::make_shared<LoadedScript>();
    loaded->script = std::move(script);
    const auto lines = loaded->script.Lines();
    loaded->commands.resize(lines.size());
    loaded->conditions.resize(lines.size());
    loaded->dynamic.resize(lines.size(), false);
    loaded->read.resize(lines.size(), false);
    const std::string& name = loaded->script.Name();

    for (size_t i = 0; i < lines.size(); ++i) {
        const ScriptLine& line = lines[i];
        if (line.kind == ScriptLineKind::Label) continue;
        PlaybackSpot spot{name, i, line.number};
        const std::string alias = line.kind == ScriptLineKind::Print ? "print" : std::string(line.alias);
        auto command = CommandRegistry::Create(alias);
        if (!command) {
            Log::Error(spot.ToString() + ": Unknown command '@" + alias + "'");
            continue;
        }
        command->Attach(this, CommandRegistry::ResolveAlias(alias), spot, std::string(line.localizationId));
        ExpressionLocation where{name, line.number};
        bool ok = true;
        try {
            if (line.kind == ScriptLineKind::Print) {
                auto* text = command->NamelessParameter();
                bool hasExpression = false;
                std::string plain;
                for (const auto& part : line.text) {
                    hasExpression = hasExpression || part.isExpression;
                    plain += part.text;
                }
                if (text && hasExpression) {
                    ScriptArgumentItem item{line.source, line.text, false, true};
                    ScriptArgument argument{line.source, ScriptArgumentKind::Single, true, {&item, 1}};
                    text->Bind(argument, where);
                } else if (text) {
                    text->AssignText(plain);
                }
                if (!line.author.empty()) {
                    if (auto* author = command->FindParameter("author")) author->AssignText(line.author);
                }
            } else {
                if (line.nameless) {
                    auto* nameless = command->NamelessParameter();
                    if (!nameless) throw std::invalid_argument("'@" + alias + "' takes no nameless value");
                    nameless->Bind(*line.nameless, where);
                }
                for (const auto& parameter : line.parameters) {
                    auto* target = command->FindParameter(parameter.name);
                    if (!target) {
                        throw std::invalid_argument("Unknown parameter '" + std::string(parameter.name) + "' of '@" + alias +
                                                    "'");
                    }
                    target->Bind(parameter.value, where);
                }
            }
            for (auto* parameter : command->Parameters()) {
                if (parameter->IsRequired() && !parameter->HasValue()) {
                    throw std::invalid_argument("Missing required parameter '" + parameter->ScriptName() + "' of '@" +
                                                alias + "'");
                }
                if (parameter->IsDynamic()) loaded->dynamic[i] = true;
            }
            if (command->ConditionalExpression.HasValue() && !command->ConditionalExpression.IsDynamic()) {
                loaded->conditions[i] = Expression::Compile(command->ConditionalExpression.Value(), where);
            }
            if (auto* block = dynamic_cast<BlockCommand*>(command.get())) block->SetJump(line.jump);
        } catch (const std::exception& error) {
            Log::Error(spot.ToString() + ": " + error.what());
            ok = false;
        }
        if (ok) loaded->commands[i] = std::move(command);
    }
    return loaded;
}

bool ScriptPlayer::LoadScript(const std::string& scriptName) {
    auto loaded = LoadScriptData(scriptName);
    if (!loaded) return false;
    if (loaded != current_) {
        Stop();
        current_ = std::move(loaded);
        index_ = 0;
        returns_.clear();
    }
    return true;
}

Task<> ScriptPlayer::PreloadAndPlayAsync(std::string scriptName, std::string label) {
    auto loaded = LoadScriptData(scriptName);
    if (!loaded) throw std::runtime_error("Script '" + scriptName + "' not found");
    size_t start = 0;
    if (!label.empty()) {
        auto found = loaded->script.FindLabel(label);
        if (!found) throw std::runtime_error("Label '" + label + "' not found in script '" + scriptName + "'");
        start = *found;
    }
    if (!loaded->preloaded) {
        loaded->preloaded = true;
        for (auto& command : loaded->commands) {
            if (!command) continue;
            try {
                co_await command->PreloadResourcesAsync();
            } catch (const std::exception& error) {
                command->ReportError(error.what());
            }
        }
    }
    Stop();
    current_ = loaded;
    returns_.clear();
    Play(start);
}

void ScriptPlayer::Play(size_t lineIndex) {
    if (!current_) {
        Log::Error("Nothing to play: no script is loaded");
        return;
    }
    Stop();
    index_ = lineIndex;
    playing_ = true;
    auto generation = ++generation_;
    scriptStarted_.Raise(current_->script.Name());
    PlayLoop(generation, playCancellation_.Token()).Forget();
}

void ScriptPlayer::Stop() {
    ++generation_;  // first, so a loop woken by the cancellation sees that it is over
    playCancellation_.Renew();
    jump_.reset();
    runningBlocking_ = false;
    yielding_ = false;
    SetWaiting(false);
    if (playing_) {
        playing_ = false;
        stopped_.Raise();
    }
}

bool ScriptPlayer::PassesCondition(LoadedScript& loaded, size_t index) {
    auto& command = *loaded.commands[index];
    if (!command.ConditionalExpression.HasValue()) return true;
    if (auto& condition = loaded.conditions[index]) return condition->EvaluateCondition(variables_, functions_);
    return Expression::Compile(command.ConditionalExpression.Value(), {command.Spot().script, command.Spot().lineNumber})
        .EvaluateCondition(variables_, functions_);
}

bool ScriptPlayer::SpendCommandBudget() {
    int64_t frame = Time::FrameCount();
    if (frame != budgetFrame_) {
        budgetFrame_ = frame;
        commandsThisFrame_ = 0;
    }
    return ++commandsThisFrame_ <= kCommandsPerFrame;
}

Task<> ScriptPlayer::PlayLoop(uint64_t generation, CancellationToken token) {
    auto loaded = current_;
    while (generation == generation_) {
        if (loaded != current_) loaded = current_;  // a jump went to another script
        if (index_ >= loaded->commands.size()) break;
        if (!SpendCommandBudget()) {
            yielding_ = true;
            bool canceled = co_await NextFrame(token).OrCanceled();
            if (canceled || generation != generation_) co_return;
            yielding_ = false;
            // A fresh budget: the frame counter moves only at the end of the frame we resumed in.
            budgetFrame_ = Time::FrameCount();
            commandsThisFrame_ = 0;
            continue;
        }
        const size_t index = index_;
        Command* command = loaded->commands[index].get();
        jump_.reset();
        if (command) {
            try {
                if (loaded->dynamic[index]) {
                    for (auto* parameter : command->Parameters()) {
                        if (parameter->IsDynamic()) parameter->Resolve(variables_, functions_);
                    }
                }
                if (PassesCondition(*loaded, index)) {
                    commandStarted_.Raise(*command);
                    if (command->ShouldWait()) {
                        runningBlocking_ = true;
                        co_await command->ExecuteAsync(token);
                        if (generation == generation_) runningBlocking_ = false;
                    } else {
                        RunDetached(loaded, *command, token).Forget();
                    }
                }
            } catch (const OperationCanceled&) {
                if (generation != generation_) co_return;
                command->ReportError("The command was canceled");
            } catch (const std::exception& error) {
                if (generation != generation_) co_return;
                runningBlocking_ = false;
                command->ReportError(error.what());
            }
            if (generation != generation_) co_return;
            loaded->read[index] = true;
        }
        index_ = jump_ ? *jump_ : index + 1;
        jump_.reset();
    }
    if (generation == generation_ && playing_) {
        playing_ = false;
        stopped_.Raise();
    }
}

Task<> ScriptPlayer::RunDetached(std::shared_ptr<LoadedScript> keepAlive, Command& command, CancellationToken token) {
    (void)keepAlive;
    try {
        co_await command.ExecuteAsync(token);
    } catch (const OperationCanceled&) {
    } catch (const std::exception& error) {
        command.ReportError(error.what());
    }
}

const Script* ScriptPlayer::PlayedScript() const { return current_ ? &current_->script : nullptr; }

PlaybackSpot ScriptPlayer::CurrentSpot() const {
    if (!current_) return {};
    const auto lines = current_->script.Lines();
    int number = index_ < lines.size() ? lines[index_].number : (lines.empty() ? 0 : lines.back().number + 1);
    return {current_->script.Name(), index_, number};
}

std::vector<std::string> ScriptPlayer::ScriptNames() const { return loader_.ListNames(); }

bool ScriptPlayer::ScriptExists(const std::string& scriptName) const { return loader_.Exists(scriptName); }

bool ScriptPlayer::HasPlayableLines(const std::string& scriptName) {
    auto loaded = LoadScriptData(scriptName);
    if (!loaded) return false;
    const auto lines = loaded->script.Lines();
    return std::any_of(lines.begin(), lines.end(), [](const ScriptLine& line) { return line.kind != ScriptLineKind::Label; });
}

void ScriptPlayer::JumpToIndex(size_t lineIndex) { jump_ = lineIndex; }

void ScriptPlayer::JumpToLabel(const std::string& script, const std::string& label) {
    auto target = current_;
    if (!script.empty() && (!current_ || script != current_->script.Name())) {
        target = LoadScriptData(script);
        if (!target) throw std::runtime_error("Script '" + script + "' not found");
    }
    if (!target) throw std::runtime_error("No script is loaded");
    size_t index = 0;
    if (!label.empty()) {
        auto found = target->script.FindLabel(label);
        if (!found) throw std::runtime_error("Label '" + label + "' not found in script '" + target->script.Name() + "'");
        index = *found;
    }
    if (target != current_) {
        // The running command belongs to the old script: keep it alive until the loop moves on.
        current_ = target;
        scriptStarted_.Raise(current_->script.Name());
    }
    jump_ = index;
}

bool ScriptPlayer::PushReturn() {
    if (returns_.size() >= kMaxGosubDepth) return false;
    if (current_) returns_.push_back({current_->script.Name(), index_ + 1, 0});
    return true;
}

void ScriptPlayer::DropReturn() {
    if (!returns_.empty()) returns_.pop_back();
}

bool ScriptPlayer::PopReturn() {
    if (returns_.empty()) return false;
    auto spot = returns_.back();
    returns_.pop_back();
    if (!current_ || spot.script != current_->script.Name()) {
        auto target = LoadScriptData(spot.script);
        if (!target) return false;
        current_ = target;
    }
    jump_ = spot.lineIndex;
    return true;
}

void ScriptPlayer::SetWaiting(bool waiting) {
    if (waitingForInput_ == waiting) return;
    waitingForInput_ = waiting;
    waitingChanged_.Raise(waiting);
}

Task<> ScriptPlayer::WaitForContinueAsync(CancellationToken token) {
    if (ShouldSkipCurrent()) co_return;
    auto source = std::make_shared<CompletionSource<>>();
    continueSource_ = source;
    SetWaiting(true);
    bool canceled = co_await source->Wait(token).OrCanceled();
    if (continueSource_ == source) {
        continueSource_.reset();
        SetWaiting(false);
    }
    if (canceled) throw OperationCanceled();
}

void ScriptPlayer::Continue() {
    if (auto source = continueSource_) source->TrySetResult();
}

void ScriptPlayer::SetSkipActive(bool active) {
    if (skipActive_ == active) return;
    skipActive_ = active;
    if (active) Continue();
}

bool ScriptPlayer::ShouldSkipCurrent() const {
    if (!skipActive_) return false;
    if (skipMode_ == PlayerSkipMode::Everything || !current_) return true;
    return index_ < current_->read.size() && current_->read[index_];
}

ScriptValue ScriptPlayer::Evaluate(std::string_view expression, const PlaybackSpot& where) {
    return Expression::Compile(expression, {where.script, where.lineNumber}).Evaluate(variables_, functions_);
}

std::string ScriptPlayer::LocalizeText(const Command& command, const std::string& sourceText) {
    if (!text_ || command.LocalizationId().empty()) return sourceText;
    auto record = text_->TryGetText("Scripts/" + command.Spot().script, command.LocalizationId());
    if (!record || record->empty()) return sourceText;
    return Interpolate(*record, command.Spot());
}

std::string ScriptPlayer::Interpolate(std::string_view text, const PlaybackSpot& where) {
    // The records use the script's own rules: `{expression}`, and `\{` for a plain brace.
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '{') {
            result += '{';
            ++i;
        } else if (text[i] == '{') {
            size_t depth = 1;
            size_t end = i + 1;
            for (; end < text.size() && depth > 0; ++end) {
                if (text[end] == '{') ++depth;
                if (text[end] == '}') --depth;
            }
            if (depth != 0) {
                result.append(text.substr(i));
                break;
            }
            result += Evaluate(text.substr(i + 1, end - i - 2), where).ToText();
            i = end - 1;
        } else {
            result += text[i];
        }
    }
    return result;
}

nlohmann::json ScriptPlayer::SavePosition() const {
    if (!current_) return nullptr;
    nlohmann::json returns = nlohmann::json::array();
    for (const auto& spot : returns_) returns.push_back({{"script", spot.script}, {"line", spot.lineIndex}});
    // A waiting command is played again; one that does not wait (a save command) is behind us;
    // a line the player holds back for the next frame has not been played yet.
    size_t resume = playing_ && !runningBlocking_ && !yielding_ ? index_ + 1 : index_;
    return {{"script", current_->script.Name()}, {"line", resume}, {"playing", playing_}, {"returns", returns}};
}

Task<> ScriptPlayer::RestorePositionAsync(const nlohmann::json& position) {
    if (!position.is_object()) co_return;
    auto script = position.value("script", std::string());
    if (script.empty() || !LoadScript(script)) {
        Log::Error("Cannot restore the script position: script '" + script + "' not found");
        co_return;
    }
    returns_.clear();
    if (auto returns = position.find("returns"); returns != position.end() && returns->is_array()) {
        for (const auto& spot : *returns) {
            returns_.push_back({spot.value("script", std::string()), spot.value("line", size_t{0}), 0});
        }
    }
    auto line = position.value("line", size_t{0});
    if (position.value("playing", false)) {
        Play(line);
    } else {
        index_ = line;
    }
}

void ScriptPlayer::ResetService() {
    Stop();
    current_.reset();
    index_ = 0;
    returns_.clear();
}

void ScriptPlayer::DestroyService() {
    Stop();
    positionPart_.Reset();
}

}  // namespace orvane
