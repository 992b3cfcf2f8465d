/*
 * Keeps stats as integers in the player preferences, under keys built from the stat type and the
 * character. Reading, setting and adding go through GetKey, so they agree on where a value lies. A
 * text command is parsed into type, character and delta, then takes the same path as a direct
 * AddStat call, which is the one place that raises the event.
 */
#include "storygraph/StatsManager.h"

#include <charconv>
#include <limits>
#include <memory>
#include <stdexcept>

#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StaticState.h"
#include "storygraph/EventLineMatcher.h"
#include "storygraph/TextTrim.h"

namespace orvane {

namespace {
// The event sits behind a pointer so that a static-state reset can swap in a new one without the
// old subscribers. Fetch it through StatGranted each time, as a reference kept across a reset
// dangles.
std::unique_ptr<Event<StatType, const std::string&, int, int>>& GrantedEvent() {
    static auto event = std::make_unique<Event<StatType, const std::string&, int, int>>();
    return event;
}
const bool registered = StaticState::OnReset([] { GrantedEvent() = std::make_unique<Event<StatType, const std::string&, int, int>>(); });

// AddStat sums in 64 bits before calling this, so 2147483647 + 1 stays at 2147483647 instead of
// overflowing.
int Saturate(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
}  // namespace

Event<StatType, const std::string&, int, int>& StatsManager::StatGranted() {
    (void)registered;
    return *GrantedEvent();
}

// The character goes in as written, so "tovren" and "Tovren" build different keys.
std::string StatsManager::GetKey(StatType type, std::string_view character) {
    switch (type) {
        case StatType::Romantic:
            if (character.empty()) throw std::invalid_argument("Romantic stat requires a character name.");
            return std::string(character) + "_romanticstat";
        case StatType::Friendship:
            if (character.empty()) throw std::invalid_argument("Friendship stat requires a character name.");
            return std::string(character) + "_friendshipstat";
        case StatType::Reputation:
            return "reputationstat";
    }
    throw std::out_of_range("statType");
}

int StatsManager::GetStat(StatType type, std::string_view character) { return PlayerPrefs::GetInt(GetKey(type, character), 0); }

int StatsManager::SetStat(StatType type, int value, std::string_view character) {
    PlayerPrefs::SetInt(GetKey(type, character), value);
    return value;
}

int StatsManager::AddStat(StatType type, int delta, std::string_view character) {
    const std::string key = GetKey(type, character);
    const int updated = Saturate(static_cast<int64_t>(PlayerPrefs::GetInt(key, 0)) + delta);
    PlayerPrefs::SetInt(key, updated);
    // Listeners get the delta as asked for, even when saturation let less of it through.
    if (delta != 0) StatGranted().Raise(type, std::string(character), delta, updated);
    return updated;
}

bool StatsManager::TryApplyCommand(std::string_view command, int& newValue) {
    newValue = 0;
    if (IsBlankText(command)) return false;
    auto match = EventLineMatcher::StatCommand(TrimText(command));
    if (!match) return false;
    const std::string stat = ToLowerAscii(match->stat);
    StatType type = stat == "romantic" ? StatType::Romantic : stat == "friendship" ? StatType::Friendship : StatType::Reputation;
    // GetKey would throw for the empty name; checking here turns a content mistake into a log
    // line.
    if (type != StatType::Reputation && match->character.empty()) {
        Log::Error("[Scenara] Stat command '" + std::string(command) + "' is missing a character name.");
        return false;
    }
    // from_chars takes no '+'.
    std::string_view digits = match->number;
    if (digits.front() == '+') digits.remove_prefix(1);
    int delta = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), delta);
    // A number such as 99999999999 is turned away before anything is written, and newValue is then
    // still 0.
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    newValue = AddStat(type, delta, match->character);
    return true;
}

}  // namespace orvane
