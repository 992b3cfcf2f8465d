/*
 * Turns reward lines into script variable writes and costume changes. A point added to the path
 * goes through HandlePoint and RunLine at once; a loaded path goes through RestoreVariables, which
 * puts the base back and then sends each known point the same way. The base is held by the path
 * service, and a path reset or the date path rewrites it there, so that a later replay starts from
 * matching values.
 */
#include "story/HistoryPathVariablesService.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "platform/engine/Log.h"
#include "platform/vn/Engine.h"
#include "platform/vn/ScriptPlayer.h"
#include "platform/vn/ScriptVariables.h"
#include "platform/vn/TypeName.h"
#include "platform/vn/actors/CharacterManager.h"
#include "story/EventExpressionFunctions.h"
#include "story/EventPointsService.h"
#include "story/PathHistoryService.h"
#include "story/PersonalityExpressionFunctions.h"
#include "story/RewardLine.h"
#include "wardrobe/WardrobeSlotsService.h"

namespace orvane {

namespace {

// An int, or a text that reads as one; 0 otherwise.
int CountOf(const ScriptValue& value) {
    if (value.IsInt()) return std::get<int>(value.Variant());
    if (value.IsText()) {
        ScriptValue parsed = ScriptValue::ParseLiteral(std::get<std::string>(value.Variant()));
        if (parsed.IsInt()) return std::get<int>(parsed.Variant());
    }
    return 0;
}

// Any delta beyond twice the int range already clamps; bounding it keeps the sum in 64 bits.
int64_t ClampDelta(int64_t delta) {
    // The bound is 4294967294, so adding it to an int stays far inside 64 bits. An unbounded delta
    // near the 64-bit limit could overflow, which is undefined for signed integers.
    constexpr int64_t kDeltaBound = int64_t{std::numeric_limits<int>::max()} * 2;
    return std::clamp(delta, -kDeltaBound, kDeltaBound);
}

// Clamps while the sum is still 64 bits wide and narrows afterwards: 3 - 5 gives 0, and 2147483647
// + 1 stays 2147483647.
int ClampCount(int64_t sum) { return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max())); }

}  // namespace

HistoryPathVariablesService::HistoryPathVariablesService(ScriptVariables& variables, PathHistoryService& path,
                                                         EventPointsService& points)
    : variables_(variables), path_(path), points_(points) {}

Task<> HistoryPathVariablesService::InitializeAsync() {
    // The handlers capture this, so their subscriptions are members that DestroyService can drop
    // before the service goes away.
    addedSubscription_ = path_.AddedPointEvent().Subscribe([this](const EventPoint& point) { HandlePoint(point); });
    loadedSubscription_ = path_.PathLoadedEvent().Subscribe(
        [this](const std::vector<std::string>&) { RestoreVariables().Forget(); });
    // Without a new base here, the next replay would take the variables back to what they were
    // before the reset.
    resetSubscription_ = path_.PathResetEvent().Subscribe([this] { path_.SetBase(CurrentStoryVariables()); });
    if (auto* player = Engine::TryGetService<ScriptPlayer>()) {
        EventExpressionFunctions::Register(player->Functions());
        PersonalityExpressionFunctions::Register(player->Functions());
    }
    co_return;
}

void HistoryPathVariablesService::DestroyService() {
    addedSubscription_.Reset();
    loadedSubscription_.Reset();
    resetSubscription_.Reset();
}

Task<> HistoryPathVariablesService::RestoreVariables() {
    // The made-up base is handed to the path service, not just used here, so the next replay finds
    // it there and does not derive another from variables that have changed since.
    if (!path_.Base()) path_.SetBase(PreviousBase());
    // Has to run before the points, because add lines build on the current value. With base 3,
    // live count 5 and one line adding 2, the replay gives 3 + 2 = 5; without this step it would
    // give 7.
    ApplyBase(*path_.Base());
    // A copy: a reward line must not be able to change the list being walked.
    const std::vector<std::string> path = path_.Path();
    // A shared pointer of its own keeps the points alive through the loop, even if the service is
    // given another storage meanwhile.
    const auto storage = points_.Storage();
    for (const auto& name : path) {
        auto point = storage ? storage->TryGetPoint(name) : nullptr;
        if (!point) {
            // An old path may name a point a newer patch dropped; the rest of it still counts.
            Log::Warning("Point " + name + " not found");
            continue;
        }
        HandlePoint(*point);
    }
    // Raised after the last point, so a listener reads final values and not a half-replayed state.
    restored_.Raise();
    co_return;
}

