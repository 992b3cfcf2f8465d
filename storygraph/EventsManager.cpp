/*
 * Stores story events as flags in player preferences and guards the keys that the game uses for
 * itself. Names are trimmed before they are checked, written or looked up, so blanks around a name
 * do not create a second flag. The reserved lists are compared with case, and a new preference key
 * has to be added to them to be protected.
 */
#include "storygraph/EventsManager.h"

#include <array>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "storygraph/EventLineMatcher.h"
#include "storygraph/TextTrim.h"

namespace orvane {

namespace {
// The position and launch keys repeat the constants in DisplayBase, so a rename there has to be
// made here as well.
constexpr std::array<std::string_view, 16> kReservedKeys = {
    "QA_Active",    "QA_NessaKorrCharacter", "QA_LivesWith",   "QA_Venrick",  "QA_PelkContact", "LastStoryIndex",
    "LastNodeIndex", "DevLaunchNodeGuid",    "spirit_name",    "reputationstat", "MusicVolume", "SfxVolume",
    "ReadSpeed",    "InstantText",           "IsAlreadySetupLanguage", "SelectedLocale"};
constexpr std::array<std::string_view, 10> kReservedPrefixes = {
    "VNStatsSeeded_", "CompleteChapter", "RemainingTime", "ChTime_", "ChPct_", "ChExitAt_", "ChExitTime_",
    "EndReward_",     "CommunityJoined_", "QA_"};
// Suffixes are used because the character's name comes first in these keys, as in
// "Miral_romanticstat".
constexpr std::array<std::string_view, 2> kReservedSuffixes = {"_romanticstat", "_friendshipstat"};
}  // namespace

bool EventsManager::IsValidEventName(std::string_view name) {
    if (IsBlankText(name)) return false;
    return EventLineMatcher::EventName(TrimText(name));
}

bool EventsManager::IsReservedKey(std::string_view name) {
    for (auto key : kReservedKeys) {
        if (name == key) return true;
    }
    for (auto prefix : kReservedPrefixes) {
        if (name.starts_with(prefix)) return true;
    }
    for (auto suffix : kReservedSuffixes) {
        if (name.ends_with(suffix)) return true;
    }
    return false;
}

bool EventsManager::MarkEventSeen(std::string_view name) {
    auto trimmed = TrimText(name);
    // Without this check an event named "LastNodeIndex" would overwrite the saved position with 1.
    if (IsReservedKey(trimmed)) {
        Log::Warning("[Scenara] The event '" + std::string(trimmed) + "' is one of the game's own keys; it is not set.");
        return false;
    }
    PlayerPrefs::SetInt(trimmed, 1);
    return true;
}

bool EventsManager::HasEvent(std::string_view name) {
    if (name.empty()) return false;
    // Only the presence of the key counts; its value is not read.
    return PlayerPrefs::HasKey(TrimText(name));
}

}  // namespace orvane
