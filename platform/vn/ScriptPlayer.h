#pragma once
// Plays scripts line by line on the frame loop. Each playable line becomes a command when the
// script is loaded (printed lines become the command registered as `print`, so a game override
// of `print` serves every printed line). The player checks a command's `if:`, resolves its
// expressions, and awaits it when it waits; a command that throws is reported with its script
// and line, and play goes on with the next line.
//
// A game save keeps the position: a save taken while a waiting command runs resumes at that
// command; one taken by a command that does not wait resumes after it.
//
// A script that loops without waiting must not hold the frame: after a budget of commands in
// one frame the player gives the frame back and goes on in the next. `@gosub`s nested too deep
// (runaway recursion) stop the script.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/CompletionSource.h"
#include "platform/tasks/Event.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/Expression.h"
#include "platform/vn/ScriptFunctions.h"
#include "platform/vn/commands/Command.h"
#include "platform/vn/script/Script.h"
#include "platform/vn/script/ScriptLoader.h"

namespace orvane {

class ScriptVariables;
class StateManager;
class TextManager;

enum class PlayerSkipMode { ReadOnly, Everything };

class ScriptPlayer : public EngineService {
public:
    // Commands played in one frame before the player waits for the next; far above what a
    // skipped chapter needs in a frame.
    static constexpr int kCommandsPerFrame = 10000;
    static constexpr size_t kMaxGosubDepth = 1000;

    // Scripts are read from `<contentRoot>/scripts`.
    ScriptPlayer(ScriptVariables& variables, StateManager* state, TextManager* text, std::filesystem::path contentRoot);
    ~ScriptPlayer() override;

    // Loads the script (once; later calls reuse it) and plays it from the start or from `label`.
    // Completes when play has started; fails when the script or the label does not exist.
    Task<> PreloadAndPlayAsync(std::string scriptName, std::string label = {});
    // Loads without playing; false when the script does not exist.
    bool LoadScript(const std::string& scriptName);
    void Play(size_t lineIndex = 0);
    void Stop();

    bool IsPlaying() const { return playing_; }
    bool IsWaitingForInput() const { return waitingForInput_; }
    const Script* PlayedScript() const;
    // The line being played; after the last line, the line count.
    PlaybackSpot CurrentSpot() const;
    std::vector<std::string> ScriptNames() const;
    bool ScriptExists(const std::string& scriptName) const;
    // The script loads and has a command or a printed line (labels alone play nothing).
    bool HasPlayableLines(const std::string& scriptName);

    // Flow, for the commands. Jumps take effect when the running command has finished.
    void JumpToIndex(size_t lineIndex);
    // Same script when `script` is empty. Throws std::runtime_error for an unknown script or label.
    void JumpToLabel(const std::string& script, const std::string& label);
    // False, and nothing pushed, when `kMaxGosubDepth` returns are already waiting.
    bool PushReturn();
    bool PopReturn();
    void DropReturn();

    // Input: printed lines wait here for the player to go on, unless skipping.
    Task<> WaitForContinueAsync(CancellationToken token);
    void Continue();
    Event<bool>& WaitingForInputChanged() { return waitingChanged_; }

    bool IsSkipActive() const { return skipActive_; }
    void SetSkipActive(bool active);
    PlayerSkipMode SkipMode() const { return skipMode_; }
    void SetSkipMode(PlayerSkipMode mode) { skipMode_ = mode; }
    float SkipTimeScale() const { return skipTimeScale_; }
    void SetSkipTimeScale(float scale) { skipTimeScale_ = scale; }
    // Whether the current line may be skipped now (skip on, and in read-only mode seen before).
    bool ShouldSkipCurrent() const;

    ScriptVariables& Variables() { return variables_; }
    ScriptFunctions& Functions() { return functions_; }
    ScriptValue Evaluate(std::string_view expression, const PlaybackSpot& where);
    // The text of a printed line or choice in the selected locale: the record of category
    // "Scripts/<script>" under the line's id when there is one, else `sourceText`.
    std::string LocalizeText(const Command& command, const std::string& sourceText);
    // Replaces each `{expression}` of a text with its value.
    std::string Interpolate(std::string_view text, const PlaybackSpot& where);

    Event<const Command&>& CommandStarted() { return commandStarted_; }
    Event<>& PlayStopped() { return stopped_; }
    Event<const std::string&>& ScriptStarted() { return scriptStarted_; }

    // Game saves: the position as JSON, and its restore (plays on when it was playing).
    nlohmann::json SavePosition() const;
    Task<> RestorePositionAsync(const nlohmann::json& position);

    void ResetService() override;
    void DestroyService() override;

private:
    struct LoadedScript;
    std::shared_ptr<LoadedScript> LoadScriptData(const std::string& name);
    std::shared_ptr<LoadedScript> Build(Script script);
    Task<> PlayLoop(uint64_t generation, CancellationToken token);
    static Task<> RunDetached(std::shared_ptr<LoadedScript> keepAlive, Command& command, CancellationToken token);
    bool PassesCondition(LoadedScript& loaded, size_t index);
    // Counts a command against this frame's budget; false when the budget is spent.
    bool SpendCommandBudget();
    void SetWaiting(bool waiting);

    ScriptVariables& variables_;
    StateManager* state_;
    TextManager* text_;
    ScriptLoader loader_;
    ScriptFunctions functions_;
    std::map<std::string, std::shared_ptr<LoadedScript>, std::less<>> cache_;
    std::shared_ptr<LoadedScript> current_;
    size_t index_ = 0;
    std::optional<size_t> jump_;
    std::vector<PlaybackSpot> returns_;
    bool playing_ = false;
    bool runningBlocking_ = false;
    bool waitingForInput_ = false;
    bool yielding_ = false;  // waiting for the next frame before the line at `index_`
    int64_t budgetFrame_ = -1;
    int commandsThisFrame_ = 0;
    uint64_t generation_ = 0;
    CancellationSource playCancellation_;
    std::shared_ptr<CompletionSource<>> continueSource_;
    bool skipActive_ = false;
    PlayerSkipMode skipMode_ = PlayerSkipMode::Everything;
    float skipTimeScale_ = 10;
    Event<const Command&> commandStarted_;
    Event<> stopped_;
    Event<const std::string&> scriptStarted_;
    Event<bool> waitingChanged_;
    Subscription positionPart_;
};

}  // namespace orvane