Task<> HistoryPathVariablesService::ApplyDatePath() {
    const auto storage = points_.Storage();
    // TryGetPoint lower-cases the name, so the mixed-case constant still matches the stored key.
    auto point = storage ? storage->TryGetPoint(kDatePathPoint) : nullptr;
    if (!point) throw std::runtime_error(std::string("Point ") + kDatePathPoint + " not found");
    HandlePoint(*point);
    // Not on the path, so a replay brings it back only through the base.
    VariableBase base = path_.Base() ? *path_.Base() : PreviousBase();
    // Repeats on the base what HandlePoint did to the live variables. With base 2, live count 5
    // and a line adding 1, they become 3 and 6, and a replay still adds the path's own 3 on top. A
    // base from PreviousBase is read after HandlePoint ran, but its counted variables are back at
    // 0, so the delta is not counted twice.
    for (const auto& line : point->VariableRewards) {
        const RewardAction action = RewardLine::Parse(line);
        // Only variable lines belong in the base; costume lines and bad ones match neither branch.
        if (action.kind == RewardAction::Kind::ChangeCount) {
            const auto found = base.find(action.name);
            const int64_t sum = (found != base.end() ? CountOf(found->second) : 0) + ClampDelta(action.delta);
            base[action.name] = ScriptValue(ClampCount(sum));
        } else if (action.kind == RewardAction::Kind::SetVariable) {
            base[action.name] = ScriptValue::ParseLiteral(action.value);
        }
    }
    path_.SetBase(std::move(base));
    co_return;
}

void HistoryPathVariablesService::HandlePoint(const EventPoint& point) {
    // Order matters, as each line sees what earlier ones wrote: setting 3 and then adding 2 gives
    // 5, the other way round gives 3.
    for (const auto& line : point.VariableRewards) RunLine(point, line);
}

void HistoryPathVariablesService::RunLine(const EventPoint& point, const std::string& line) {
    using Kind = RewardAction::Kind;
    const RewardAction action = RewardLine::Parse(line);
    switch (action.kind) {
        case Kind::Invalid:
            Log::Error("Expression isn't valid");
            return;
        case Kind::UnknownVerb:
            Log::Error("No available actions found");
            return;
        case Kind::BadCount:
            Log::Error(point.Name + ": Incorrect parameter " + action.value);
            return;
        case Kind::ChangeCount:
            ChangeVariableCount(action.name, action.delta);
            return;
        case Kind::SetVariable:
            SetVariable(action.name, action.value);
            return;
        case Kind::Nothing:
            return;
        // The costume kinds leave the switch to reach the guarded block below; the other kinds
        // listed have returned by then.
        case Kind::ChangeCostume:
        case Kind::ResetCostumes:
        case Kind::ResetCostume:
            break;
    }
    // A costume that cannot be put on must not keep the point's later lines, or a replay, from running.
    try {
        if (action.kind == Kind::ChangeCostume) {
            ChangeCostume(action.name, action.setType, action.setName);
        } else if (action.kind == Kind::ResetCostumes) {
            ResetCostumes();
        } else {
            ResetCostume(action.name);
        }
    } catch (const std::exception& error) {
        Log::Error(point.Name + ": " + line + ": " + error.what());
    }
}

int HistoryPathVariablesService::ReadCount(const ScriptVariables& variables, std::string_view variableName) {
    const ScriptValue* value = variables.Find(variableName);
    return value ? CountOf(*value) : 0;
}

void HistoryPathVariablesService::ChangeVariableCount(std::string_view variableName, int64_t delta) {
    // Whatever was stored becomes an int: text "7" with delta 2 turns into 9, while a bool or
    // other text counts as 0 and is overwritten.
    const int64_t sum = ReadCount(variables_, variableName) + ClampDelta(delta);
    variables_.Set(variableName, ScriptValue(ClampCount(sum)));
}

void HistoryPathVariablesService::SetVariable(std::string_view variableName, std::string_view value) {
    variables_.Set(variableName, ScriptValue::ParseLiteral(value));
}

