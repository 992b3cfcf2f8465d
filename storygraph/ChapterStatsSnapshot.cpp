/*
 * Saves and puts back the preference values a chapter's events may change. KeysWritten passes the
 * event lines of each node and of its three choice slots to CollectKeys, Take stores the values
 * found under those keys as one JSON object, and Restore works from that object alone. Take has to
 * run before the play-through changes a stat, or a replay would start from changed values.
 */
#include "storygraph/ChapterStatsSnapshot.h"

#include <nlohmann/json.hpp>

#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "storygraph/EventLineMatcher.h"
#include "storygraph/EventsManager.h"
#include "storygraph/StatsManager.h"
#include "storygraph/StoriesStorage.h"
#include "storygraph/StoryObject.h"
#include "storygraph/TextTrim.h"

namespace orvane {

namespace {
// Interest and conditional commands are unwrapped and their actions, the false one included, are
// read as lines again. The depth limit ends that recursion. A line that is no command counts as a
// flag if its name is valid and not reserved.
void CollectKeys(std::string_view raw, std::set<std::string>& keys, int depth = 0) {
    if (depth > 4 || IsBlankText(raw)) return;
    const auto line = TrimText(raw);
    auto actions = [&](const ActionMatch& match) {
        CollectKeys(match.trueAction, keys, depth + 1);
        if (match.falseAction) CollectKeys(*match.falseAction, keys, depth + 1);
    };
    if (auto interest = EventLineMatcher::InterestCommand(line)) return actions(interest->second);
    if (auto conditional = EventLineMatcher::ConditionalCommand(line)) return actions(conditional->second);
    if (auto stat = EventLineMatcher::StatCommand(line)) {
        const std::string name = ToLowerAscii(stat->stat);
        const StatType type = name == "romantic" ? StatType::Romantic : name == "friendship" ? StatType::Friendship : StatType::Reputation;
        // These two stats are kept per character, so without a name there is no key to add.
        if (type != StatType::Reputation && stat->character.empty()) return;
        keys.insert(StatsManager::GetKey(type, stat->character));
        return;
    }
    if (EventsManager::IsValidEventName(line) && !EventsManager::IsReservedKey(line)) keys.insert(std::string(line));
}
}  // namespace

std::set<std::string> ChapterStatsSnapshot::KeysWritten(const StoriesStorage& storage) {
    std::set<std::string> keys{StatsManager::GetKey(StatType::Reputation, {})};
    for (const auto& part : storage.Parts()) {
        for (const auto& node : part->nodes()) {
            for (const auto& line : node.GetNodeEvents()) CollectKeys(line, keys);
            for (int i = 0; i < 3; ++i) {
                for (const auto& line : node.GetChoiceEvents(i)) CollectKeys(line, keys);
            }
        }
    }
    return keys;
}

void ChapterStatsSnapshot::Take(const StoriesStorage& storage) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& key : KeysWritten(storage)) {
        // Null records that the key was absent, so Restore deletes it instead of leaving a 0.
        values[key] = PlayerPrefs::HasKey(key) ? nlohmann::json(PlayerPrefs::GetInt(key)) : nlohmann::json();
    }
    PlayerPrefs::SetString(Key, values.dump());
}

bool ChapterStatsSnapshot::Restore() {
    if (!PlayerPrefs::HasKey(Key)) return false;
    // With exceptions turned off, broken text yields a discarded value, which the object test
    // below rejects.
    const auto values = nlohmann::json::parse(PlayerPrefs::GetString(Key), nullptr, false);
    if (!values.is_object()) {
        Log::Warning("[Scenara] The saved stats of the chapter's start cannot be read; the replay keeps the current ones.");
        return false;
    }
    for (const auto& [key, value] : values.items()) {
        if (value.is_number_integer()) {
            PlayerPrefs::SetInt(key, value.get<int>());
        } else if (value.is_null()) {
            PlayerPrefs::DeleteKey(key);
        }
    }
    return true;
}

}  // namespace orvane