std::vector<std::string> HistoryPathVariablesService::CountedVariables() const {
    std::vector<std::string> names;
    const auto storage = points_.Storage();
    if (!storage) return names;
    std::unordered_set<std::string> seen;
    for (const auto& point : storage->Points()) {
        for (const auto& line : point->VariableRewards) {
            std::string name = RewardLine::CountedVariable(line);
            // The set takes its own copy of the name before the move, and the move happens only
            // when the name was new.
            if (!name.empty() && seen.insert(name).second) names.push_back(std::move(name));
        }
    }
    return names;
}

std::vector<std::string> HistoryPathVariablesService::StoryVariables() const {
    std::vector<std::string> names = CountedVariables();
    const auto storage = points_.Storage();
    if (!storage) return names;
    // Seeded with the counted names, so a variable that is both added to and set is listed once,
    // among the counted ones.
    std::unordered_set<std::string> seen(names.begin(), names.end());
    for (const auto& point : storage->Points()) {
        for (const auto& line : point->VariableRewards) {
            RewardAction action = RewardLine::Parse(line);
            if (action.kind == RewardAction::Kind::SetVariable && seen.insert(action.name).second) {
                names.push_back(std::move(action.name));
            }
        }
    }
    return names;
}

// A story variable that does not exist gets no entry, and ApplyBase later reads that gap as a
// removal.
VariableBase HistoryPathVariablesService::CurrentStoryVariables() const {
    VariableBase values;
    for (const auto& name : StoryVariables()) {
        if (const ScriptValue* value = variables_.Find(name)) values.emplace(name, *value);
    }
    return values;
}

// The path is about to be replayed in full, so what it earned must not already be in the base: a
// count of 5 made by the path goes to 0 and the replay brings it back to 5. A counted variable
// that does not exist stays out of the base.
VariableBase HistoryPathVariablesService::PreviousBase() const {
    VariableBase base = CurrentStoryVariables();
    for (const auto& name : CountedVariables()) {
        if (auto found = base.find(name); found != base.end()) found->second = ScriptValue(0);
    }
    return base;
}

// Walks the story variables and not the base, so script variables that no reward line names are
// left alone, and so are base entries whose name the loaded points no longer use.
void HistoryPathVariablesService::ApplyBase(const VariableBase& base) {
    for (const auto& name : StoryVariables()) {
        auto found = base.find(name);
        if (found != base.end()) {
            variables_.Set(name, found->second);
        } else {
            // A variable that a line once created would otherwise outlive the path that earned it.
            variables_.Remove(name);
        }
    }
}

namespace {

// Throws when the service is absent. From a reward line RunLine catches that and logs it with the
// point and the line; a direct caller of the costume methods gets the exception.
WardrobeSlotsService& Wardrobe() {
    auto* wardrobe = Engine::TryGetService<WardrobeSlotsService>();
    if (!wardrobe) throw std::runtime_error("Failed to get service " + TypeName<WardrobeSlotsService>());
    return *wardrobe;
}

}  // namespace

void HistoryPathVariablesService::ChangeCostume(const std::string& character, const std::string& setType,
                                                const std::string& setName) {
    // The story costume record is what the outfit components put on over the worn sets.
    Wardrobe().ChangeCostume(character, setType, setName);
    RedrawCharacter(character);
}

void HistoryPathVariablesService::ResetCostumes() {
    auto& wardrobe = Wardrobe();
    // The story record is cleared before the backup slot is copied over the worn one, and the copy
    // is not awaited.
    wardrobe.ResetCostumes();
    wardrobe.ApplySlotToSlot(WardrobeSlotsService::kBackupSlot, WardrobeSlotsService::kWornSlot).Forget();
}

void HistoryPathVariablesService::ResetCostume(const std::string& character) {
    auto& wardrobe = Wardrobe();
    wardrobe.ResetCostume(character);
    wardrobe.ApplySlotToSlot(character, WardrobeSlotsService::kBackupSlot, WardrobeSlotsService::kWornSlot).Forget();
    RedrawCharacter(character);
}

void HistoryPathVariablesService::RedrawCharacter(const std::string& character) {
    auto* characters = Engine::TryGetService<CharacterManager>();
    if (!characters) {
        Log::Error("Failed to get service " + TypeName<CharacterManager>());
        return;
    }
    CharacterActor& actor = characters->GetOrAddActor(character);
    // Asks for the appearance the actor already has: the call is made for the redraw, not for a
    // new look. It is not awaited.
    actor.ChangeAppearanceAsync(actor.Appearance(), 0).Forget();
}

}  // namespace orvane
